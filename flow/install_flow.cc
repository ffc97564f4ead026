#include "flow/install_flow.h"

#include "base/messages.h"
#include "base/text.h"
#include "flow/kit_location.h"
#include "flow/signature_policy.h"
#include "fs/file_layer.h"
#include "fs/file_ops.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
#include "kit/inflate.h"
#include "kit/kit_checksum.h"

namespace {

// A size for people: kilobytes below ten megabytes, else megabytes; the
// needed size is rounded up and the free size down, so that the two never
// look equal when one is short.
std::u16string SizeText(uint64_t bytes, bool roundUp) {
  uint64_t unit = bytes < 10 * 1024 * 1024 ? 1024 : 1024 * 1024;
  uint64_t count = bytes / unit + (roundUp && bytes % unit != 0 ? 1 : 0);
  std::string digits = std::to_string(count);
  return std::u16string(digits.begin(), digits.end()) + (unit == 1024 ? u" KB" : u" MB");
}

// Not enough temporary space: which directory, and how much it lacks, so that
// the user can free space or point TMPDIR elsewhere.
void FailForSpace(uint64_t needed, uint64_t available, Preparation* result) {
  result->failureKey = "IDS_ERROR_NOSPACE";
  std::u16string space = GetMessage("IDS_TEMP_SPACE");
  ReplaceAll(space, u"{needed}", SizeText(needed, true));
  ReplaceAll(space, u"{free}", SizeText(available, false));
  result->failureDetail = GetTempDirectory() + u"\n" + space;
}

}  // namespace

bool HasRoomToUnpack(uint64_t kitBytes, uint64_t freeBytes) {
  // UnpackRoom(kitBytes) <= free, written so that the product cannot
  // overflow (and saturate into a false yes).
  return kitBytes <= freeBytes / kUnpackRoomFactor;
}

namespace {

const char* ChecksumProblemKey(ChecksumFileProblem problem) {
  switch (problem) {
    case ChecksumFileProblem::kDirectory:
      return "IDS_CHECKSUM_DIRECTORY";
    case ChecksumFileProblem::kSpecialFile:
      return "IDS_CHECKSUM_SPECIAL";
    case ChecksumFileProblem::kBrokenLink:
      return "IDS_CHECKSUM_BROKENLINK";
    case ChecksumFileProblem::kEmpty:
      return "IDS_CHECKSUM_EMPTY";
    case ChecksumFileProblem::kNotChecksumLine:
      return "IDS_CHECKSUM_NOTSUM";
    case ChecksumFileProblem::kNone:
    case ChecksumFileProblem::kUnreadable:
      break;
  }
  return "IDS_CHECKSUM_UNREADABLE";
}

const char* SignatureProblemKey(SignatureProblem problem) {
  switch (problem) {
    case SignatureProblem::kNoTrustedKeys:
      return "IDS_SIGNATURE_NOKEYS";
    case SignatureProblem::kMissing:
      return "IDS_SIGNATURE_MISSING";
    case SignatureProblem::kDirectory:
    case SignatureProblem::kSpecialFile:
    case SignatureProblem::kUnreadable:
    case SignatureProblem::kBrokenLink:
      return "IDS_SIGNATURE_NOTFILE";
    case SignatureProblem::kMalformed:
      return "IDS_SIGNATURE_DAMAGED";
    case SignatureProblem::kUntrusted:
      return "IDS_SIGNATURE_UNTRUSTED";
    case SignatureProblem::kKitChanged:
    case SignatureProblem::kCommentChanged:
    case SignatureProblem::kNone:
      break;
  }
  return "IDS_SIGNATURE_BAD";
}

}  // namespace

Preparation PrepareInstallation(bool useCurrentDirectory, const std::u16string* target,
                                TemplateSettings* settings, DistributionKit* kit,
                                const std::u16string* givenKit) {
  Preparation result;
  result.kitPath = givenKit ? LocateGivenKit(*givenKit) : LocateKit(useCurrentDirectory);
  FileFinder finder;
  if (result.kitPath.empty() || !finder.FindFirst(result.kitPath)) {
    result.failureKey = "IDS_ERROR_NOSOURCE";
    // A path the user gave may hold a typing error or a file with another
    // name: said as it was looked for.
    if (givenKit) result.failureDetail = result.kitPath;
    return result;
  }
  settings->ProposeTemplateDirectory();
  if (target) {
    // A target that cannot be used stays as it was given, so that the front
    // end refuses it with its reason, or shows it to be corrected.
    std::u16string directory;
    settings->templateDirectory =
        AcceptChosenDirectory(*target, &directory) ? *target : directory;
  }
  // The space check comes before the kit is unpacked, which writes the whole
  // container into the temporary directory. An unreadable size skips it.
  uint64_t size = 0;
  if (GetFileSize(result.kitPath, &size)) {
    uint64_t available = 0;
    GetTempFreeSpace(&available);
    if (!HasRoomToUnpack(size, available)) {
      FailForSpace(UnpackRoom(size), available, &result);
      return result;
    }
  }
  if (const char* key = ApplySignaturePolicy(kit, &result.failureDetail)) {
    result.failureKey = key;
    return result;
  }
  uint32_t code = kit->Load(result.kitPath);
  // A kit that does not match its checksum file was damaged on its way: the
  // user can fetch it again.
  if (code == ERROR_CRC) {
    result.failureKey = "IDS_ERROR_KITCHECKSUM";
  } else if (code == ERROR_KIT_SIGNATURE) {
    result.failureKey = SignatureProblemKey(kit->signatureProblem);
    result.failureDetail = kit->signatureProblem == SignatureProblem::kNoTrustedKeys
                               ? PolicyDirectory() + u"trusted-keys/"
                               : SignaturePathOf(result.kitPath);
  } else if (code == ERROR_CHECKSUM_FILE) {
    // The checksum file, not the kit, is at fault: say what it is and where.
    result.failureKey = ChecksumProblemKey(kit->checksumProblem);
    result.failureDetail = ChecksumPathOf(result.kitPath);
  } else if (code == ERROR_DISK_FULL) {
    // The kit's table declared more than the check above counted, and the
    // rest would not have fitted: said like that check, with the true size.
    FailForSpace(kit->unpackNeeded, kit->unpackAvailable, &result);
  } else if (code == ERROR_CANTWRITE) {
    // The temporary directory, not the kit, is at fault: say which one.
    result.failureKey = "IDS_ERROR_TEMPWRITE";
    result.failureDetail = GetTempDirectory();
  } else if (code != 0) {
    result.failureKey = "IDS_ERROR_DAMAGEDSOURCE";
  }
  return result;
}

const char* AcceptChosenDirectory(std::u16string typed, std::u16string* directory) {
  // The launcher file keeps one location per line: a line break in the name
  // would end the entry there and start another one.
  if (typed.empty() || typed.find_first_of(u"\n\r") != std::u16string::npos) {
    directory->clear();
    return "IDS_SETUP_EMPTYTARGET";
  }
  ReplaceAll(typed, u"\\", u"/");
  if (const char* refusal = ExpandHomeDirectory(&typed)) {
    directory->clear();
    return refusal;
  }
  // Absolute before anything uses or records it: the launcher file and the
  // journal must name the same directory from wherever they are read.
  // Otherwise nothing is refused; the worker makes what is missing.
  *directory = AbsolutePath(typed);
  return nullptr;
}

const char* ExpandHomeDirectory(std::u16string* path) {
  if (path->empty() || (*path)[0] != u'~') return nullptr;
  if (path->size() > 1 && (*path)[1] != u'/') return "IDS_SETUP_TILDE";
  std::u16string home = HomeDirectory();
  if (home.empty() || home[0] != u'/') return "IDS_SETUP_TILDE";
  *path = home + path->substr(1);
  return nullptr;
}

std::u16string ChosenDirectoryRefusal(const char* key, const std::u16string& typed) {
  std::u16string message = GetMessage(key);
  if (!typed.empty() && typed.find_first_of(u"\n\r") == std::u16string::npos) {
    message += u"\n" + typed;
  }
  return message;
}

std::u16string PreparationMessage(const Preparation& preparation) {
  std::u16string message = GetMessage(preparation.failureKey);
  if (!preparation.failureDetail.empty()) message += u"\n" + preparation.failureDetail;
  return message;
}

uint32_t StartInstallRun(ProgressChannel* channel, InstallThread* thread, DistributionKit* kit,
                         const std::u16string& directory, int finishPauseMilliseconds) {
  channel->SubmitJob(kit, directory);
  return thread->Start(channel, finishPauseMilliseconds) == 0 ? 0 : ERROR_INVALID_PARAMETER;
}

RunEnd JudgeRunEnd(RunPhase phase, const RunFailure& failure) {
  if (phase == RunPhase::kInstalled) return RunEnd::kInstalled;
  return phase == RunPhase::kCancelled && failure.UndoneWhole() ? RunEnd::kCancelled
                                                                : RunEnd::kFailed;
}

Recording RecordInstalledRun(RunPhase phase, const std::u16string& directory,
                             TemplateSettings* settings) {
  if (phase != RunPhase::kInstalled) return Recording::kNothingToRecord;
  return settings->RecordTemplateDirectory(directory) ? Recording::kRecorded
                                                      : Recording::kUnwritten;
}

std::u16string LauncherFailureMessage(const TemplateSettings& settings) {
  return GetMessage("IDS_LAUNCHER_UNWRITTEN") + u"\n" + settings.unwrittenFile;
}

std::u16string DescriptionToOpen(const std::vector<KitDescription>& descriptions,
                                 const std::u16string& languageCode,
                                 const std::u16string& templateDirectory) {
  std::u16string description = FindDescriptionPath(descriptions, languageCode);
  ReplaceAll(description, u"\\", u"/");
  // Only a document inside the template directory is offered.
  if (!IsRelativeWithoutParent(description)) return {};
  std::u16string path = templateDirectory;
  if (!EndsWithSeparator(path)) path += u"/";
  path += description;
  ReplaceAll(path, u"\\", u"/");
  FileFinder finder;
  return finder.FindFirst(path) ? path : std::u16string();
}

std::u16string ComposeWelcomeText(const std::vector<KitDescription>& descriptions,
                                  const std::u16string& language,
                                  const std::optional<KitSigner>& signer) {
  std::u16string product, vendor;
  FindProductAndVendor(descriptions, language, &product, &vendor);
  if (product.empty()) product = GetMessage("IDS_DEFPRODUCT");
  if (vendor.empty()) vendor = GetMessage("IDS_DEFPROVIDER");
  // The language's own pattern places the three and punctuates around them;
  // one pass, so that a "%2" in a product name stays as it is.
  std::u16string pattern = GetMessage("IDS_WELCOME_PATTERN"), text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
        pattern[i + 1] <= u'3') {
      const char16_t which = pattern[++i];
      text += which == u'1' ? GetMessage("IDS_WELCOME_TITLE") : which == u'2' ? product : vendor;
    } else {
      text += pattern[i];
    }
  }
  if (signer) {
    std::u16string signedBy = GetMessage("IDS_WELCOME_SIGNED");
    ReplaceAll(signedBy, u"%1", SignerName(*signer));
    text += u"\n" + signedBy;
  }
  return text;
}

std::u16string RecoverUnfinishedRuns(
    const std::vector<std::u16string>& directories,
    const std::function<void(const std::u16string&)>& onRepair) {
  std::vector<std::u16string> all = directories;
  for (bool alternate : {false, true}) {
    for (const std::u16string& location : ReadTemplateLocations(alternate)) {
      std::u16string clean = CleanTemplateDirectory(location);
      if (!clean.empty() && clean[0] == u'/') all.push_back(clean);
    }
  }
  return DescribeRecovery(RecoverKilledRuns(all, onRepair));
}

std::u16string RepairChosenDirectory(const std::u16string& directory,
                                     const std::function<void(const std::u16string&)>& onRepair) {
  RecoveryReport report;
  RepairTemplateDirectory(directory, false, &report, onRepair);
  return DescribeRecovery(report);
}
