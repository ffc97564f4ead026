// Writing a kit from a directory tree.
#pragma once

#include <string>
#include <vector>

// One description of the kit, as given on the command line.
struct PackDescription {
  std::string language;
  std::string product;
  std::string vendor;
  std::string documentPath;
};

// Packs every regular file under `sourceDir` into a new kit at `kitPath`
// (the description table form when `descriptions` is not empty) at deflate
// `level` (1 to 9) on `threads` threads (0: as many as there are processors
// to run on), and writes "`kitPath`.sha256" beside it in the form of
// sha256sum. Same tree and level, same bytes, whatever the threads. Shows progress on standard
// error when that is a terminal, and ends with one summary line with the
// compression ratio on standard output. Returns the exit status; reasons go
// to standard error.
int Pack(const std::string& sourceDir, const std::string& kitPath,
         const std::vector<PackDescription>& descriptions, int level = 9, unsigned threads = 0);
