/*
 * Copies the current locale's name before switching, since setlocale may overwrite that string.
 */
#include "tests/support/locale_scope.h"

#include <clocale>

LocaleScope::LocaleScope(const char* name) : saved_(setlocale(LC_ALL, nullptr)) {
  ok_ = setlocale(LC_ALL, name) != nullptr;
}

LocaleScope::~LocaleScope() { setlocale(LC_ALL, saved_.c_str()); }
