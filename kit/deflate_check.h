// Follows the structure of a raw deflate stream, without producing its
// output, and judges it as zlib does: every rule zlib applies to block
// headers, Huffman codes, symbols and distances. A decoder that is more
// lenient than zlib (ISA-L takes incomplete Huffman codes) runs behind it,
// so that a kit gets one verdict whichever decoder the build has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DeflateCheck {
 public:
  enum class Verdict {
    kGoing,    // sound so far; more input may follow
    kEnd,      // the final block has ended; later bytes are not the stream's
    kInvalid,  // zlib would refuse the stream here
  };

  DeflateCheck();

  // Takes the stream's next `size` bytes, which need not stay valid after
  // the call. Returns the verdict so far.
  Verdict Feed(const unsigned char* data, size_t size);
  Verdict verdict() const { return verdict_; }

  // Bit-reversed lookup of one Huffman code, built from code lengths.
  struct Code {
    static constexpr int kRootBits = 10;
    // Per pattern of kRootBits bits: symbol << 4 | length, or 0 when the
    // code is longer or the pattern is not a code (found bit by bit).
    uint16_t root[1 << kRootBits];
    uint16_t count[16];     // codes of each length
    uint16_t symbols[320];  // by length, then by symbol
  };

 private:
  enum class Phase { kBlockHeader, kStored, kCodes };
  // Runs over the bits of `data` from `*bit` on while whole steps fit.
  void Walk(const unsigned char* data, size_t size, uint64_t* bit);
  bool BlockHeader(const unsigned char* data, size_t size, uint64_t* bit);
  void Symbols(const unsigned char* data, size_t size, uint64_t* bit);

  Verdict verdict_ = Verdict::kGoing;
  Phase phase_ = Phase::kBlockHeader;
  bool final_ = false;
  uint32_t storedLeft_ = 0;
  uint32_t produced_ = 0;  // output so far, up to the window's size
  Code literals_;
  Code distances_;
  bool noDistances_ = false;          // the block's distance code has no codes at all
  std::vector<unsigned char> carry_;  // bytes of a step not yet complete
  unsigned carryBit_ = 0;             // where in carry_'s first byte it begins
};
