/*
 * Supplies the byte strings the kit tests are built from, and a second decoder to compare with.
 * RawInflate and StoredDeflate go straight to zlib and to the stored-block layout, while the
 * container helpers wrap the Put and Record functions so that pieces can be joined with +.
 */
#include "tests/kit/kit_test_util.h"

#include <zlib.h>

#include <algorithm>
#include <random>
#include <stdexcept>

// The standard fixes the output of mt19937, so a seed gives the same bytes on every platform. Each
// byte is the low eight bits of one draw.
std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string RawInflate(std::string_view stream) {
  z_stream z{};
  // Negative window bits select raw deflate, without zlib header or checksum; 15 is the full 32
  // KiB window.
  if (inflateInit2(&z, -15) != Z_OK) throw std::runtime_error("inflateInit2 failed");
  std::string out;
  char buffer[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int status;
  // A full buffer may mean that more output is waiting. A partly filled one means the input ran
  // out or the stream ended; after an error the bytes already decoded are kept.
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (status == Z_OK && z.avail_out == 0);
  inflateEnd(&z);
  return out;
}

std::string StoredDeflate(std::string_view data) {
  std::string out;
  size_t position = 0;
  // Runs at least once, so empty data still gives a final block of five bytes.
  do {
    const size_t length = std::min<size_t>(65535, data.size() - position);
    const bool last = position + length == data.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00, then padding to the byte
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>(length >> 8));
    // LEN is followed by its complement, low byte first: length 5 gives 05 00 FA FF.
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(data.substr(position, length));
    position += length;
  } while (position < data.size());
  return out;
}

std::string U32(uint32_t value) {
  std::string out;
  PutU32(&out, value);
  return out;
}

std::string U64(uint64_t value) {
  std::string out;
  PutU64(&out, value);
  return out;
}

std::string Utf16(std::u16string_view text) {
  std::string out;
  PutUtf16(&out, text);
  return out;
}

std::string Counted(std::u16string_view text) {
  std::string out;
  PutCountedString(&out, text);
  return out;
}

std::string DescriptionRecord(std::u16string_view language, std::u16string_view product,
                              std::u16string_view vendor, std::u16string_view path,
                              std::string_view extra) {
  return Record(DescriptionRecordBody(language, product, vendor, path) + std::string(extra));
}

std::string EntryRecord(std::u16string_view name, uint64_t time, uint32_t offset, uint32_t size,
                        std::string_view extra) {
  return Record(EntryRecordBody(name, time, offset, size) + std::string(extra));
}
