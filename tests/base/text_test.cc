/*
 * Checks the conversions between UTF-16 and the locale's bytes, and the text helpers for paths,
 * comparison and terminal output. The rule behind many cases is that a byte which does not decode
 * becomes the lone unit 0xDC00 + byte and turns back into that byte, so any file name survives the
 * trip. The conversion tests first set a locale through LocaleScope and stop if that fails,
 * because the results depend on its encoding.
 */
#include "base/text.h"

#include <gtest/gtest.h>
#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/support/locale_scope.h"

namespace {

// Takes ints, since a value above 127 in a braced list of char is a narrowing error where char is
// signed.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(TextConversion, EveryShortByteStringRoundTripsInUtf8) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // Starts at 1 because a zero ends the conversion. The loops try 255 + 255 * 255 = 65280 strings,
  // among them whole characters (C3 A9) and the same bytes in the wrong order (A9 C3).
  for (int a = 1; a < 256; ++a) {
    std::string one = Bytes({a});
    ASSERT_EQ(ToMultibyte(FromMultibyte(one)), one) << a;
    for (int b = 1; b < 256; ++b) {
      std::string two = Bytes({a, b});
      ASSERT_EQ(ToMultibyte(FromMultibyte(two)), two) << a << " " << b;
    }
  }
}

TEST(TextConversion, RandomByteStringsRoundTripInUtf8) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // A fixed seed gives the same strings on every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  for (int i = 0; i < 200000; ++i) {
    // 1 to 12 bytes, room for several sequences and for one cut off at the end.
    std::string s(1 + rng() % 12, '\0');
    for (char& c : s) {
      // Bias towards the lead and continuation bytes of UTF-8.
      unsigned r = rng() % 4;
      // A quarter of the bytes fall in 80 to BF, a quarter in C0 to FF, the rest in 01 to FF. None
      // is zero, which would cut the text short and fail the comparison.
      c = static_cast<char>(r == 0   ? 0x80 + rng() % 64
                            : r == 1 ? 0xC0 + rng() % 64
                                     : 1 + rng() % 255);
    }
    ASSERT_EQ(ToMultibyte(FromMultibyte(s)), s);
  }
}

TEST(TextConversion, EveryScalarValueRoundTripsInUtf8) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    // Surrogates are not scalar values and have no UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::u16string t;
    if (c < 0x10000) {
      t.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
      // 0x200, give DE00.
      t.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      t.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    std::string bytes = ToMultibyte(t);
    ASSERT_EQ(bytes, Utf16ToUtf8(t)) << std::hex << static_cast<uint32_t>(c);
    // A pair may end in a unit that would be an escaped byte if it stood alone: U+1F480 is D83D
    // DC80. Pairs must therefore be recognised before escapes.
    ASSERT_EQ(FromMultibyte(bytes), t) << std::hex << static_cast<uint32_t>(c);
  }
}

TEST(TextConversion, EmojiInPathSurvivesAsSurrogatePair) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  std::string path = "/home/u/\xF0\x9F\x98\x80/t";  // U+1F600
  std::u16string text = FromMultibyte(path);
  EXPECT_EQ(text, u"/home/u/\U0001F600/t");
  EXPECT_EQ(ToMultibyte(text), path);
}

TEST(TextConversion, InvalidBytesEscapeToLoneSurrogates) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // A stray continuation byte, a cut-off sequence, an encoded surrogate.
  EXPECT_EQ(FromMultibyte("a\x80z"), u"a\xDC80z");
  // Each byte of a broken sequence is escaped on its own: E2 gives DCE2 and 82 gives DC82.
  EXPECT_EQ(FromMultibyte("\xE2\x82"), u"\xDCE2\xDC82");
  // By its bit pattern this would be U+D800. Escaping the three bytes instead keeps them
  // recoverable.
  EXPECT_EQ(FromMultibyte("\xED\xA0\x80"), u"\xDCED\xDCA0\xDC80");
}

TEST(TextConversion, StopsAtFirstZero) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // The length is passed because a constructor given only the literal would itself stop at the
  // zero.
  EXPECT_EQ(ToMultibyte(std::u16string(u"ab\0cd", 5)), "ab");
  EXPECT_EQ(FromMultibyte(std::string("ab\0cd", 5)), u"ab");
}

TEST(TextConversion, UnrepresentableCharactersBecomeQuestionMarks) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // A lone high surrogate has no encoding; neither has an escape of an ASCII byte.
  EXPECT_EQ(ToMultibyte(u"a\xD800z"), "a?z");
  // 0x41 is "A". Only bytes 80 to FF have escapes; an ASCII byte decodes as itself, so DC41 could
  // never be read back.
  EXPECT_EQ(ToMultibyte(u"a\xDC41z"), "a?z");
}

// The C locale's encoding is plain ASCII: it used to turn every other
// character into "?", so that two different names became one.
TEST(TextConversion, CAndPosixLocalesConvertAsUtf8) {
  for (const char* name : {"C", "POSIX"}) {
    SCOPED_TRACE(name);
    LocaleScope locale(name);
    ASSERT_TRUE(locale.ok());
    EXPECT_EQ(ToMultibyte(u"шаблон/файл.cfg"), "шаблон/файл.cfg");
    EXPECT_EQ(FromMultibyte("шаблон/тест.cfg"), u"шаблон/тест.cfg");
    EXPECT_EQ(ToMultibyte(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // Every byte string still round-trips.
    for (int a = 1; a < 256; ++a) {
      // The letters around the byte show that a lead byte such as C3 does not swallow its
      // neighbour.
      std::string s = Bytes({'x', a, 'y'});
      ASSERT_EQ(ToMultibyte(FromMultibyte(s)), s) << a;
    }
    // Both words have four letters, so as question marks they would be equal.
    EXPECT_NE(CompareNoCase(u"Ключ", u"Знак"), 0);
    EXPECT_EQ(CompareNoCase(u"Key", u"kEY"), 0);
  }
}

TEST(TextConversion, ExactConversionRefusesWhatWouldNotReadBack) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  struct Case {
    const char* what;
    std::u16string text;
    const char* bytes;  // null: refused
  } cases[] = {
      {"plain text", u"/t/шаблон", "/t/шаблон"},
      {"a pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"an escaped byte", u"a\xDC80z", "a\x80z"},
      {"the empty text", u"", ""},
      {"a zero unit", std::u16string(u"a\0b", 3), nullptr},
      {"a lone high surrogate", u"a\xD800", nullptr},
      {"an escape of an ASCII byte", u"a\xDC41", nullptr},
      // Escapes of C3 A9 would read back as one character, U+00E9.
      {"escapes forming a character", u"\xDCC3\xDCA9", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    // Where ToMultibyte would write "?" or stop at a zero, this one returns false. What it leaves
    // in bytes after a refusal is not checked.
    EXPECT_EQ(ToMultibyteExact(c.text, &bytes), c.bytes != nullptr);
    if (c.bytes) {
      EXPECT_EQ(bytes, c.bytes);
    }
  }
}

// ReplaceAll edits its argument in place and returns the number of replacements. The search goes
// on behind each one: "aaaa" with "aa" to "a" is two replacements and gives "aa", not "a". An
// empty search text matches nothing.
TEST(TextHelpers, ReplaceAll) {
  struct Case {
    std::u16string text, find, replacement, expected;
    int count;
  } cases[] = {
      {u"a\\\\b\\c", u"\\", u"/", u"a//b/c", 3},
      {u"aaaa", u"aa", u"a", u"aa", 2},
      {u"abc", u"", u"x", u"abc", 0},
      {u"aXa", u"a", u"aa", u"aaXaa", 2},  // a replacement is never rescanned
      {u"", u"a", u"b", u"", 0},
  };
  for (Case& c : cases) {
    std::u16string text = c.text;
    EXPECT_EQ(ReplaceAll(text, c.find, c.replacement), c.count);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(TextHelpers, IntegerToText) {
  EXPECT_EQ(IntegerToText(8), u"8");
  EXPECT_EQ(IntegerToText(0), u"0");
  EXPECT_EQ(IntegerToText(-12), u"-12");
  // The smallest value has no positive counterpart in 32 bits, so simply negating it before
  // writing digits would overflow.
  EXPECT_EQ(IntegerToText(INT32_MIN), u"-2147483648");
  EXPECT_EQ(IntegerToText(INT32_MAX), u"2147483647");
}

TEST(TextHelpers, CompareNoCaseFoldsOnlyAsciiInUtf8) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  EXPECT_EQ(CompareNoCase(u"ConfigurationTemplatesLocation", u"configurationtemplateslocation"), 0);
  EXPECT_EQ(CompareNoCase(u"Templates", u"TEMPLATES"), 0);
  // Small and capital e acute are C3 A9 and C3 89 in UTF-8; no single byte of them is an ASCII
  // letter, so nothing folds.
  EXPECT_NE(CompareNoCase(u"\x00e9", u"\x00c9"), 0);
  // Case is folded before ordering: by plain code "B" (42) would come before "a" (61).
  EXPECT_LT(CompareNoCase(u"a", u"B"), 0);
  EXPECT_GT(CompareNoCase(u"b", u"A"), 0);
  // Texts without exact bytes once all became "?" and compared equal.
  EXPECT_NE(CompareNoCase(u"\xD800", u"\xD801"), 0);
  EXPECT_EQ(CompareNoCase(u"A\xD800", u"a\xD800"), 0);
  // The texts differ only behind the zero, so the comparison must not end there.
  EXPECT_NE(CompareNoCase(std::u16string(u"a\0b", 3), std::u16string(u"a\0c", 3)), 0);
}

// Texts with exact bytes keep the C library's rule and order.
TEST(TextHelpers, CompareNoCaseIsStrcasecmpForConvertibleTexts) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  // "[" and "_" lie between the capitals and the small letters in ASCII, so their order against a
  // letter shows which way case is folded.
  const std::u16string texts[] = {u"",           u"a",         u"A",         u"b",   u"\x00e9",
                                  u"\x00c9",     u"Key=Value", u"kEY=value", u"[s]", u"_x",
                                  u"\U0001F600", u"zz",        u"Z"};
  for (const std::u16string& a : texts) {
    for (const std::u16string& b : texts) {
      int expected = strcasecmp(ToMultibyte(a).c_str(), ToMultibyte(b).c_str());
      int order = CompareNoCase(a, b);
      // Only the signs are compared, as strcasecmp promises no particular value.
      EXPECT_EQ(order < 0, expected < 0) << Utf16ToUtf8(a) << " " << Utf16ToUtf8(b);
      EXPECT_EQ(order == 0, expected == 0) << Utf16ToUtf8(a) << " " << Utf16ToUtf8(b);
      // Keys are equal exactly when the comparison gives 0, so lookups by key and by comparison
      // agree.
      EXPECT_EQ(order == 0, CaseKey(a) == CaseKey(b));
    }
  }
}

// Judged by whole components: "..b" and "..." are ordinary names. A ".." is refused even where the
// path would stay inside, as in "a/../b", and so is the empty path.
TEST(TextHelpers, IsRelativeWithoutParent) {
  struct Case {
    std::u16string path;
    bool expected;
  } cases[] = {
      {u"doc/index.htm", true}, {u"a", true},     {u"a/..b/c", true},
      {u"...", true},           {u"", false},     {u"/etc/x", false},
      {u"..", false},           {u"../x", false}, {u"a/../b", false},
      {u"a/..", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRelativeWithoutParent(c.path), c.expected) << Utf16ToUtf8(c.path);
  }
}

TEST(TextHelpers, Utf8DecoderRejectsMalformedInput) {
  EXPECT_EQ(Utf8ToUtf16("\xC3\xA9"), u"\x00e9");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\xFFFD\xFFFD");  // overlong "/"
  // One U+FFFD for each bad byte. Unlike FromMultibyte, this decoder does not keep the bytes.
  EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), u"\xFFFD\xFFFD");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

// Typed directories become absolute against the current directory, with "."
// and ".." resolved by name, so that what a run records is what it uses.
TEST(TextHelpers, AbsolutePathResolvesAgainstTheCurrentDirectory) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  std::u16string here = FromMultibyte(cwd);
  // In the root directory the expected "/tpl" would otherwise become "//tpl".
  if (here == u"/") here.clear();
  // Empty text stays empty instead of becoming the current directory. A final slash is kept, and a
  // final ".." leaves one: "/a/b/.." gives "/a/". A ".." at the root is dropped, and leading
  // blanks belong to the name.
  struct Case {
    std::u16string typed, expected;
  } cases[] = {
      {u"", u""},
      {u"/", u"/"},
      {u"/a/b", u"/a/b"},
      {u"/a/b/", u"/a/b/"},
      {u"/a//b/./c/", u"/a/b/c/"},
      {u"/a/new/../v8", u"/a/v8"},
      {u"/a/b/..", u"/a/"},
      {u"/..", u"/"},
      {u"/../../x", u"/x"},
      {u"tpl", here + u"/tpl"},
      {u"./tpl/", here + u"/tpl/"},
      {u"templates/new/../v8", here + u"/templates/v8"},
      {u"  blank", here + u"/  blank"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AbsolutePath(c.typed), c.expected) << ToMultibyte(c.typed);
  }
}

// A name holding an escape sequence must reach a terminal as inert text.
TEST(TextHelpers, EscapeForTerminalLeavesNoControlCharacter) {
  struct Case {
    std::u16string text;
    bool keepLineBreaks;
    std::u16string expected;
  } cases[] = {
      {u"plain/name.tpl", false, u"plain/name.tpl"},
      {u"\x1B[2J\x1B]0;title\x07x", false, u"\\x1B[2J\\x1B]0;title\\x07x"},
      {u"a\nb\rc\td", false, u"a\\x0Ab\\x0Dc\\x09d"},
      {u"line one\nline two\r", true, u"line one\nline two\\x0D"},
      {u"\x7F\x80\x9B\xA0\u00e9", false, u"\\x7F\\x80\\x9B\xA0\u00e9"},  // C1 too, not Latin-1
      {u"\xDC9B\xDCE9", false, u"\\x9B\xDCE9"},  // a raw CSI byte; a raw letter byte stays
      {std::u16string(u"a\0b", 3), false, u"a\\x00b"},
  };
  // keepLineBreaks spares only the line feed. A carriage return is still escaped, since it would
  // let later text overwrite the start of the line.
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeForTerminal(c.text, c.keepLineBreaks), c.expected) << Utf16ToUtf8(c.text);
  }
  // Both sides of each limit: 00 to 1F and 7F to 9F count as control characters, their neighbours
  // 20, 7E and A0 do not. Neither does U+2028, although it separates lines.
  for (char32_t c : {0x00u, 0x1Fu, 0x7Fu, 0x9Fu}) EXPECT_TRUE(IsControlCharacter(c)) << int(c);
  for (char32_t c : {0x20u, 0x7Eu, 0xA0u, 0x2028u}) EXPECT_FALSE(IsControlCharacter(c)) << int(c);
}

}  // namespace
