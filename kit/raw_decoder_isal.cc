#include <isa-l/igzip_lib.h>
#include <stdlib.h>

#include "kit/raw_decoder.h"

struct RawDecoder::State {
  inflate_state isal;
};

// Allocated as zlib allocates its own state, with malloc: 85 KiB of tables
// and history, all set up by isal_inflate_init.
RawDecoder::RawDecoder() : state_(static_cast<State*>(malloc(sizeof(State)))) {
  if (state_ == nullptr) return;
  isal_inflate_init(&state_->isal);
  state_->isal.crc_flag = ISAL_DEFLATE;
}

RawDecoder::~RawDecoder() { free(state_); }

bool RawDecoder::ready() const { return state_ != nullptr; }

void RawDecoder::SetInput(const unsigned char* data, uint32_t size) {
  state_->isal.next_in = const_cast<unsigned char*>(data);
  state_->isal.avail_in = size;
}

uint32_t RawDecoder::InputLeft() const { return state_->isal.avail_in; }

RawDecoder::Step RawDecoder::Decode(unsigned char* out, uint32_t room, uint32_t* written) {
  inflate_state& isal = state_->isal;
  isal.next_out = out;
  isal.avail_out = room;
  const int status = isal_inflate(&isal);
  *written = room - isal.avail_out;
  if (status < 0) return Step::kInvalid;
  // Its 32-bit total_out is not used: the caller counts the output itself.
  return isal.block_state == ISAL_BLOCK_FINISH ? Step::kEnd : Step::kGoing;
}

const char* RawDecoder::Name() { return "ISA-L"; }
