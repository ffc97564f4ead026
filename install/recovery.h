// Repair, at the next start, of runs that were killed half-way (SIGKILL, a
// crash, a log-out): any front end calls it before its preparation.
#pragma once

#include <string>
#include <vector>

struct RecoveryReport {
  // Template directories whose killed run was rolled back.
  std::vector<std::u16string> repairedDirectories;
  // Backup areas kept because a file in them could not go back.
  std::vector<std::u16string> keptAreas;
  // Journals that could not be read: left in place, never acted on.
  std::vector<std::u16string> unreadableJournals;
  bool empty() const {
    return repairedDirectories.empty() && keptAreas.empty() && unreadableJournals.empty();
  }
};

// Finds the journals in the temporary directory whose run is gone (their
// lock is free), rolls each back as a failed run would be, and removes the
// journal and its area. A journal of a live run, or of a directory another
// run holds now, is left alone. Also removes what killed runs leave besides:
// their lock files and unpacked kits. Needs no toolkit and no kit.
RecoveryReport RecoverKilledRuns();
// The report as the one message a front end shows, in the current language;
// empty when there is nothing to tell.
std::u16string DescribeRecovery(const RecoveryReport& report);
