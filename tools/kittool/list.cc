#include "tools/kittool/list.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "base/text.h"
#include "kit/distribution_kit.h"

namespace {

const char* Reason(uint32_t code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return "no such file";
    case ERROR_INVALID_DATA:
      return "damaged, or not a kit";
    case ERROR_CANTWRITE:
      return "cannot create the unpacked kit in the temporary directory";
    default:
      return "cannot be read, or cannot be unpacked into the temporary directory";
  }
}

std::string UtcTime(uint64_t filetime) {
  const time_t seconds = static_cast<time_t>(UnixFromFileTime(filetime));
  struct tm parts;
  char text[32];
  if (gmtime_r(&seconds, &parts) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0) {
    return "?";
  }
  return text;
}

// Text in a column padded to `width` characters, counted in UTF-16 units;
// good enough for aligning the usual ASCII language codes and names.
void PrintColumn(const std::u16string& text, size_t width) {
  std::printf("%s%*s", ToMultibyte(text).c_str(),
              static_cast<int>(width > text.size() ? width - text.size() : 0), "");
}

}  // namespace

int List(const std::string& kitPath) {
  DistributionKit kit;
  const uint32_t code = kit.Load(FromMultibyte(kitPath));
  if (code != ERROR_SUCCESS) {
    std::fprintf(stderr, "kittool: %s: %s (code %" PRIu32 ")\n", kitPath.c_str(), Reason(code),
                 code);
    return 1;
  }

  const std::u16string headings[4] = {u"Language", u"Product", u"Vendor", u"Document"};
  size_t widths[3] = {headings[0].size(), headings[1].size(), headings[2].size()};
  for (const KitDescription& d : kit.descriptions) {
    widths[0] = std::max(widths[0], d.language.size());
    widths[1] = std::max(widths[1], d.product.size());
    widths[2] = std::max(widths[2], d.vendor.size());
  }
  std::printf("Descriptions: %zu\n", kit.descriptions.size());
  if (!kit.descriptions.empty()) {
    for (int i = 0; i < 3; ++i) {
      PrintColumn(headings[i], widths[i] + 2);
    }
    std::printf("%s\n", ToMultibyte(headings[3]).c_str());
    for (const KitDescription& d : kit.descriptions) {
      PrintColumn(d.language, widths[0] + 2);
      PrintColumn(d.product, widths[1] + 2);
      PrintColumn(d.vendor, widths[2] + 2);
      std::printf("%s\n", ToMultibyte(d.descriptionPath).c_str());
    }
  }

  uint64_t total = 0;
  for (const KitEntry& entry : kit.entries) total += entry.dataSize;
  std::printf("\nEntries: %zu, %" PRIu64 " bytes\n", kit.entries.size(), total);
  if (!kit.entries.empty()) {
    std::printf("%12s  %-19s  %s\n", "Size", "Modified (UTC)", "Name");
    for (const KitEntry& entry : kit.entries) {
      std::printf("%12" PRIu32 "  %-19s  %s\n", entry.dataSize,
                  UtcTime(entry.lastWriteTime).c_str(), ToMultibyte(entry.name).c_str());
    }
  }
  return 0;
}
