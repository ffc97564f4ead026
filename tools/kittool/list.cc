/*
 * Loads a kit through DistributionKit and turns what the load left behind into text for people.
 * List and Verify both go through LoadKit, which prints the reason for a refusal on standard
 * error, so they just return 1 when it fails and have printed nothing on standard output by then.
 * Settings such as the trusted keys must be in the kit object before that call, because the load
 * itself does the checking. Names and texts taken from the kit pass through Shown before they
 * reach the terminal.
 */
#include "tools/kittool/list.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <map>

#include "base/text.h"
#include "fs/file_layer.h"
#include "kit/container_format.h"
#include "kit/distribution_kit.h"
#include "kit/inflate.h"
#include "kit/kit_checksum.h"
#include "tools/kittool/sign.h"

namespace {

// The fallback for codes that LoadKit has no more detailed message for. LoadKit prints the number
// after this text, so codes that share the default wording can still be told apart.
const char* Reason(uint32_t code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return "no such file";
    case ERROR_INVALID_DATA:
      return "damaged, or not a kit";
    case ERROR_CRC:
      return "does not match its checksum file (.sha256 beside it): the kit was damaged on its "
             "way, download it again";
    case ERROR_CANTWRITE:
      return "cannot create the unpacked kit in the temporary directory";
    default:
      return "cannot be read, or cannot be unpacked into the temporary directory";
  }
}

// A text from the kit or the command line as it may go to a terminal.
std::string Shown(const std::u16string& text) { return ToMultibyte(EscapeForTerminal(text)); }
// Converts to UTF-16 first so that both overloads share one escaping.
std::string Shown(const std::string& text) { return Shown(FromMultibyte(text)); }

// Gives 19 characters for a four-digit year, which is the width of the time column in List.
std::string UtcTime(uint64_t filetime) {
  const time_t seconds = static_cast<time_t>(UnixFromFileTime(filetime));
  struct tm parts;
  char text[32];
  if (gmtime_r(&seconds, &parts) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0) {
    // Either the year does not fit struct tm or the text does not fit the buffer; after a failed
    // strftime the buffer's contents are unspecified and must not be printed.
    return "?";
  }
  return text;
}

// Text in a column padded to `width` characters, counted in UTF-16 units;
// good enough for aligning the usual ASCII language codes and names.
void PrintColumn(const std::u16string& text, size_t width) {
  // Padding is an empty string printed in a field of the missing width: 7 units in a column of 10
  // leave 3 spaces. The comparison comes first because the sizes are unsigned, and a longer text
  // would wrap the subtraction to a huge width.
  std::printf("%s%*s", Shown(text).c_str(),
              static_cast<int>(width > text.size() ? width - text.size() : 0), "");
}

// What is wrong with a checksum file, after its name.
const char* ChecksumReason(ChecksumFileProblem problem) {
  switch (problem) {
    case ChecksumFileProblem::kDirectory:
      return "is a directory, not a checksum file";
    case ChecksumFileProblem::kSpecialFile:
      return "is a named pipe, a device or a socket, not a checksum file";
    case ChecksumFileProblem::kBrokenLink:
      return "is a symbolic link that leads to no file";
    case ChecksumFileProblem::kEmpty:
      return "is empty";
    case ChecksumFileProblem::kNotChecksumLine:
      return "holds no SHA-256 line in a form sha256sum writes";
    // Listed by name instead of under a default label, so that a compiler that warns about
    // unhandled enumerators points here when one is added.
    case ChecksumFileProblem::kNone:
    case ChecksumFileProblem::kUnreadable:
      break;
  }
  return "cannot be read";
}

// What is wrong with a kit's signature, after the signature file's name.
const char* SignatureReason(SignatureProblem problem) {
  switch (problem) {
    case SignatureProblem::kNoTrustedKeys:
      return "no key to check it with";
    case SignatureProblem::kMissing:
      return "no such file: the kit is not signed";
    case SignatureProblem::kDirectory:
      return "is a directory, not a signature";
    case SignatureProblem::kSpecialFile:
      return "is a named pipe, a device or a socket, not a signature";
    case SignatureProblem::kUnreadable:
      return "cannot be read";
    case SignatureProblem::kBrokenLink:
      return "is a symbolic link that leads to no file";
    case SignatureProblem::kMalformed:
      return "is not a complete minisign signature (of the prehashed kind)";
    case SignatureProblem::kUntrusted:
      return "made with another key than the one given";
    case SignatureProblem::kKitChanged:
      return "does not match the kit: the kit or its signature was changed after signing";
    case SignatureProblem::kCommentChanged:
      return "its trusted comment was changed after signing";
    // LoadKit asks for a reason only after ERROR_KIT_SIGNATURE, so the empty text is for a load
    // that recorded no signature problem.
    case SignatureProblem::kNone:
      break;
  }
  return "";
}

// Loads the kit as the installer does; false after one line on standard
// error.
bool LoadKit(const std::string& kitPath, DistributionKit* kit) {
  const uint32_t code = kit->Load(FromMultibyte(kitPath));
  if (code == ERROR_SUCCESS) return true;
  // Tested before the individual codes, so a refused name is reported with its entry whatever code
  // came with it.
  if (!kit->refusedName.empty()) {
    // The load keeps the name but not the rule it broke, so the check is run again to find the
    // rule. A name that passes by itself was refused for its relation to other entries, which one
    // name cannot show; that case is reported as the file-and-folder fault.
    EntryNameFault fault = CheckEntryName(kit->refusedName);
    if (fault == EntryNameFault::kNone) fault = EntryNameFault::kFileAndFolder;
    std::fprintf(stderr, "kittool: %s: entry \"%s\": %s\n", Shown(kitPath).c_str(),
                 Shown(kit->refusedName).c_str(), EntryNameFaultText(fault));
    return false;
  }
  if (code == ERROR_DISK_FULL) {
    std::fprintf(stderr,
                 "kittool: %s: the unpacked kit needs %" PRIu64
                 " bytes, the temporary directory has %" PRIu64 " free for it\n",
                 Shown(kitPath).c_str(), kit->unpackNeeded, kit->unpackAvailable);
    return false;
  }
  // The message names the signature file, not the kit, since that is the file the reason
  // describes.
  if (code == ERROR_KIT_SIGNATURE) {
    std::fprintf(stderr, "kittool: %s.minisig: %s\n", Shown(kitPath).c_str(),
                 SignatureReason(kit->signatureProblem));
    return false;
  }
  // Here the checksum file itself was unusable and nothing was compared; a digest that differs
  // from the kit's arrives as ERROR_CRC and gets its text from Reason.
  if (code == ERROR_CHECKSUM_FILE) {
    std::fprintf(stderr, "kittool: %s.sha256: %s; the kit was not checked\n", Shown(kitPath).c_str(),
                 ChecksumReason(kit->checksumProblem));
    return false;
  }
  std::fprintf(stderr, "kittool: %s: %s (code %" PRIu32 ")\n", Shown(kitPath).c_str(), Reason(code),
               code);
  return false;
}

}  // namespace

std::string Ratio(uint64_t unpacked, uint64_t packed) {
  char text[32];
  // 6500 unpacked and 2000 packed give "3.25:1"; a packed size of zero gives "0.00:1" instead of a
  // division by zero. The largest 64-bit quotient needs 26 bytes with its terminator, so the
  // buffer holds it.
  std::snprintf(text, sizeof text, "%.2f:1",
                packed == 0 ? 0.0 : static_cast<double>(unpacked) / static_cast<double>(packed));
  return text;
}

int List(const std::string& kitPath, bool longForm) {
  DistributionKit kit;
  if (!LoadKit(kitPath, &kit)) return 1;

  const std::u16string headings[4] = {u"Language", u"Product", u"Vendor", u"Document"};
  // Three widths for four headings: the last column ends the line and needs no padding. Starting
  // from the headings keeps a column at least as wide as its title, so with languages "en" and
  // "de" the first stays 8 wide, plus the gap of 2.
  size_t widths[3] = {headings[0].size(), headings[1].size(), headings[2].size()};
  for (const KitDescription& d : kit.descriptions) {
    widths[0] = std::max(widths[0], d.language.size());
    widths[1] = std::max(widths[1], d.product.size());
    widths[2] = std::max(widths[2], d.vendor.size());
  }
  std::printf("Descriptions: %zu\n", kit.descriptions.size());
  if (!kit.descriptions.empty()) {
    for (int i = 0; i < 3; ++i) {
      PrintColumn(headings[i], widths[i] + 2);
    }
    std::printf("%s\n", Shown(headings[3]).c_str());
    for (const KitDescription& d : kit.descriptions) {
      PrintColumn(d.language, widths[0] + 2);
      PrintColumn(d.product, widths[1] + 2);
      PrintColumn(d.vendor, widths[2] + 2);
      std::printf("%s\n", Shown(d.descriptionPath).c_str());
    }
  }

  uint64_t total = 0;
  // Entry sizes are 32-bit, so the sum is kept in 64 bits.
  for (const KitEntry& entry : kit.entries) total += entry.dataSize;
  std::printf("\nEntries: %zu, %" PRIu64 " bytes\n", kit.entries.size(), total);
  if (!kit.entries.empty() && longForm) {
    // These field widths must match those in the row format below; 12 leaves room for the ten
    // digits of the largest 32-bit size.
    std::printf("%12s  %-19s  %s\n", "Size", "Modified (UTC)", "Name");
    for (const KitEntry& entry : kit.entries) {
      std::printf("%12" PRIu32 "  %-19s  %s\n", entry.dataSize,
                  UtcTime(entry.lastWriteTime).c_str(), Shown(entry.name).c_str());
    }
  } else {
    for (const KitEntry& entry : kit.entries) std::printf("%s\n", Shown(entry.name).c_str());
  }
  return 0;
}

int Verify(const std::string& kitPath, const std::string& publicKeyPath) {
  bool checked = false;
  std::string digest;
  // Called only to learn whether there is a checksum file, for the wording of the summary. The
  // digest is not used here: the comparison, and the report of an unusable file, belong to the
  // load below.
  ReadChecksumFile(ChecksumPathOf(FromMultibyte(kitPath)), &checked, &digest);
  DistributionKit kit;
  if (!publicKeyPath.empty()) {
    PublicKey key;
    if (!ReadPublicKeyFile(publicKeyPath, &key)) return 1;
    kit.trustedKeys.push_back(key);
    // Without this, a trusted key alone would not say that a missing signature is a failure.
    kit.requireSignature = true;
  }
  if (!LoadKit(kitPath, &kit)) return 1;
  uint64_t packed = 0;
  uint64_t unpacked = 0;
  GetFileSize(FromMultibyte(kitPath), &packed);
  // The unpacked size includes the container's header, so the ratio is not the printed byte count
  // divided by the kit's size.
  GetFileSize(kit.unpackedPath, &unpacked);
  uint64_t bytes = 0;
  std::string newest = "-";
  std::string oldest = "-";
  if (!kit.entries.empty()) {
    // Starting both bounds from a real entry avoids sentinel values; an empty kit keeps the "-"
    // texts.
    uint64_t first = kit.entries[0].lastWriteTime;
    uint64_t last = first;
    for (const KitEntry& entry : kit.entries) {
      bytes += entry.dataSize;
      first = std::min(first, entry.lastWriteTime);
      last = std::max(last, entry.lastWriteTime);
    }
    newest = UtcTime(last);
    oldest = UtcTime(first);
  }
  std::printf("%s: ok, %zu entries, %" PRIu64
              " bytes in files, ratio %s, newest %s, oldest %s "
              "(UTC), %s\n",
              Shown(kitPath).c_str(), kit.entries.size(), bytes, Ratio(unpacked, packed).c_str(),
              newest.c_str(), oldest.c_str(), checked ? "checksum matches" : "no checksum file");
  if (kit.signer) {
    std::printf("signed with key %s; trusted comment: %s\n", KeyIdText(kit.signer->key.id).c_str(),
                Shown(kit.signer->trustedComment).c_str());
  }
  // Names the installer reads in another spelling, and files the kit names
  // more than once (the last entry is the one installed).
  for (const DistributionKit::Respelled& r : kit.respelledNames) {
    // Indexes count from 0 but are shown from 1, so index 4 is printed as entry 5.
    std::printf("entry %zu \"%s\" is installed as \"%s\"\n", r.index + 1, Shown(r.stored).c_str(),
                Shown(kit.entries[r.index].name).c_str());
  }
  // Counts the names as installed, so two entries stored in different spellings that come out the
  // same are counted together. These notes do not change the exit status.
  std::map<std::u16string, size_t> named;
  for (const KitEntry& entry : kit.entries) ++named[entry.name];
  for (const auto& [name, count] : named) {
    if (count > 1) {
      std::printf("\"%s\" is named by %zu entries; the last one is installed\n",
                  Shown(name).c_str(), count);
    }
  }
  return 0;
}
