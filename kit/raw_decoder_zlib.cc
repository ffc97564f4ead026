/*
 * Decodes raw deflate through zlib's inflate; the z_stream in the state carries unread input and
 * history from one Decode to the next.
 */
#include <zlib.h>

#include <new>

#include "kit/raw_decoder.h"

struct RawDecoder::State {
  z_stream stream{};
};

RawDecoder::RawDecoder() : state_(new (std::nothrow) State) {
  // Negative window bits mean no header or checksum; 15 allows 32 KiB of history. After a failure
  // the null state keeps the destructor from calling inflateEnd.
  if (state_ != nullptr && inflateInit2(&state_->stream, -15) != Z_OK) {
    delete state_;
    state_ = nullptr;
  }
}

RawDecoder::~RawDecoder() {
  if (state_ == nullptr) return;
  inflateEnd(&state_->stream);
  delete state_;
}

bool RawDecoder::ready() const { return state_ != nullptr; }

void RawDecoder::SetInput(const unsigned char* data, uint32_t size) {
  // The cast is harmless: inflate only reads through next_in.
  state_->stream.next_in = const_cast<unsigned char*>(data);
  state_->stream.avail_in = size;
}

uint32_t RawDecoder::InputLeft() const { return state_->stream.avail_in; }

RawDecoder::Step RawDecoder::Decode(unsigned char* out, uint32_t room, uint32_t* written) {
  z_stream& stream = state_->stream;
  stream.next_out = out;
  stream.avail_out = room;
  const int status = inflate(&stream, Z_NO_FLUSH);
  *written = room - stream.avail_out;
  if (status == Z_STREAM_END) return Step::kEnd;
  // Z_BUF_ERROR with no input left: nothing could be done, which is no fault.
  if (status == Z_OK || (status == Z_BUF_ERROR && stream.avail_in == 0)) return Step::kGoing;
  // Z_BUF_ERROR with input left also lands here, so `room` must be above 0.
  return Step::kInvalid;
}

const char* RawDecoder::Name() { return "zlib"; }
