#include <isa-l/igzip_lib.h>
#include <stdlib.h>

#include <new>

#include "kit/deflate_check.h"
#include "kit/raw_decoder.h"

// ISA-L takes streams that zlib refuses (incomplete Huffman codes): each
// piece goes through the check first, so that both builds judge a kit alike.
struct RawDecoder::State {
  inflate_state isal;
  DeflateCheck check;
};

// Allocated as zlib allocates its own state, with malloc: 85 KiB of tables
// and history, all set up by isal_inflate_init.
RawDecoder::RawDecoder() {
  void* memory = malloc(sizeof(State));
  if (memory == nullptr) return;
  state_ = new (memory) State;
  isal_inflate_init(&state_->isal);
  state_->isal.crc_flag = ISAL_DEFLATE;
}

RawDecoder::~RawDecoder() {
  if (state_ == nullptr) return;
  state_->~State();
  free(state_);
}

bool RawDecoder::ready() const { return state_ != nullptr; }

void RawDecoder::SetInput(const unsigned char* data, uint32_t size) {
  state_->check.Feed(data, size);
  state_->isal.next_in = const_cast<unsigned char*>(data);
  state_->isal.avail_in = size;
}

uint32_t RawDecoder::InputLeft() const { return state_->isal.avail_in; }

RawDecoder::Step RawDecoder::Decode(unsigned char* out, uint32_t room, uint32_t* written) {
  *written = 0;
  // The check reads ahead of ISA-L: what it refuses is not decoded at all.
  if (state_->check.verdict() == DeflateCheck::Verdict::kInvalid) return Step::kInvalid;
  inflate_state& isal = state_->isal;
  isal.next_out = out;
  isal.avail_out = room;
  const int status = isal_inflate(&isal);
  *written = room - isal.avail_out;
  if (status < 0) return Step::kInvalid;
  // Its 32-bit total_out is not used: the caller counts the output itself.
  if (isal.block_state != ISAL_BLOCK_FINISH) return Step::kGoing;
  // Both must find the end in the same place; the check has seen all the
  // input ISA-L has.
  return state_->check.verdict() == DeflateCheck::Verdict::kEnd ? Step::kEnd : Step::kInvalid;
}

const char* RawDecoder::Name() { return "ISA-L"; }
