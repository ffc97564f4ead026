// The distribution kit: its descriptions and entry table, read from the
// unpacked container that Load inflates into the temporary directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fs/file_layer.h"
#include "kit/kit_checksum.h"

struct KitDescription {
  std::u16string language;
  std::u16string product;
  std::u16string vendor;
  std::u16string descriptionPath;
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
  // checksumProblem saying why, when that file cannot be used. The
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
};

// Product and vendor of the first description whose language equals
// `language` regardless of case; both empty when there is none.
void FindProductAndVendor(const std::vector<KitDescription>& descriptions,
                          const std::u16string& language, std::u16string* product,
                          std::u16string* vendor);
// The description path for `language`, falling back to "en"'s.
std::u16string FindDescriptionPath(const std::vector<KitDescription>& descriptions,
                                   const std::u16string& language);
