/*
 * Quotes text for the shell: it's becomes 'it'\''s'.
 */
#include "tests/support/shell_quote.h"

std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
