// The one progress line of the console front end on a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The line for `percentage` (clamped to 0..100), `elapsedSeconds` and `text`
// (the current file or a status), in the locale's multibyte encoding, at
// most `width` - 1 columns wide so that the cursor never wraps: a bar of 20
// cells (10 when narrow, none when very narrow), the percentage, the elapsed
// time as m:ss (h:mm:ss from one hour on) and `text`, whose beginning gives way
// to "..." when it is too long (left out when fewer than eight columns
// remain). Below 12 columns only the percentage.
std::string FormatProgressLine(int width, int32_t percentage, std::u16string_view text,
                               int64_t elapsedSeconds);

// The columns `text` takes on a terminal in the current locale (wide
// characters count two; what the locale cannot tell counts one).
int TextColumns(std::u16string_view text);
