// Repair, at the next start, of runs that were killed half-way (SIGKILL, a
// crash, a log-out, a power cut): any front end calls it before its
// preparation, and a run before it begins.
#pragma once

#include <functional>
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

// Repairs the runs that were killed half-way and left their journal where a
// start can find it: in the state folders ".v8stp<N>" of `directories` (the
// directory about to be installed into, those the launcher's files record),
// of the directories the per-user run records name, and, from earlier
// versions, in the temporary directory. A run past its commit point has its
// backup areas removed; any other is rolled back as a failed run would be.
// The journal is removed once that is done, and kept when a step failed, so
// that a later start tries again; any number of repairs of one journal end
// as the first complete one. A journal of a live run, or of a directory
// another run holds now, is left alone. Also removes the unpacked kits
// killed runs leave. `onRepair` is told each template directory before its
// repair begins. Needs no toolkit and no kit.
RecoveryReport RecoverKilledRuns(
    const std::vector<std::u16string>& directories = {},
    const std::function<void(const std::u16string&)>& onRepair = {});
// The same for one template directory; `lockHeld` when the caller holds its
// lock already (a run about to begin there).
void RepairTemplateDirectory(const std::u16string& directory, bool lockHeld,
                             RecoveryReport* report,
                             const std::function<void(const std::u16string&)>& onRepair = {});
// The report as the one message a front end shows, in the current language;
// empty when there is nothing to tell.
std::u16string DescribeRecovery(const RecoveryReport& report);
