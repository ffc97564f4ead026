// Where the distribution kit file is looked for.
#pragma once

#include <string>

// The kit's file name, beside the executable or in the current directory.
inline constexpr char kKitFileName[] = "tavikv8.efd";

// The directory of the running executable (or the current directory when
// `useCurrentDirectory`) followed by "/tavikv8.efd", in UTF-16. Empty when
// that directory cannot be determined. Does not check that the file exists.
std::u16string LocateKit(bool useCurrentDirectory);

// The kit that --kit names: `given` itself, or the kit file inside it when it
// is a directory (links followed), made absolute against the current
// directory; empty for an empty `given`. Does not check that the file exists.
std::u16string LocateGivenKit(const std::u16string& given);
