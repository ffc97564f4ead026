// One raw deflate stream (no zlib or gzip wrapper) decoded piece by piece.
// The decoder behind it is chosen when the program is built: ISA-L's, which
// is faster, where it is available, zlib's otherwise (raw_decoder_isal.cc,
// raw_decoder_zlib.cc).
#pragma once

#include <cstdint>

class RawDecoder {
 public:
  enum class Step {
    kGoing,    // the input is used up or the output full; more may follow
    kEnd,      // the stream has ended; bytes after it are not read
    kInvalid,  // invalid data; what was written before it stays valid
  };

  RawDecoder();
  ~RawDecoder();
  RawDecoder(const RawDecoder&) = delete;
  RawDecoder& operator=(const RawDecoder&) = delete;

  // False when the decoder could not be set up (no memory).
  bool ready() const;
  // The next piece of the stream; it must stay valid until the decoder has
  // used it up (InputLeft() is 0) or has ended.
  void SetInput(const unsigned char* data, uint32_t size);
  uint32_t InputLeft() const;
  // Decodes into `out`, at most `room` bytes, and sets `*written` to the
  // number written.
  Step Decode(unsigned char* out, uint32_t room, uint32_t* written);

  // "ISA-L" or "zlib".
  static const char* Name();

 private:
  struct State;
  State* state_ = nullptr;
};
