// Fixtures shared by the kit tests: pseudo-random data, raw inflate, and
// container bytes for damaged kits built on purpose. Well-formed kits come
// from kit/container_format.h and kit/deflate_writer.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/container_format.h"
#include "kit/deflate_writer.h"

// Deterministic pseudo-random bytes.
std::string RandomBytes(size_t count, uint32_t seed);

// What zlib makes of a raw deflate stream, as far as it goes.
std::string RawInflate(std::string_view stream);
// A raw deflate stream of stored blocks only: its length is the data's plus
// five bytes per block of at most 65535 bytes.
std::string StoredDeflate(std::string_view data);

// Little-endian pieces of an unpacked container; a record's `extra` bytes
// follow its fields and are counted in its length.
std::string U32(uint32_t value);
std::string U64(uint64_t value);
std::string Utf16(std::u16string_view text);
std::string Counted(std::u16string_view text);
std::string DescriptionRecord(std::u16string_view language, std::u16string_view product,
                              std::u16string_view vendor, std::u16string_view path,
                              std::string_view extra = {});
std::string EntryRecord(std::u16string_view name, uint64_t time, uint32_t offset, uint32_t size,
                        std::string_view extra = {});

// The largest single operator new request between Start and Stop.
void StartAllocationTracking();
size_t StopAllocationTracking();
