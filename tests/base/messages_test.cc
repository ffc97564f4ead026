/*
 * Checks the message catalogue: each language's table against the shared key list, and lookups
 * against the tables themselves. The tests share one piece of state, the current language, which
 * SetCurrentLanguage changes and GetMessage reads, so the fixture puts English back after each
 * test. The first test depends on its place, since only there has nothing yet chosen a language.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <vector>
#include <string>

#include "base/text.h"
#include "tests/support/locale_scope.h"

namespace {

// Malformed bytes decode to U+FFFD, which encodes differently, so the round trip fails: C0 AF
// comes back as EF BF BD twice. The search also refuses a text that really contains U+FFFD, which
// the round trip alone would let through.
bool IsValidUtf8(const std::string& s) {
  return Utf16ToUtf8(Utf8ToUtf16(s)) == s && Utf8ToUtf16(s).find(u'\xFFFD') == std::u16string::npos;
}

class CatalogueTest : public ::testing::Test {
 protected:
  // The choice outlives the test that made it; the last test, for one, leaves no language at all.
  void TearDown() override { SetCurrentLanguage(FindLanguage("en")); }
};

TEST_F(CatalogueTest, EnglishIsCurrentWithoutAnyChoice) {
  // Runs first in this program: nothing has set a language yet.
  EXPECT_EQ(GetMessage("IDS_WIZARD_NEXT"), u"&Next >");
  EXPECT_EQ(GetMessage("IDS_DEFPRODUCT"), u"<Product>");
}

TEST_F(CatalogueTest, EveryTableHoldsAllKeysWithRealTexts) {
  // Kept as a pointer: the copy check below knows the English table by its address.
  const MessageTable* english = FindLanguage("en")->table;
  ASSERT_GE(MessageKeys().size(), 31u);
  std::set<std::string> codes;
  for (const LanguageEntry& entry : Languages()) {
    SCOPED_TRACE(entry.code);
    EXPECT_TRUE(codes.insert(entry.code).second) << "code listed twice";
    EXPECT_EQ(std::string(entry.code).size(), 2u);
    EXPECT_EQ(entry.table->count, MessageKeys().size());
    std::set<std::string> keys;
    // The set drops repeats. With as many distinct keys as MessageKeys() and each of those found
    // below, a table has no stray key either, provided MessageKeys() repeats none.
    for (size_t i = 0; i < entry.table->count; ++i) keys.insert(entry.table->texts[i].key);
    EXPECT_EQ(keys.size(), entry.table->count) << "a key appears twice";
    SetCurrentLanguage(&entry);
    int sameAsEnglish = 0;
    for (const char* key : MessageKeys()) {
      const MessageText* found = nullptr;
      for (size_t i = 0; i < entry.table->count; ++i) {
        // Through std::string, because == on two char pointers would compare addresses.
        if (std::string(entry.table->texts[i].key) == key) found = &entry.table->texts[i];
      }
      // ASSERT, not EXPECT: it leaves the test before the null pointer is read. TearDown still
      // runs.
      ASSERT_NE(found, nullptr) << key;
      EXPECT_FALSE(std::string(found->text).empty()) << key;
      EXPECT_TRUE(IsValidUtf8(found->text)) << key;
      EXPECT_EQ(GetMessage(key), Utf8ToUtf16(found->text)) << key;
      for (size_t i = 0; i < english->count; ++i) {
        if (std::string(english->texts[i].key) == key &&
            std::string(english->texts[i].text) == found->text)
          ++sameAsEnglish;
      }
    }
    // An entry that points to the English table itself is exempt; this catches a separate table
    // filled with English texts.
    if (entry.table != english) {
      // A few texts may coincide with English ("OK"-like words); a copy may not.
      EXPECT_LT(sameAsEnglish, 5) << "table looks like a copy of the English one";
      EXPECT_NE(GetMessage("IDS_ERROR_FINISH"), Utf8ToUtf16("An error occurred during the installation process. Installation canceled. Template directory has not been changed."));
    }
    // The kit's file name and the arrows stay as they are.
    EXPECT_NE(GetMessage("IDS_ERROR_NOSOURCE").find(u"tavikv8.efd"), std::u16string::npos);
    EXPECT_NE(GetMessage("IDS_ERROR_DAMAGEDSOURCE").find(u"tavikv8.efd"), std::u16string::npos);
    EXPECT_NE(GetMessage("IDS_ERROR_NOSPACE").find(u"Temp"), std::u16string::npos);
    // rfind with position 0 looks only at the start, so this is a prefix test.
    EXPECT_EQ(GetMessage("IDS_WIZARD_BACK").rfind(u"< ", 0), 0u);
    std::u16string next = GetMessage("IDS_WIZARD_NEXT");
    // The size is tested first, as substr throws when size() - 2 wraps around.
    EXPECT_TRUE(next.size() > 2 && next.substr(next.size() - 2) == u" >");
  }
}

// Alt and a marked letter reaches one control: the controls shown together
// (Back, Next and the directory's label; Finish and the success page's check
// box; the question's Yes and No) never share a letter, and each of them has
// one.
TEST_F(CatalogueTest, MnemonicsAreMarkedAndDistinctWithinAPage) {
  // towlower follows the locale; in "C" it may leave letters beyond ASCII alone, and a capital and
  // its small letter would pass as different.
  LocaleScope utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  // Gives the marked letter in lower case, as Alt ignores case: "&Next >" gives 'n'. 0 means no
  // mark; an ampersand at the very end marks nothing.
  auto mark = [](const std::u16string& text) -> wchar_t {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == u'&' && text[i + 1] != u'&') return std::towlower(text[i + 1]);
    }
    return 0;
  };
  const std::vector<std::vector<const char*>> pages = {
      {"IDS_WIZARD_BACK", "IDS_WIZARD_NEXT", "IDS_WIZARD_DIRECTORY"},
      {"IDS_WIZARD_FINISH", "IDS_SUCCESS_OPENDESCR"},
      {"IDS_BUTTON_YES", "IDS_BUTTON_NO"},
  };
  for (const LanguageEntry& entry : Languages()) {
    SetCurrentLanguage(&entry);
    for (const auto& page : pages) {
      // A fresh set for each page: a letter may be used again on another page.
      std::set<wchar_t> letters;
      for (const char* key : page) {
        wchar_t letter = mark(GetMessage(key));
        EXPECT_NE(letter, 0) << entry.code << " " << key;
        EXPECT_TRUE(letters.insert(letter).second) << entry.code << " " << key;
      }
    }
  }
}

TEST_F(CatalogueTest, FindLanguageMatchesExactCodesInOrder) {
  struct Case {
    const char* code;
    const char* expectedCode;  // null: no match
  } cases[] = {
      {"en", "en"}, {"hu", "hu"}, {"es", "es"}, {"el", "el"}, {"tk", "tk"},
      {"EN", nullptr}, {"en_US", nullptr}, {"", nullptr}, {"e", nullptr}, {"pt", nullptr},
  };
  for (const Case& c : cases) {
    const LanguageEntry* entry = FindLanguage(c.code);
    if (c.expectedCode) {
      // Must end the test on null, since the next line reads through the entry.
      ASSERT_NE(entry, nullptr) << c.code;
      EXPECT_STREQ(entry->code, c.expectedCode);
    } else {
      EXPECT_EQ(entry, nullptr) << c.code;
    }
  }
  // The order of the list is fixed too, here by its last two entries.
  EXPECT_STREQ(Languages().back().code, "el");
  EXPECT_STREQ(Languages()[Languages().size() - 2].code, "tk");
}

TEST_F(CatalogueTest, LookupsFollowTheCurrentLanguage) {
  SetCurrentLanguage(FindLanguage("ar"));
  EXPECT_EQ(GetMessage("IDS_WIZARD_CANCEL"), u"Cancel");
  EXPECT_EQ(GetMessage("IDR_MAINFRAME"), GetMessage("IDS_TITLE_INSTALLER"));
  SetCurrentLanguage(FindLanguage("de"));
  std::u16string german = GetMessage("IDS_WIZARD_CANCEL");
  SetCurrentLanguage(FindLanguage("hu"));
  std::u16string hungarian = GetMessage("IDS_WIZARD_CANCEL");
  // Three different texts show that each switch took effect, not just the first.
  EXPECT_NE(german, u"Cancel");
  EXPECT_NE(hungarian, u"Cancel");
  EXPECT_NE(german, hungarian);
}

TEST_F(CatalogueTest, UnknownOrMiscasedKeysGiveEmptyText) {
  for (const LanguageEntry& entry : Languages()) {
    SetCurrentLanguage(&entry);
    // A failed lookup gives neither the key nor an English fallback.
    EXPECT_EQ(GetMessage("IDS_NO_SUCH_KEY"), u"") << entry.code;
    EXPECT_EQ(GetMessage("ids_wizard_back"), u"") << entry.code;
    EXPECT_EQ(GetMessage(""), u"") << entry.code;
  }
  // Null is an accepted choice: every lookup then behaves as for an unknown key.
  SetCurrentLanguage(nullptr);
  EXPECT_EQ(GetMessage("IDS_WIZARD_BACK"), u"");
}

}  // namespace
