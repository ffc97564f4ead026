// What a run does with each entry of the kit, decided in one place for the
// install worker and for a dry run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DistributionKit;
struct KitEntry;

enum class EntryAction {
  kNew,      // nothing at the target: the entry is written there
  kReplace,  // an older file (or a link to one, or a dangling link): backed up, then replaced
  kKeep,     // a file as new or newer: left as it is
  // The run would fail at this entry:
  kNotAFile,      // a folder, FIFO, socket or device stands at the target
  kNoFolder,      // a file stands where the target needs a folder
  kNoPermission,  // the folder that would change is not writable
};

// The worker's rule for an entry whose target the run has not touched yet:
// kNew, kReplace, kKeep or kNotAFile. Judged without opening the target: an
// open could block on a FIFO, and an unreadable newer file must still be
// kept. A link is judged by what it leads to; one leading nowhere counts as
// older.
EntryAction JudgeTarget(const std::u16string& target, uint64_t entryWriteTime);

// Where an entry goes: the template directory (ending with "/") and the
// entry's name, "/" between its parts.
std::u16string EntryTarget(const std::u16string& targetDirectory, const KitEntry& entry);

// True for the actions at which a run fails.
bool IsFailure(EntryAction action);
// The word that names `action` in listings and the JSON report: "new",
// "replace", "keep", "not-a-file", "no-folder", "no-permission".
const char* ActionName(EntryAction action);

struct PlannedEntry {
  std::u16string target;  // the template directory + the entry's name, "/" between parts
  EntryAction action;
};

struct InstallPlan {
  // One per target, in the order the run comes to them; a later entry of the
  // same name rewrites what the first one decided and is not listed again.
  std::vector<PlannedEntry> entries;
  size_t newFiles = 0, replacedFiles = 0, keptFiles = 0;
  // The folders the run makes on its way, parents first: missing, below a
  // folder that can be made and written, and not where the run writes a
  // file first.
  std::vector<std::u16string> foldersToMake;
  // The first entry at which the run would fail; -1 when it would succeed.
  long firstFailure = -1;
  // A name has no exact bytes in the locale's encoding: the run refuses the
  // kit before anything changes.
  bool nameCharsetFailure = false;
};

// Decides every entry of `kit` for a run into `targetDirectory` (ending with
// "/") with JudgeTarget, and where a new or older file would be written,
// whether its folder can be made and written. Reads the disk only: creates,
// moves and writes nothing.
InstallPlan PlanInstall(const DistributionKit& kit, const std::u16string& targetDirectory);
