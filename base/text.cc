#include "base/text.h"

#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// The units FromMultibyte makes of bytes that are not valid in the encoding.
bool IsByteEscape(char32_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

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

void AppendUtf8(std::string& out, char32_t c) {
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

// The length of the well-formed UTF-8 sequence at s[i] and its scalar value;
// 0 for anything else (overlong forms, surrogates, beyond U+10FFFF, cut off).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t* value) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  if (len == 0 || i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    unsigned char cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cb & 0x3F);
  }
  static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *value = c;
  return len;
}

// Whether the conversions use UTF-8: in a UTF-8 locale, and where the
// locale's encoding is plain ASCII, which could hold no other character.
bool ConvertsAsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0 ||
         std::strcmp(codeset, "ASCII") == 0 || std::strcmp(codeset, "US-ASCII") == 0;
}

// Decodes up to the first zero byte, as UTF-8 or in the locale's encoding.
std::u16string Decode(std::string_view bytes, bool utf8);

// Converts `text` into `out`. With `exact`, converts every unit and stops
// with false at a zero unit or a character without an encoding; without, it
// stops at a zero unit and writes "?" for such a character. `sawEscape` tells
// whether a byte escape was written back.
bool Encode(std::u16string_view text, bool exact, bool utf8, std::string* out, bool* sawEscape) {
  out->clear();
  out->reserve(text.size());
  *sawEscape = false;
  std::mbstate_t state{};
  char buf[MB_LEN_MAX];
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == 0) {
      if (exact) return false;
      break;
    }
    if (c < 0x80) {
      // Every locale glibc supports keeps ASCII as single bytes.
      out->push_back(static_cast<char>(c));
      continue;
    }
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsByteEscape(c)) {
      out->push_back(static_cast<char>(c - 0xDC00));
      *sawEscape = true;
      continue;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      if (exact) return false;
      out->push_back('?');
      continue;
    }
    if (utf8) {
      AppendUtf8(*out, c);
      continue;
    }
    size_t n = std::wcrtomb(buf, static_cast<wchar_t>(c), &state);
    if (n == static_cast<size_t>(-1)) {
      if (exact) return false;
      state = std::mbstate_t{};
      out->push_back('?');
    } else {
      out->append(buf, n);
    }
  }
  return true;
}

}  // namespace

std::string ToMultibyte(std::u16string_view text) {
  std::string out;
  bool sawEscape;
  Encode(text, /*exact=*/false, ConvertsAsUtf8(), &out, &sawEscape);
  return out;
}

bool ToMultibyteExact(std::u16string_view text, std::string* bytes) {
  bool sawEscape;
  const bool utf8 = ConvertsAsUtf8();
  if (!Encode(text, /*exact=*/true, utf8, bytes, &sawEscape)) return false;
  // Escaped bytes may join their neighbours into another character, and a
  // stateful or non-UTF-8 encoding may not map back one to one: read back.
  if (sawEscape || !utf8) return Decode(*bytes, utf8) == text;
  return true;
}

bool ToUtf8Exact(std::u16string_view text, std::string* bytes) {
  bool sawEscape;
  if (!Encode(text, /*exact=*/true, /*utf8=*/true, bytes, &sawEscape)) return false;
  return !sawEscape || Decode(*bytes, /*utf8=*/true) == text;
}

std::u16string FromMultibyte(std::string_view bytes) { return Decode(bytes, ConvertsAsUtf8()); }

namespace {

std::u16string Decode(std::string_view bytes, bool utf8) {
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
    if (utf8) {
      char32_t c;
      size_t n = DecodeUtf8(bytes, i, &c);
      if (n == 0) {
        out.push_back(static_cast<char16_t>(0xDC00 + b));  // escape one byte, resynchronise
        ++i;
      } else {
        AppendCodePoint(out, c);
        i += n;
      }
      continue;
    }
    wchar_t wc;
    size_t n = std::mbrtowc(&wc, bytes.data() + i, bytes.size() - i, &state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0 ||
        (wc >= 0xD800 && wc <= 0xDFFF) || static_cast<uint32_t>(wc) > 0x10FFFF) {
      // Invalid, cut-off, or beyond Unicode: escape one byte and resynchronise.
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

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t c;
    size_t n = DecodeUtf8(s, i, &c);
    if (n == 0) {
      out.push_back(u'\xFFFD');
      ++i;
      continue;
    }
    AppendCodePoint(out, c);
    i += n;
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
    AppendUtf8(out, c);
  }
  return out;
}

std::string CaseKey(std::u16string_view text) {
  std::string key;
  if (ToMultibyteExact(text, &key)) {
    // What strcasecmp compares: each byte through the locale's tolower.
    for (char& byte : key) byte = static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    return key;
  }
  // No exact bytes: the units themselves, ASCII letters folded, after a zero
  // byte that no converted text starts with.
  key.assign(1, '\0');
  for (char16_t unit : text) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    key.push_back(static_cast<char>(unit >> 8));
    key.push_back(static_cast<char>(unit & 0xFF));
  }
  return key;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  int order = CaseKey(a).compare(CaseKey(b));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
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

std::u16string AbsolutePath(std::u16string_view path) {
  if (path.empty()) return {};
  std::u16string full(path);
  if (full[0] != u'/') {
    char buffer[PATH_MAX];
    std::u16string cwd = getcwd(buffer, sizeof buffer) != nullptr ? FromMultibyte(buffer) : u"/";
    full = cwd + u"/" + full;
  }
  std::vector<std::u16string> names;
  bool directory = false;
  for (size_t start = 0; start <= full.size();) {
    size_t end = full.find(u'/', start);
    if (end == std::u16string::npos) end = full.size();
    std::u16string name = full.substr(start, end - start);
    directory = name.empty() || name == u"." || name == u"..";
    if (name == u"..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != u".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  std::u16string result;
  for (const std::u16string& name : names) result += u"/" + name;
  if (result.empty() || directory) result += u"/";
  return result;
}

bool IsControlCharacter(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

std::u16string EscapeForTerminal(std::u16string_view text, bool keepLineBreaks) {
  static const char kHex[] = "0123456789ABCDEF";
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    bool escapedByte = IsByteEscape(c) && c < 0xDCA0;
    if ((IsControlCharacter(c) && !(keepLineBreaks && c == u'\n')) || escapedByte) {
      unsigned value = escapedByte ? c - 0xDC00 : c;
      out += u"\\x";
      out.push_back(static_cast<char16_t>(kHex[value >> 4]));
      out.push_back(static_cast<char16_t>(kHex[value & 0xF]));
    } else {
      out.push_back(c);
    }
  }
  return out;
}
