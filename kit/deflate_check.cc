#include "kit/deflate_check.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kWindow = 32768;
// The most bits one symbol step reads: a length code and its extra bits, a
// distance code and its extra bits.
constexpr uint64_t kMaxSymbolBits = 15 + 5 + 15 + 13;

const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic header gives the code length code's lengths.
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// Up to 57 bits of the stream from `bit` on, lowest first; bits past the
// end read as zeros.
uint64_t Peek(const unsigned char* data, size_t size, uint64_t bit) {
  const size_t byte = static_cast<size_t>(bit >> 3);
  uint64_t value = 0;
  if (byte + 8 <= size) {
    std::memcpy(&value, data + byte, 8);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  } else {
    for (size_t i = size; i > byte; --i) value = value << 8 | data[i - 1];
  }
  return value >> (bit & 7);
}

enum class Build { kComplete, kIncompleteSingle, kEmpty, kRefused };

// Builds `code` from `count` lengths. zlib takes a complete code, one code
// of one bit (an incomplete code of a single symbol) where `single` allows
// it, and no code at all where `empty` allows it; nothing else.
Build BuildCode(const uint8_t* lengths, int count, DeflateCheck::Code* code) {
  std::memset(code->count, 0, sizeof code->count);
  for (int s = 0; s < count; ++s) ++code->count[lengths[s]];
  code->count[0] = 0;
  int left = 1;
  int longest = 0;
  for (int length = 1; length <= 15; ++length) {
    left = 2 * left - code->count[length];
    if (left < 0) return Build::kRefused;  // over-subscribed
    if (code->count[length] > 0) longest = length;
  }
  uint16_t offsets[16];
  offsets[1] = 0;
  for (int length = 1; length < 15; ++length) {
    offsets[length + 1] = static_cast<uint16_t>(offsets[length] + code->count[length]);
  }
  uint16_t next[16];
  uint32_t value = 0;
  for (int length = 1; length <= 15; ++length) {
    value = (value + code->count[length - 1]) << 1;
    next[length] = static_cast<uint16_t>(value);
  }
  // count[0] was cleared, so next[1] starts at 0.
  std::memset(code->root, 0, sizeof code->root);
  constexpr int kRoot = DeflateCheck::Code::kRootBits;
  for (int s = 0; s < count; ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    code->symbols[offsets[length]++] = static_cast<uint16_t>(s);
    const uint32_t assigned = next[length]++;
    if (length > kRoot) continue;
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((assigned >> i) & 1) << (length - 1 - i);
    for (uint32_t i = reversed; i < (1u << kRoot); i += 1u << length) {
      code->root[i] = static_cast<uint16_t>(s << 4 | length);
    }
  }
  if (longest == 0) return Build::kEmpty;
  if (left == 0) return Build::kComplete;
  return longest == 1 ? Build::kIncompleteSingle : Build::kRefused;
}

// The symbol that `bits` (lowest first) begin with, and its length in
// `*length`; -1 when they begin with no code of `code` (`*length` 15).
int Decode(const DeflateCheck::Code& code, uint64_t bits, int* length) {
  const uint16_t entry = code.root[bits & ((1u << DeflateCheck::Code::kRootBits) - 1)];
  if (entry != 0) {
    *length = entry & 15;
    return entry >> 4;
  }
  // Canonical decoding, one bit at a time.
  int value = 0, first = 0, index = 0;
  for (int l = 1; l <= 15; ++l) {
    value |= static_cast<int>(bits & 1);
    bits >>= 1;
    const int count = code.count[l];
    if (value - first < count) {
      *length = l;
      return code.symbols[index + value - first];
    }
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  *length = 15;
  return -1;
}

struct FixedCodes {
  DeflateCheck::Code literals;
  DeflateCheck::Code distances;
  FixedCodes() {
    uint8_t lengths[288];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    BuildCode(lengths, 288, &literals);
    std::fill(lengths, lengths + 32, 5);
    BuildCode(lengths, 32, &distances);
  }
};

const FixedCodes& Fixed() {
  static const FixedCodes codes;
  return codes;
}

// Reads bits with a check that they are there.
class Bits {
 public:
  Bits(const unsigned char* data, size_t size, uint64_t bit)
      : data_(data), total_(uint64_t{size} * 8), bit_(bit), size_(size) {}
  bool Take(int count, uint32_t* value) {
    if (bit_ + count > total_) return false;
    *value = static_cast<uint32_t>(Peek(data_, size_, bit_) & ((1u << count) - 1));
    bit_ += count;
    return true;
  }
  // The next symbol of `code`; false when the bits for it are not all there.
  bool Symbol(const DeflateCheck::Code& code, int* symbol) {
    int length = 0;
    *symbol = Decode(code, Peek(data_, size_, bit_), &length);
    if (bit_ + length > total_) return false;
    bit_ += length;
    return true;
  }
  uint64_t bit() const { return bit_; }

 private:
  const unsigned char* data_;
  uint64_t total_;
  uint64_t bit_;
  size_t size_;
};

}  // namespace

DeflateCheck::DeflateCheck() { Fixed(); }

DeflateCheck::Verdict DeflateCheck::Feed(const unsigned char* data, size_t size) {
  if (verdict_ != Verdict::kGoing || size == 0) return verdict_;
  const unsigned char* view = data;
  size_t viewSize = size;
  uint64_t bit = 0;
  if (!carry_.empty()) {
    carry_.insert(carry_.end(), data, data + size);
    view = carry_.data();
    viewSize = carry_.size();
    bit = carryBit_;
  }
  Walk(view, viewSize, &bit);
  // What the step that did not fit has read so far waits for the next bytes.
  const size_t byte = static_cast<size_t>(bit >> 3);
  if (verdict_ != Verdict::kGoing || byte >= viewSize) {
    carry_.clear();
    carryBit_ = 0;
  } else if (view == carry_.data()) {
    carry_.erase(carry_.begin(), carry_.begin() + static_cast<ptrdiff_t>(byte));
    carryBit_ = static_cast<unsigned>(bit & 7);
  } else {
    carry_.assign(view + byte, view + viewSize);
    carryBit_ = static_cast<unsigned>(bit & 7);
  }
  return verdict_;
}

void DeflateCheck::Walk(const unsigned char* data, size_t size, uint64_t* bit) {
  const uint64_t total = uint64_t{size} * 8;
  while (verdict_ == Verdict::kGoing) {
    switch (phase_) {
      case Phase::kBlockHeader:
        if (!BlockHeader(data, size, bit)) return;
        break;
      case Phase::kStored: {
        // Stored bytes begin at a byte boundary.
        const uint64_t bytes = std::min<uint64_t>(storedLeft_, (total - *bit) / 8);
        *bit += 8 * bytes;
        storedLeft_ -= static_cast<uint32_t>(bytes);
        produced_ = static_cast<uint32_t>(std::min<uint64_t>(kWindow, produced_ + bytes));
        if (storedLeft_ > 0) return;
        if (final_) {
          verdict_ = Verdict::kEnd;
        } else {
          phase_ = Phase::kBlockHeader;
        }
        break;
      }
      case Phase::kCodes: {
        const uint64_t before = *bit;
        Symbols(data, size, bit);
        if (phase_ == Phase::kCodes && verdict_ == Verdict::kGoing && *bit == before) return;
        break;
      }
    }
  }
}

// One block's header, whole, or nothing (false) when its bits are not all
// there yet.
bool DeflateCheck::BlockHeader(const unsigned char* data, size_t size, uint64_t* bit) {
  Bits in(data, size, *bit);
  uint32_t last = 0, type = 0;
  if (!in.Take(1, &last) || !in.Take(2, &type)) return false;
  if (type == 0) {
    uint32_t skip = 0, length = 0, complement = 0;
    if (!in.Take((8 - (in.bit() & 7)) & 7, &skip) || !in.Take(16, &length) ||
        !in.Take(16, &complement)) {
      return false;
    }
    if (length != (~complement & 0xFFFF)) {
      verdict_ = Verdict::kInvalid;
      return true;
    }
    storedLeft_ = length;
    phase_ = Phase::kStored;
  } else if (type == 1) {
    literals_ = Fixed().literals;
    distances_ = Fixed().distances;
    phase_ = Phase::kCodes;
  } else if (type == 2) {
    uint32_t literalCount = 0, distanceCount = 0, lengthCount = 0;
    if (!in.Take(5, &literalCount) || !in.Take(5, &distanceCount) || !in.Take(4, &lengthCount)) {
      return false;
    }
    literalCount += 257;
    distanceCount += 1;
    lengthCount += 4;
    if (literalCount > 286 || distanceCount > 30) {
      verdict_ = Verdict::kInvalid;
      return true;
    }
    uint8_t lengths[320] = {};
    for (uint32_t i = 0; i < lengthCount; ++i) {
      uint32_t length = 0;
      if (!in.Take(3, &length)) return false;
      lengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(length);
    }
    Code lengthCode;
    // The code length code must be complete (an empty one could only give
    // zero lengths, and then no end-of-block code).
    if (BuildCode(lengths, 19, &lengthCode) != Build::kComplete) {
      verdict_ = Verdict::kInvalid;
      return true;
    }
    const uint32_t all = literalCount + distanceCount;
    std::fill(lengths, lengths + 19, 0);
    for (uint32_t have = 0; have < all;) {
      int symbol = 0;
      if (!in.Symbol(lengthCode, &symbol)) return false;
      if (symbol < 16) {
        lengths[have++] = static_cast<uint8_t>(symbol);
        continue;
      }
      uint32_t repeat = 0;
      uint8_t value = 0;
      if (symbol == 16) {
        if (have == 0) {
          verdict_ = Verdict::kInvalid;
          return true;
        }
        value = lengths[have - 1];
        if (!in.Take(2, &repeat)) return false;
        repeat += 3;
      } else if (symbol == 17) {
        if (!in.Take(3, &repeat)) return false;
        repeat += 3;
      } else {
        if (!in.Take(7, &repeat)) return false;
        repeat += 11;
      }
      if (have + repeat > all) {
        verdict_ = Verdict::kInvalid;
        return true;
      }
      std::fill(lengths + have, lengths + have + repeat, value);
      have += repeat;
    }
    // A block must be able to end; its codes must be complete, but for a
    // single one-bit code, and no distance code at all is allowed too.
    const Build literalBuild = BuildCode(lengths, static_cast<int>(literalCount), &literals_);
    const Build distanceBuild =
        BuildCode(lengths + literalCount, static_cast<int>(distanceCount), &distances_);
    if (lengths[256] == 0 || literalBuild == Build::kRefused || literalBuild == Build::kEmpty ||
        distanceBuild == Build::kRefused) {
      verdict_ = Verdict::kInvalid;
      return true;
    }
    phase_ = Phase::kCodes;
  } else {
    verdict_ = Verdict::kInvalid;
    return true;
  }
  final_ = last != 0;
  *bit = in.bit();
  return true;
}

// Symbols of the current block while whole ones are there; stops after the
// end of the block.
void DeflateCheck::Symbols(const unsigned char* data, size_t size, uint64_t* bit) {
  const uint64_t total = uint64_t{size} * 8;
  uint64_t at = *bit;
  uint32_t produced = produced_;
  for (;;) {
    const uint64_t bits = Peek(data, size, at);
    // Only a step that lies wholly within the bits there can be judged.
    const bool whole = total - at >= kMaxSymbolBits;
    int used = 0;
    const int symbol = Decode(literals_, bits, &used);
    if (symbol < 0 || symbol > 285) {
      if (whole || at + used <= total) verdict_ = Verdict::kInvalid;
      break;
    }
    if (symbol < 256) {
      if (at + used > total) break;
      at += used;
      if (produced < kWindow) ++produced;
      continue;
    }
    if (symbol == 256) {
      if (at + used > total) break;
      at += used;
      if (final_) {
        verdict_ = Verdict::kEnd;
      } else {
        phase_ = Phase::kBlockHeader;
      }
      break;
    }
    const int lengthIndex = symbol - 257;
    uint64_t rest = bits >> used;
    const uint32_t length = kLengthBase[lengthIndex] +
                            static_cast<uint32_t>(rest & ((1u << kLengthExtra[lengthIndex]) - 1));
    used += kLengthExtra[lengthIndex];
    rest >>= kLengthExtra[lengthIndex];
    int distanceUsed = 0;
    const int distanceSymbol = Decode(distances_, rest, &distanceUsed);
    used += distanceUsed;
    if (distanceSymbol < 0 || distanceSymbol > 29) {
      if (whole || at + used <= total) verdict_ = Verdict::kInvalid;
      break;
    }
    rest >>= distanceUsed;
    const uint32_t distance =
        kDistanceBase[distanceSymbol] +
        static_cast<uint32_t>(rest & ((1u << kDistanceExtra[distanceSymbol]) - 1));
    used += kDistanceExtra[distanceSymbol];
    if (at + used > total) break;
    if (distance > produced) {
      verdict_ = Verdict::kInvalid;
      break;
    }
    at += used;
    produced = std::min(kWindow, produced + length);
  }
  *bit = at;
  produced_ = produced;
}
