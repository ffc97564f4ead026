// Repair, at the next start, of runs that were killed half-way (SIGKILL, a
// crash, a log-out): any front end calls it before its preparation.
#pragma once

#include <string>
#include <vector>

struct RecoveryReport {
  // Template directories whose killed run was rolled back.
  std::vector<std::u16string> repairedDirectories;
  // Template directories whose undo failed at a step: their journals stay,
  // with the undo's progress, for a later start.
  std::vector<std::u16string> incompleteDirectories;
  // Paths found changed by someone else since the run, left as they are.
  std::vector<std::u16string> leftPaths;
  // Backup areas kept because a file in them could not go back.
  std::vector<std::u16string> keptAreas;
  // Journals that could not be read: left in place, never acted on.
  std::vector<std::u16string> unreadableJournals;
  bool empty() const {
    return repairedDirectories.empty() && incompleteDirectories.empty() && leftPaths.empty() &&
           keptAreas.empty() && unreadableJournals.empty();
  }
};

// Finds the journals in the temporary directory whose run is gone (their
// lock is free): one past its commit point has its backup area removed; any
// other is rolled back as a failed run would be. The journal is removed once
// that is done, and kept when a step failed, so that a later start tries
// again; any number of repairs of one journal end as the first complete one.
// A journal of a live run, or of a directory another run holds now, is left
// alone. Also removes the unpacked kits killed runs leave. Needs no toolkit
// and no kit.
RecoveryReport RecoverKilledRuns();
// The report as the one message a front end shows, in the current language;
// empty when there is nothing to tell.
std::u16string DescribeRecovery(const RecoveryReport& report);
