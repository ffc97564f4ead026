// UTF-16 text and its conversions to and from the locale's multibyte encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The multibyte encoding is the current locale's, except where that is plain
// ASCII (the C and POSIX locales): there it is UTF-8, as GLib takes file
// names, so that no character is lost.

// Converts up to the first zero unit into the multibyte encoding. Surrogate
// pairs convert as one character; a lone surrogate U+DC80..U+DCFF gives back
// the raw byte it escaped (see FromMultibyte); a character the encoding
// cannot represent becomes "?". Never fails; for file names and file
// contents use ToMultibyteExact.
std::string ToMultibyte(std::u16string_view text);

// Converts all of `text` and stores the bytes, only when they convert back
// with FromMultibyte to exactly `text`. False, with `bytes` unspecified, for
// a zero unit, a character the encoding cannot represent or escapes that
// would read back as another character.
bool ToMultibyteExact(std::u16string_view text, std::string* bytes);

// ToMultibyteExact as in a UTF-8 locale, whatever the current one: false
// for a text that no locale could write exactly as a file name (a lone
// surrogate, escapes that read back as another character).
bool ToUtf8Exact(std::u16string_view text, std::string* bytes);

// Decodes bytes of the multibyte encoding up to the first zero byte.
// Characters beyond the Basic Multilingual Plane become surrogate pairs.
// Each byte that is not valid in the encoding decodes to the lone surrogate
// U+DC00 + byte, so that ToMultibyte restores it exactly ("surrogate
// escape"). Never fails.
std::u16string FromMultibyte(std::string_view bytes);

// Exact UTF-8 <-> UTF-16, independent of the locale, for the built-in message
// texts. Invalid input units become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// Case-insensitive comparison in the current locale: both texts through
// ToMultibyteExact, then strcasecmp. A text that does not convert exactly is
// equal only to a text with the same units apart from ASCII case, and sorts
// before every text that does. Negative, zero or positive.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

// A key for hashing under the case rule: two texts have equal keys exactly
// when CompareNoCase finds them equal, and the keys compare as unsigned bytes
// in the order CompareNoCase gives.
std::string CaseKey(std::u16string_view text);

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

// `path` made absolute against the current directory, with "." and ".."
// components resolved by name and repeated "/" collapsed, so that what a run
// records is what it uses; a trailing "/" is kept. Empty stays empty.
std::u16string AbsolutePath(std::u16string_view path);

// Whether `c` is a control character: U+0000..U+001F or U+007F..U+009F.
bool IsControlCharacter(char32_t c);

// `text` made safe to write to a terminal: each control character, and each
// escaped byte below 0xA0 (which some terminals take for a control), becomes
// "\xNN" in its place, so that nothing in a name or a file's value can move
// the cursor, clear the screen or set the title. Line ends stay when
// `keepLineBreaks`, for the program's own texts of several lines.
std::u16string EscapeForTerminal(std::u16string_view text, bool keepLineBreaks = false);
