// Quoting for commands that tests run through /bin/sh.
#pragma once

#include <string>
#include <string_view>

// `text` as one word for /bin/sh: in single quotes, each ' written as '\''.
std::string ShellQuote(std::string_view text);
