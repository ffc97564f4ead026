#include "console/progress_line.h"

#include <cstdio>
#include <cwchar>
#include <vector>

#include "base/text.h"

namespace {

// The code points of `text` with the UTF-16 position each begins at.
struct CodePoint {
  char32_t value;
  size_t position;
};

std::vector<CodePoint> CodePoints(std::u16string_view text) {
  std::vector<CodePoint> points;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    size_t start = i;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    points.push_back({c, start});
  }
  return points;
}

// Where the locale cannot tell (the C locale knows only ASCII, while the
// terminal shows the UTF-8 this program writes there): East Asian wide and
// full-width characters take two columns, combining marks none.
int FallbackColumns(char32_t c) {
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F)) return 0;
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
      (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
      (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
      (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) ||
      (c >= 0x20000 && c <= 0x3FFFD)) {
    return 2;
  }
  return 1;
}

int Columns(char32_t c) {
  int columns = wcwidth(static_cast<wchar_t>(c));
  return columns < 0 ? FallbackColumns(c) : columns;
}

std::string ElapsedText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char buffer[32];
  if (seconds >= 3600) {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return buffer;
}

}  // namespace

int TextColumns(std::u16string_view text) {
  int columns = 0;
  for (const CodePoint& p : CodePoints(text)) columns += Columns(p.value);
  return columns;
}

std::string FormatProgressLine(int width, int32_t percentage, std::u16string_view text,
                               int64_t elapsedSeconds) {
  if (percentage < 0) percentage = 0;
  if (percentage > 100) percentage = 100;
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(percentage));
  // The last column stays free: a line that fills it leaves the cursor
  // waiting to wrap, and the next redraw would start on a new line.
  const int usable = width - 1;
  if (usable < 11) return percent;

  int cells = usable >= 49 ? 20 : usable >= 29 ? 10 : 0;
  std::string line;
  if (cells > 0) {
    int filled = percentage * cells / 100;
    line.append(1, '[').append(filled, '#').append(cells - filled, '-').append("] ");
  }
  line.append(percent).append(1, ' ').append(ElapsedText(elapsedSeconds));
  // A text cut to fewer than eight columns says nothing; it is left out.
  int room = usable - static_cast<int>(line.size()) - 2;
  if (room < 8 || text.empty()) return line;

  line += "  ";
  if (TextColumns(text) <= room) return line + ToMultibyte(text);
  // Keep the end, which names the file; the beginning becomes "...".
  std::vector<CodePoint> points = CodePoints(text);
  int columns = 3;
  size_t start = text.size();
  for (size_t i = points.size(); i-- > 0;) {
    int c = Columns(points[i].value);
    if (columns + c > room) break;
    columns += c;
    start = points[i].position;
  }
  return line + "..." + ToMultibyte(text.substr(start));
}
