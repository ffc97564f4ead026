// The language tables, one file each under base/lang/. Each holds the same
// keys as english.cc; only the texts differ.
#pragma once

#include <iterator>

#include "base/messages.h"

// Gives each language's text array a table object that other source files can name. A language
// file fills a constant array and then invokes the macro, which pairs that array with its length;
// the declarations below make the result reachable elsewhere. The second argument must be the
// array itself, since std::size does not accept a plain pointer, and its full size must be known
// at that point. The expansion has no closing semicolon, so the invocation supplies it.
#define DEFINE_MESSAGE_TABLE(name, texts) \
  extern const MessageTable name = {texts, std::size(texts)}

// These lines only declare: each table that is used needs exactly one definition in some source
// file, or linking fails. The name given to DEFINE_MESSAGE_TABLE must match the one here letter
// for letter. A misspelled name still compiles, because the macro then defines a new external
// object and leaves the declared one undefined. A new language therefore needs both its own line
// here and a matching definition.
extern const MessageTable kArmenianTable;
extern const MessageTable kAzerbaijaniTable;
extern const MessageTable kBulgarianTable;
extern const MessageTable kChineseTable;
extern const MessageTable kEnglishTable;
extern const MessageTable kFrenchTable;
extern const MessageTable kGeorgianTable;
extern const MessageTable kGermanTable;
extern const MessageTable kSpanishTable;
extern const MessageTable kHungarianTable;
extern const MessageTable kItalianTable;
extern const MessageTable kKazakhTable;
extern const MessageTable kLatvianTable;
extern const MessageTable kLithuanianTable;
extern const MessageTable kPolishTable;
extern const MessageTable kRomanianTable;
extern const MessageTable kRussianTable;
extern const MessageTable kTurkishTable;
extern const MessageTable kUkrainianTable;
extern const MessageTable kVietnameseTable;
extern const MessageTable kTurkmenTable;
extern const MessageTable kGreekTable;
