// The decisions of an installation, made once for both front ends (the
// wizard and the console), without the toolkit: each front end only shows
// what these functions decide and asks the user.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "install/progress_channel.h"
#include "kit/distribution_kit.h"
#include "launcher/template_location.h"

class InstallThread;

// Whether the temporary directory, with `freeBytes` available, has room for
// the unpacked container of a kit of `kitBytes`: three times its size,
// computed without overflow.
bool HasRoomToUnpack(uint64_t kitBytes, uint64_t freeBytes);

// What the preparation found.
struct Preparation {
  std::u16string kitPath;  // where the kit was looked for
  // Null when the kit is loaded; otherwise the catalogue key of the message
  // that tells the user why not: IDS_ERROR_NOSOURCE, IDS_ERROR_NOSPACE or
  // IDS_ERROR_DAMAGEDSOURCE (IDS_ERROR_KITCHECKSUM when the kit does not
  // match its checksum file, one of the IDS_CHECKSUM_ keys when that file
  // cannot be used, IDS_ERROR_TEMPWRITE when the temporary directory could
  // not take the unpacked kit).
  const char* failureKey = nullptr;
  // Said after the message on a line of its own: the kit's path for
  // IDS_ERROR_NOSOURCE when --kit named it; the temporary directory
  // for IDS_ERROR_TEMPWRITE; for IDS_ERROR_NOSPACE the temporary directory
  // and, on the next line, the space needed and free; the checksum file for
  // the IDS_CHECKSUM_ keys; the signature file for the IDS_SIGNATURE_ keys
  // (the trusted keys' directory for IDS_SIGNATURE_NOKEYS) and the key file
  // for IDS_TRUSTEDKEY_BAD; else empty.
  std::u16string failureDetail;
};

// The message a front end shows for a failed preparation.
std::u16string PreparationMessage(const Preparation& preparation);

// Finds the kit (the one `givenKit` names when given, see LocateGivenKit;
// else beside the executable, or in the current directory when
// `useCurrentDirectory`), lets `settings` propose the template directory,
// checks the temporary space and loads `kit`, in that order. `target`, when
// given, replaces the proposal (normalised as a chosen directory, or as
// given when AcceptChosenDirectory refuses it). A missing kit is reported
// before the launcher files are read, a given one with its path as the
// detail; nothing is written anywhere and no unpacked container is left on
// failure.
Preparation PrepareInstallation(bool useCurrentDirectory, const std::u16string* target,
                                TemplateSettings* settings, DistributionKit* kit,
                                const std::u16string* givenKit = nullptr);

// The directory the user chose, every "\" turned into "/", a leading "~"
// expanded (ExpandHomeDirectory), made absolute against the current
// directory with "." and ".." resolved. Null when it may be used (blanks
// count as a directory), else the catalogue key of the message to show, with
// `directory` emptied: IDS_SETUP_EMPTYTARGET for an empty text or one
// holding a line break, IDS_SETUP_TILDE for a "~" that names no home.
const char* AcceptChosenDirectory(std::u16string typed, std::u16string* directory);

// A leading "~" alone or before "/" replaced by the home directory, as a
// shell would. Null when `path` may be used now; IDS_SETUP_TILDE, with
// `path` unchanged, for any other leading "~" ("~name") or when no absolute
// home directory is known: such a name would become a folder called "~".
const char* ExpandHomeDirectory(std::u16string* path);

// The message for a refusal of AcceptChosenDirectory of `typed`: the text of
// `key`, with the typed name on its own line where it holds no line break.
std::u16string ChosenDirectoryRefusal(const char* key, const std::u16string& typed);

// Submits the job (kit, directory) on `channel` and starts one run of
// `thread`, which pauses `finishPauseMilliseconds` after a successful final
// status. 0, or ERROR_INVALID_PARAMETER when no thread could be made; that
// run never posts a status, so the caller tells it like a failed run.
uint32_t StartInstallRun(ProgressChannel* channel, InstallThread* thread, DistributionKit* kit,
                         const std::u16string& directory, int finishPauseMilliseconds);

// How a run ended, as a front end tells it.
enum class RunEnd { kInstalled, kFailed, kCancelled };
// The end of a run whose final status had `phase`, with what its failure
// said (ProgressChannel::TakeFailure). kCancelled only for a stop whose undo
// put everything back: a stop whose undo could not finish, kept a backup
// area or left a path alone is told like a failure, with the worker's text.
RunEnd JudgeRunEnd(RunPhase phase, const RunFailure& failure);

// What RecordInstalledRun did.
enum class Recording { kNothingToRecord, kRecorded, kUnwritten };
// Records `directory` in the launcher files (TemplateSettings::
// RecordTemplateDirectory) when the run's final phase is kInstalled, and
// only then: a failed or stopped run left the directory as it was, and the
// launcher must not be pointed at it for that run. kUnwritten when a file
// could not be written; `settings->unwrittenFile` names it.
Recording RecordInstalledRun(RunPhase phase, const std::u16string& directory,
                             TemplateSettings* settings);

// After RecordTemplateDirectory failed: that the templates are installed
// but the launcher file named in `settings.unwrittenFile` could not be
// written, so the launcher will not find them.
std::u16string LauncherFailureMessage(const TemplateSettings& settings);

// The kit's description document for `languageCode` (falling back to "en")
// under `templateDirectory`, with "/" put between the two and every "\" turned
// into "/". Empty when the kit names none, when the name would lead outside
// the directory, or when nothing is there.
std::u16string DescriptionToOpen(const std::vector<KitDescription>& descriptions,
                                 const std::u16string& languageCode,
                                 const std::u16string& templateDirectory);

// The welcome title, the product and the vendor that the kit gives for
// `language`, put together by the language's welcome pattern (in English
// "title product (vendor)."); the catalogue's default product and vendor
// stand in for what is empty. A line naming the signer follows when a
// trusted key signed the kit.
std::u16string ComposeWelcomeText(const std::vector<KitDescription>& descriptions,
                                  const std::u16string& language,
                                  const std::optional<KitSigner>& signer = std::nullopt);

// Repairs what killed runs left (install/recovery.h): in the temporary
// directory, in the directories this user's run records name, in those the
// launcher's files record, and in `directories`. `onRepair` is told each
// template directory before its repair begins, so that the user knows what
// the wait is for. The report as one message, empty when there was nothing.
std::u16string RecoverUnfinishedRuns(
    const std::vector<std::u16string>& directories,
    const std::function<void(const std::u16string&)>& onRepair = {});
// The same for the one directory chosen after the start, which the start's
// sweep could not know.
std::u16string RepairChosenDirectory(const std::u16string& directory,
                                     const std::function<void(const std::u16string&)>& onRepair);
