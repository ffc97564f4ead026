#include "kit/distribution_kit.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "kit/container_format.h"
#include "kit/inflate.h"
#include "kit/kit_checksum.h"
#include "kit/kit_signature.h"

namespace {

// Reads the unpacked container front to back. A read must deliver exactly
// what it asks for, and no length from the container is trusted beyond what
// remains of it.
class ContainerReader {
 public:
  ContainerReader(HANDLE handle, uint64_t size) : handle_(handle), size_(size) {}

  uint64_t position() const { return position_; }
  uint64_t remaining() const { return position_ < size_ ? size_ - position_ : 0; }

  uint32_t ReadU32(uint32_t* value) {
    unsigned char bytes[4];
    uint32_t code = Read(bytes, sizeof bytes);
    if (code != ERROR_SUCCESS) return code;
    *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t{bytes[3]} << 24);
    return ERROR_SUCCESS;
  }

  uint32_t ReadBytes(uint64_t count, std::vector<unsigned char>* bytes) {
    if (count > remaining()) return ERROR_INVALID_DATA;
    bytes->resize(count);
    return Read(bytes->data(), static_cast<uint32_t>(count));
  }

  uint32_t ReadCountedString(std::u16string* text) {
    uint32_t units = 0;
    uint32_t code = ReadU32(&units);
    if (code != ERROR_SUCCESS) return code;
    std::vector<unsigned char> bytes;
    code = ReadBytes(2 * uint64_t{units}, &bytes);
    if (code != ERROR_SUCCESS) return code;
    *text = DecodeUtf16Le(bytes.data(), units);
    return ERROR_SUCCESS;
  }

  // The bytes of a record after its length field.
  uint32_t ReadRecord(std::vector<unsigned char>* body) {
    uint32_t length = 0;
    uint32_t code = ReadU32(&length);
    if (code != ERROR_SUCCESS) return code;
    if (length < kRecordLengthSize) return ERROR_INVALID_DATA;
    return ReadBytes(length - kRecordLengthSize, body);
  }

 private:
  uint32_t Read(void* buffer, uint32_t count) {
    uint32_t got = 0;
    uint32_t code = ReadFile(handle_, buffer, count, &got);
    if (code != ERROR_SUCCESS) return code;
    position_ += got;
    return got == count ? ERROR_SUCCESS : ERROR_INVALID_DATA;
  }

  HANDLE handle_;
  uint64_t size_;
  uint64_t position_ = 0;
};

// Fields taken from one record's bytes; none may run past the record.
class RecordParser {
 public:
  explicit RecordParser(const std::vector<unsigned char>& body) : body_(body) {}

  bool U32(uint32_t* value) {
    uint64_t wide = 0;
    if (!Little(4, &wide)) return false;
    *value = static_cast<uint32_t>(wide);
    return true;
  }
  bool U64(uint64_t* value) { return Little(8, value); }

  bool Units(uint64_t units, std::u16string* text) {
    if (2 * units > body_.size() - position_) return false;
    *text = DecodeUtf16Le(body_.data() + position_, units);
    position_ += 2 * units;
    return true;
  }

  bool CountedString(std::u16string* text) {
    uint32_t units = 0;
    return U32(&units) && Units(units, text);
  }

 private:
  bool Little(size_t width, uint64_t* value) {
    if (width > body_.size() - position_) return false;
    *value = 0;
    for (size_t i = 0; i < width; ++i) *value |= uint64_t{body_[position_ + i]} << (8 * i);
    position_ += width;
    return true;
  }

  const std::vector<unsigned char>& body_;
  size_t position_ = 0;
};

uint32_t ReadDescriptions(ContainerReader& reader, std::vector<KitDescription>* descriptions) {
  uint32_t form = 0;
  uint32_t code = reader.ReadU32(&form);
  if (code != ERROR_SUCCESS) return code;
  if (form == kShortDescriptionForm) {
    KitDescription description;
    description.language = u"en";
    for (std::u16string* text :
         {&description.product, &description.vendor, &description.descriptionPath}) {
      code = reader.ReadCountedString(text);
      if (code != ERROR_SUCCESS) return code;
    }
    descriptions->push_back(std::move(description));
    return ERROR_SUCCESS;
  }
  uint32_t count = 0;
  code = reader.ReadU32(&count);
  if (code != ERROR_SUCCESS) return code;
  std::vector<unsigned char> body;
  for (uint32_t i = 0; i < count; ++i) {
    code = reader.ReadRecord(&body);
    if (code != ERROR_SUCCESS) return code;
    RecordParser parser(body);
    KitDescription description;
    if (!parser.CountedString(&description.language) ||
        !parser.CountedString(&description.product) || !parser.CountedString(&description.vendor) ||
        !parser.CountedString(&description.descriptionPath)) {
      return ERROR_INVALID_DATA;
    }
    descriptions->push_back(std::move(description));
  }
  return ERROR_SUCCESS;
}

uint32_t ReadEntries(ContainerReader& reader, DistributionKit* kit) {
  std::vector<KitEntry>* entries = &kit->entries;
  uint32_t count = 0;
  uint32_t code = reader.ReadU32(&count);
  if (code != ERROR_SUCCESS) return code;
  entries->reserve(std::min<uint64_t>(count, reader.remaining() / kMinEntryRecord));
  std::vector<unsigned char> body;
  for (uint32_t i = 0; i < count; ++i) {
    code = reader.ReadRecord(&body);
    if (code != ERROR_SUCCESS) return code;
    RecordParser parser(body);
    KitEntry entry;
    uint32_t nameLength = 0;
    uint32_t offset = 0;
    if (!parser.U32(&nameLength) || !parser.Units(nameLength, &entry.name) ||
        !parser.U64(&entry.lastWriteTime) || !parser.U32(&offset) || !parser.U32(&entry.dataSize)) {
      return ERROR_INVALID_DATA;
    }
    // No kit may place a file outside the directory it is installed into,
    // nor a name that could drive a terminal it is shown on.
    if (CheckEntryName(entry.name) != EntryNameFault::kNone) {
      kit->refusedName = entry.name;
      return ERROR_INVALID_DATA;
    }
    // One file, one name: a second spelling would be backed up as a second
    // file, its backup overwriting the first.
    std::u16string normal = NormalEntryName(entry.name);
    if (normal != entry.name) {
      kit->respelledNames.push_back({entries->size(), entry.name});
      entry.name = normal;
    }
    entry.dataOffset = offset;
    entries->push_back(std::move(entry));
  }
  // A file where another entry needs a folder fails every run at one of them.
  std::vector<std::u16string_view> names;
  names.reserve(entries->size());
  for (const KitEntry& entry : *entries) names.push_back(entry.name);
  kit->refusedName = FindFileAndFolder(names);
  return kit->refusedName.empty() ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

const PublicKey* TrustedKeyOf(const DistributionKit& kit, const KeyId& id) {
  for (const PublicKey& key : kit.trustedKeys) {
    if (key.id == id) return &key;
  }
  return nullptr;
}

// The signature beside the kit, when there are keys to check it against;
// what refuses the kit before it is unpacked, if anything.
SignatureProblem ReadKitSignature(const DistributionKit& kit, const std::u16string& kitPath,
                                  std::optional<Signature>* signature) {
  if (kit.trustedKeys.empty()) {
    return kit.requireSignature ? SignatureProblem::kNoTrustedKeys : SignatureProblem::kNone;
  }
  bool present = false;
  std::string text;
  // A signature file is a few hundred bytes; its trusted comment one line.
  switch (ReadBesideFile(SignaturePathOf(kitPath), 4096, &present, &text)) {
    case ChecksumFileProblem::kNone:
      break;
    case ChecksumFileProblem::kDirectory:
      return SignatureProblem::kDirectory;
    case ChecksumFileProblem::kSpecialFile:
      return SignatureProblem::kSpecialFile;
    case ChecksumFileProblem::kUnreadable:
      return SignatureProblem::kUnreadable;
    case ChecksumFileProblem::kBrokenLink:
      return SignatureProblem::kBrokenLink;
    case ChecksumFileProblem::kEmpty:
    case ChecksumFileProblem::kNotChecksumLine:
      return SignatureProblem::kMalformed;
  }
  if (!present) return kit.requireSignature ? SignatureProblem::kMissing : SignatureProblem::kNone;
  Signature parsed;
  if (!ParseSignature(text, &parsed)) return SignatureProblem::kMalformed;
  if (TrustedKeyOf(kit, parsed.id) == nullptr) return SignatureProblem::kUntrusted;
  *signature = parsed;
  return SignatureProblem::kNone;
}

uint32_t LoadUnpacked(DistributionKit& kit, const std::u16string& kitPath) {
  if (CreateTempFile(GetTempDirectory(), u"edf", &kit.unpackedPath) != ERROR_SUCCESS) {
    return ERROR_CANTWRITE;
  }
  // Opened and locked before it is filled: a later start takes an unlocked,
  // non-empty container for one whose process was killed, and removes it.
  uint32_t code = CreateFile(kit.unpackedPath, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING,
                             &kit.unpackedHandle);
  if (code != ERROR_SUCCESS) return ERROR_CANTWRITE;
  flock(kit.unpackedHandle, LOCK_EX | LOCK_NB);
  std::optional<Signature> signature;
  kit.signatureProblem = ReadKitSignature(kit, kitPath, &signature);
  if (kit.signatureProblem != SignatureProblem::kNone) return ERROR_KIT_SIGNATURE;
  bool checked = false;
  std::string expected;
  kit.checksumProblem = ReadChecksumFile(ChecksumPathOf(kitPath), &checked, &expected);
  if (kit.checksumProblem != ChecksumFileProblem::kNone) return ERROR_CHECKSUM_FILE;
  // Only the hashes the kit is checked with: each costs about as much as
  // the inflation.
  Sha256 digest(checked);
  if (signature) digest.AlsoBlake2b512();
  UnpackShortfall shortfall;
  code = InflateKitContainer(kitPath, kit.unpackedPath, checked || signature ? &digest : nullptr,
                             &shortfall);
  const bool hashed =
      code == ERROR_SUCCESS || code == ERROR_INVALID_DATA || code == ERROR_DISK_FULL;
  // A kit that is not the one its vendor signed, or that does not match its
  // checksum, was changed or damaged on its way: that is said first, even
  // when the change also broke the deflate data or made the table declare a
  // size with no room for it.
  if (signature && hashed) {
    const PublicKey& key = *TrustedKeyOf(kit, signature->id);
    switch (CheckSignature(key, *signature, digest.Blake2b512())) {
      case SignatureCheck::kGood:
        kit.signer = KitSigner{key, signature->trustedComment};
        break;
      case SignatureCheck::kKitChanged:
        kit.signatureProblem = SignatureProblem::kKitChanged;
        return ERROR_KIT_SIGNATURE;
      case SignatureCheck::kCommentChanged:
        kit.signatureProblem = SignatureProblem::kCommentChanged;
        return ERROR_KIT_SIGNATURE;
    }
  }
  if (checked && hashed && digest.HexDigest() != expected) return ERROR_CRC;
  if (code == ERROR_DISK_FULL) {
    kit.unpackNeeded = shortfall.needed;
    kit.unpackAvailable = shortfall.available;
  }
  if (code != ERROR_SUCCESS) return code;
  int64_t size = SetFilePointer(kit.unpackedHandle, 0, 0, FILE_END);
  if (size < 0 || SetFilePointer(kit.unpackedHandle, 0, 0, FILE_BEGIN) != 0) {
    return ERROR_INVALID_PARAMETER;
  }

  ContainerReader reader(kit.unpackedHandle, static_cast<uint64_t>(size));
  code = ReadDescriptions(reader, &kit.descriptions);
  if (code != ERROR_SUCCESS) return code;
  kit.entries.clear();
  code = ReadEntries(reader, &kit);
  if (code != ERROR_SUCCESS) return code;

  const uint64_t dataStart = reader.position();
  for (KitEntry& entry : kit.entries) {
    entry.dataOffset += dataStart;
    if (entry.dataOffset + entry.dataSize > static_cast<uint64_t>(size)) {
      return ERROR_INVALID_DATA;
    }
  }
  return ERROR_SUCCESS;
}

}  // namespace

DistributionKit::DistributionKit() : copyBuffer(new unsigned char[copyBufferSize]) {}

DistributionKit::~DistributionKit() { Release(); }

uint32_t DistributionKit::Load(const std::u16string& kitPath) {
  // A second Load must not leave the first container behind.
  Release();
  refusedName.clear();
  signer.reset();
  signatureProblem = SignatureProblem::kNone;
  unpackNeeded = 0;
  unpackAvailable = 0;
  uint32_t code = LoadUnpacked(*this, kitPath);
  if (code != ERROR_SUCCESS) Release();
  return code;
}

void DistributionKit::Release() {
  if (unpackedHandle != INVALID_HANDLE_VALUE) {
    CloseHandle(unpackedHandle);
    unpackedHandle = INVALID_HANDLE_VALUE;
  }
  if (!unpackedPath.empty()) {
    unlink(ToMultibyte(unpackedPath).c_str());
    unpackedPath.clear();
  }
  entries.clear();
  respelledNames.clear();
}

void FindProductAndVendor(const std::vector<KitDescription>& descriptions,
                          const std::u16string& language, std::u16string* product,
                          std::u16string* vendor) {
  product->clear();
  vendor->clear();
  for (const KitDescription& description : descriptions) {
    if (CompareNoCase(description.language, language) == 0) {
      *product = description.product;
      *vendor = description.vendor;
      return;
    }
  }
}

std::u16string FindDescriptionPath(const std::vector<KitDescription>& descriptions,
                                   const std::u16string& language) {
  for (const KitDescription& description : descriptions) {
    if (CompareNoCase(description.language, language) == 0) {
      if (!description.descriptionPath.empty()) return description.descriptionPath;
      break;
    }
  }
  for (const KitDescription& description : descriptions) {
    if (CompareNoCase(description.language, u"en") == 0) return description.descriptionPath;
  }
  return std::u16string();
}
