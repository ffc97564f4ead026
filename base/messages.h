// The message catalogue: one table of texts per interface language.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// One text of a language table: an ASCII key and its UTF-8 text.
struct MessageText {
  const char* key;
  const char* text;
};

struct MessageTable {
  const MessageText* texts;
  size_t count;
};

// A language code (two lower-case ASCII letters) and the table it selects.
struct LanguageEntry {
  const char* code;
  const MessageTable* table;
};

// The keys every table holds, in catalogue order: those the catalogue
// began with, then those added since.
std::span<const char* const> MessageKeys();

// Every language entry, in search order.
std::span<const LanguageEntry> Languages();

// The first entry whose code equals `code` exactly (same length, same bytes),
// or null.
const LanguageEntry* FindLanguage(std::string_view code);

// Makes `entry` current. Called once at start-up, before any other thread
// exists; lookups take no lock.
void SetCurrentLanguage(const LanguageEntry* entry);

// The current language's text for `key` (compared byte for byte), decoded
// from UTF-8. Empty when the key is absent; there is no fallback language.
// English until SetCurrentLanguage is called.
std::u16string GetMessage(std::string_view key);
