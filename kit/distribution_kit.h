// The distribution kit: its descriptions and entry table, read from the
// unpacked container that Load inflates into the temporary directory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fs/file_layer.h"
#include "kit/kit_checksum.h"
#include "kit/kit_signature.h"

struct KitDescription {
  std::u16string language;
  std::u16string product;
  std::u16string vendor;
  std::u16string descriptionPath;
};

// Why a kit's signature refuses it.
enum class SignatureProblem {
  kNone,
  kNoTrustedKeys,  // a signature is required, and no key is trusted
  kMissing,        // a signature is required, and the kit has none
  kDirectory,      // the signature file is a directory
  kSpecialFile,    // a named pipe, a device or a socket
  kUnreadable,
  kBrokenLink,      // a symbolic link that leads to no file
  kMalformed,       // empty, cut short, or not a minisign signature
  kUntrusted,       // made with a key that is not trusted
  kKitChanged,      // not the key's signature of this kit
  kCommentChanged,  // the trusted comment is not the one signed
};
// The code Load returns when the kit's signature refuses it.
constexpr uint32_t ERROR_KIT_SIGNATURE = 577;

// Who signed a kit, when a trusted key did.
struct KitSigner {
  PublicKey key;
  std::string trustedComment;
};

struct KitEntry {
  std::u16string name;     // relative path; "\" separates directories
  uint64_t lastWriteTime;  // FILETIME
  uint64_t dataOffset;     // absolute position in the unpacked container
  uint32_t dataSize;
};

class DistributionKit {
 public:
  DistributionKit();
  ~DistributionKit();  // calls Release
  DistributionKit(const DistributionKit&) = delete;
  DistributionKit& operator=(const DistributionKit&) = delete;

  // Inflates `kitPath` into a temporary "edf" file and reads its tables.
  // When "`kitPath`.sha256" exists, the kit must match the SHA-256 it holds
  // (hashed while inflating): ERROR_CRC otherwise; ERROR_CHECKSUM_FILE, with
  // checksumProblem saying why, when that file cannot be used. Its
  // signature is checked in the same pass (see trustedKeys):
  // ERROR_KIT_SIGNATURE, with signatureProblem saying why. The
  // inflation stops as soon as it goes beyond what the container's own
  // table declares (InflateKitContainer): ERROR_INVALID_DATA, or
  // ERROR_DISK_FULL, with unpackNeeded and unpackAvailable, when it declares
  // more than the temporary directory has room for. 0, or the first
  // failure's code after Release.
  uint32_t Load(const std::u16string& kitPath);
  // Closes and removes the unpacked container and empties `entries`.
  void Release();

  std::vector<KitDescription> descriptions;
  std::vector<KitEntry> entries;  // names in their one spelling (NormalEntryName)
  // Entries the kit stores under another spelling than their name in
  // `entries`: the index and the stored spelling, for kittool to tell.
  struct Respelled {
    size_t index;
    std::u16string stored;
  };
  std::vector<Respelled> respelledNames;
  // After Load refused the kit for an entry's name: that name as stored
  // (CheckEntryName says why), or in its one spelling when it is a file
  // that other entries need as a folder (CheckEntryName finds no fault).
  std::u16string refusedName;
  std::u16string unpackedPath;
  HANDLE unpackedHandle = INVALID_HANDLE_VALUE;
  uint32_t copyBufferSize = 1048576;
  std::unique_ptr<unsigned char[]> copyBuffer;
  // Set by a Load that returned ERROR_DISK_FULL: the container's size as its
  // table declares it, and the space the temporary directory had for it.
  uint64_t unpackNeeded = 0;
  uint64_t unpackAvailable = 0;
  // Set by each Load: what is wrong with the kit's checksum file, if anything.
  ChecksumFileProblem checksumProblem = ChecksumFileProblem::kNone;

  // Set before Load: the keys a signature ("`kitPath`.minisig") is checked
  // against, and whether the kit must have one. Without trusted keys the
  // signature file is not read (nothing could be trusted), and a kit
  // without one loads unless one is required.
  std::vector<PublicKey> trustedKeys;
  bool requireSignature = false;
  // Set by each Load: ERROR_KIT_SIGNATURE and why, or who signed the kit
  // when a trusted key did.
  SignatureProblem signatureProblem = SignatureProblem::kNone;
  std::optional<KitSigner> signer;
};

// Product and vendor of the first description whose language equals
// `language` regardless of case; both empty when there is none.
void FindProductAndVendor(const std::vector<KitDescription>& descriptions,
                          const std::u16string& language, std::u16string* product,
                          std::u16string* vendor);
// The description path for `language`, falling back to "en"'s.
std::u16string FindDescriptionPath(const std::vector<KitDescription>& descriptions,
                                   const std::u16string& language);
