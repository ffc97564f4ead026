/*
 * Selects one language table and answers text lookups from it by key. A language code goes through
 * FindLanguage to an entry, SetCurrentLanguage stores that entry, and GetMessage then scans the
 * entry's table and decodes the match to UTF-16. The two halves share only the g_current pointer,
 * which is read and written without synchronisation, so the language has to be settled before
 * other threads look texts up. Entries and key names live in static arrays, so the pointers and
 * spans handed out stay valid, while each message is returned as a string the caller owns.
 */
#include "base/messages.h"

#include <cstring>
#include <iterator>

#include "base/lang/tables.h"
#include "base/text.h"

namespace {

// GetMessage does not consult this list; it searches the language table alone. A name added here
// therefore gives no text until the tables carry a pair with the same spelling.
const char* const kKeys[] = {
    "IDS_WIZARD_BACK",
    "IDS_WIZARD_NEXT",
    "IDS_WIZARD_FINISH",
    "IDS_WIZARD_CANCEL",
    "IDS_ACCEPT_CANCEL",
    "IDS_ACCEPT_STOP",
    "IDS_TITLE_INSTALLER",
    "IDS_PREPARECOPY",
    "IDS_INSTALL_ERROR",
    "IDS_ERROR_NOSOURCE",
    "IDS_ERROR_NOTARGET",
    "IDS_ERROR_NOSPACE",
    "IDS_CHOOSEDIR_FOLDER",
    "IDS_CHOOSEDIR_TITLE",
    "IDR_MAINFRAME",
    "IDS_SETUP_EMPTYTARGET",
    "IDS_INSTALL_FINISH",
    "IDS_ERROR_DAMAGEDSOURCE",
    "IDS_DEFPRODUCT",
    "IDS_DEFPROVIDER",
    "IDS_SUCCESS_FINISH",
    "IDS_SUCCESS_OPENDESCR",
    "IDS_PROGRESS_START",
    "IDS_ERROR_FINISH",
    "IDS_CANCEL_FINISH",
    "IDS_BROWSE_SELDIR",
    "IDS_BROWSE_OK",
    "IDS_BROWSE_CANCEL",
    "IDS_WELCOME_TITLE",
    "IDS_SETUP_EXISTEDTARGET",
    "IDS_DESTINATION_PROMPT",
    "IDS_TEMPLATE_CATALOG",
    "IDS_INSTALL_ROLLBACK",
    "IDS_ERROR_NAMECHARSET",
    "IDS_ERROR_KITCHECKSUM",
    "IDS_CONSOLE_NODISPLAY",
    "IDS_CONSOLE_USAGE",
    "IDS_CONSOLE_ACCEPT",
    "IDS_CONSOLE_YESNO",
    "IDS_CONSOLE_DESCRIPTION",
    "IDS_INSTALL_KEPTBACKUP",
    "IDS_INSTALL_NOTAFILE",
    "IDS_INSTALL_BUSY",
    "IDS_ERROR_TEMPWRITE",
    "IDS_RECOVERY_DONE",
    "IDS_RECOVERY_UNREADABLE",
    "IDS_RECOVERY_RUNNING",
    "IDS_BUTTON_YES",
    "IDS_BUTTON_NO",
    "IDS_BUTTON_OK",
    "IDS_WELCOME_PATTERN",
    "IDS_WIZARD_DIRECTORY",
    "IDS_TEMPLATES_UPTODATE",
    "IDS_DRYRUN_SUMMARY",
    "IDS_DRYRUN_WOULDFAIL",
    "IDS_DRYRUN_NOFOLDER",
    "IDS_DRYRUN_NOPERMISSION",
    "IDS_CONSOLE_USAGE_SCRIPTS",
    "IDS_UNDO_INCOMPLETE",
    "IDS_UNDO_LEFT",
    "IDS_CONSOLE_UNKNOWNOPTION",
    "IDS_CONSOLE_NOTERMINAL",
    "IDS_LAUNCHER_UNWRITTEN",
    "IDS_TEMP_SPACE",
    "IDS_FAILURE_CANNOTCREATE",
    "IDS_FAILURE_NOPERMISSION",
    "IDS_FAILURE_NOSPACE",
    "IDS_FAILURE_FILEFORFOLDER",
    "IDS_FAILURE_DISKERROR",
    "IDS_CHECKSUM_DIRECTORY",
    "IDS_CHECKSUM_SPECIAL",
    "IDS_CHECKSUM_UNREADABLE",
    "IDS_CHECKSUM_BROKENLINK",
    "IDS_CHECKSUM_EMPTY",
    "IDS_CHECKSUM_NOTSUM",
    "IDS_SIGNATURE_BAD",
    "IDS_SIGNATURE_UNTRUSTED",
    "IDS_SIGNATURE_MISSING",
    "IDS_SIGNATURE_NOKEYS",
    "IDS_SIGNATURE_NOTFILE",
    "IDS_SIGNATURE_DAMAGED",
    "IDS_TRUSTEDKEY_BAD",
    "IDS_WELCOME_SIGNED",
    "IDS_CONSOLE_USAGE_SIGNATURE",
    "IDS_SETUP_TILDE",
    "IDS_CONSOLE_REPORTUNWRITTEN",
    "IDS_ICON_ERROR",
    "IDS_ICON_QUESTION",
};

// Search order. "ar" selects the English texts; Greek ("el") comes last so
// that it shadows no other code.
const LanguageEntry kLanguages[] = {
    {"hy", &kArmenianTable},  {"az", &kAzerbaijaniTable}, {"bg", &kBulgarianTable},
    {"zh", &kChineseTable},   {"en", &kEnglishTable},     {"fr", &kFrenchTable},
    {"ka", &kGeorgianTable},  {"de", &kGermanTable},      {"es", &kSpanishTable},
    {"hu", &kHungarianTable}, {"it", &kItalianTable},     {"kk", &kKazakhTable},
    {"lv", &kLatvianTable},   {"lt", &kLithuanianTable},  {"pl", &kPolishTable},
    {"ro", &kRomanianTable},  {"ru", &kRussianTable},     {"tr", &kTurkishTable},
    {"uk", &kUkrainianTable}, {"vi", &kVietnameseTable},  {"ar", &kEnglishTable},
    {"tk", &kTurkmenTable},   {"el", &kGreekTable},
};

// The index is positional: hy, az, bg and zh take 0 to 3, which puts "en" at 4. Inserting or
// moving an entry ahead of it silently changes the default language unless this number is
// adjusted. The initialiser is a constant address, so lookups work even from constructors of
// static objects.
const LanguageEntry* g_current = &kLanguages[4];  // "en"

}  // namespace

// The span takes its length from the array, so a new key is counted without further edits.
std::span<const char* const> MessageKeys() { return kKeys; }

// English appears twice, under "en" and "ar", so code that walks the entries to visit tables meets
// kEnglishTable two times.
std::span<const LanguageEntry> Languages() { return kLanguages; }

// Nothing is normalised: "de" is found, but "DE" and "de_DE" give null, so a caller holding a
// locale name must first reduce it to the bare lower-case code.
const LanguageEntry* FindLanguage(std::string_view code) {
  // Iterating by reference matters, because the address of the element is returned; a copy would
  // be gone once the function ends.
  for (const LanguageEntry& entry : kLanguages) {
    if (code == entry.code) return &entry;
  }
  // Null passed on to SetCurrentLanguage does not bring English back; it makes lookups return
  // empty strings. A caller that wants to keep the current language has to test for null first.
  return nullptr;
}

// Only the pointer is kept, so the entry and its table must outlive later lookups; entries from
// FindLanguage or Languages do.
void SetCurrentLanguage(const LanguageEntry* entry) { g_current = entry; }

// Each call is a linear scan followed by a fresh decode, with no cache, so the cost grows with the
// position of the key in the table.
std::u16string GetMessage(std::string_view key) {
  // Guards the dereference below after SetCurrentLanguage(nullptr). The table pointer inside the
  // entry is not tested, so an entry must carry a valid one.
  if (!g_current) return {};
  const MessageTable& table = *g_current->table;
  for (size_t i = 0; i < table.count; ++i) {
    // Placeholders and "&" markers come back untouched; filling or stripping them is left to the
    // caller.
    if (key == table.texts[i].key) return Utf8ToUtf16(table.texts[i].text);
  }
  // A caller cannot tell an absent key from a text that is itself empty.
  return {};
}
