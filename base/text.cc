#include "base/text.h"

#include <strings.h>

#include <climits>
#include <cwchar>

namespace {

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendCodePoint(std::u16string& out, char32_t c) {
  if (c >= 0x10000 && c <= 0x10FFFF) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else if (c > 0x10FFFF) {
    out.push_back(u'\xFFFD');
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

}  // namespace

std::string ToMultibyte(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  std::mbstate_t state{};
  char buf[MB_LEN_MAX];
  for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
    char32_t c = text[i];
    if (c < 0x80) {
      // Every locale glibc supports keeps ASCII as single bytes.
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out.push_back(static_cast<char>(c - 0xDC00));  // an escaped byte
      continue;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      out.push_back('?');
      continue;
    }
    size_t n = std::wcrtomb(buf, static_cast<wchar_t>(c), &state);
    if (n == static_cast<size_t>(-1)) {
      state = std::mbstate_t{};
      out.push_back('?');
    } else {
      out.append(buf, n);
    }
  }
  return out;
}

std::u16string FromMultibyte(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::mbstate_t state{};
  size_t i = 0;
  while (i < bytes.size() && bytes[i] != 0) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    wchar_t wc;
    size_t n = std::mbrtowc(&wc, bytes.data() + i, bytes.size() - i, &state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0 ||
        (wc >= 0xD800 && wc <= 0xDFFF) || static_cast<uint32_t>(wc) > 0x10FFFF) {
      // Invalid, cut-off, or beyond Unicode (glibc still decodes 5- and
      // 6-byte forms): escape one byte and resynchronise.
      state = std::mbstate_t{};
      out.push_back(static_cast<char16_t>(0xDC00 + b));
      ++i;
      continue;
    }
    AppendCodePoint(out, static_cast<char32_t>(wc));
    i += n;
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len != 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + k]);
      ok = (cb & 0xC0) == 0x80;
      c = (c << 6) | (cb & 0x3F);
    }
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(u'\xFFFD');
      ++i;
      continue;
    }
    AppendCodePoint(out, c);
    i += len;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view t) {
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    char32_t c = t[i];
    if (IsHighSurrogate(c) && i + 1 < t.size() && IsLowSurrogate(t[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  return strcasecmp(ToMultibyte(a).c_str(), ToMultibyte(b).c_str());
}

int ReplaceAll(std::u16string& text, std::u16string_view find, std::u16string_view replacement) {
  if (find.empty()) return 0;
  int count = 0;
  size_t pos = 0;
  while ((pos = text.find(find, pos)) != std::u16string::npos) {
    text.replace(pos, find.size(), replacement);
    pos += replacement.size();
    ++count;
  }
  return count;
}

std::u16string IntegerToText(int32_t value) {
  std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

bool EndsWithSeparator(std::u16string_view text) {
  return !text.empty() && (text.back() == u'/' || text.back() == u'\\');
}

bool IsRelativeWithoutParent(std::u16string_view path) {
  if (path.empty() || path.front() == u'/') return false;
  size_t start = 0;
  for (;;) {
    size_t end = path.find(u'/', start);
    if (path.substr(start, end == std::u16string_view::npos ? end : end - start) == u"..") {
      return false;
    }
    if (end == std::u16string_view::npos) return true;
    start = end + 1;
  }
}
