// UTF-16 text and its conversions to and from the locale's multibyte encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Converts up to the first zero unit into the current locale's multibyte
// encoding. Surrogate pairs convert as one character; a lone surrogate
// U+DC00..U+DCFF gives back the raw byte it escaped (see FromMultibyte);
// a character the locale cannot represent becomes "?". Never fails.
std::string ToMultibyte(std::u16string_view text);

// Decodes bytes of the current locale up to the first zero byte. Characters
// beyond the Basic Multilingual Plane become surrogate pairs. Each byte that
// is not valid in the locale decodes to the lone surrogate U+DC00 + byte, so
// that ToMultibyte restores it exactly ("surrogate escape"). Never fails.
std::u16string FromMultibyte(std::string_view bytes);

// Exact UTF-8 <-> UTF-16, independent of the locale, for the built-in message
// texts. Invalid input units become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// Case-insensitive comparison in the current locale: both texts through
// ToMultibyte, then strcasecmp. Negative, zero or positive.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

// Replaces every occurrence of `find` left to right, never rescanning a
// replacement. An empty `find` replaces nothing. Returns the count.
int ReplaceAll(std::u16string& text, std::u16string_view find, std::u16string_view replacement);

// Decimal digits with a leading "-" for negative values.
std::u16string IntegerToText(int32_t value);

// Whether `text` ends with "/" or "\".
bool EndsWithSeparator(std::u16string_view text);

// Whether `path` ("/" as separator) is non-empty, relative and has no ".."
// component, so that joined below a directory it names something inside it.
bool IsRelativeWithoutParent(std::u16string_view path);
