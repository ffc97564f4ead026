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
// (the description table form when `descriptions` is not empty). Same tree,
// same bytes. Returns the exit status; reasons go to standard error.
int Pack(const std::string& sourceDir, const std::string& kitPath,
         const std::vector<PackDescription>& descriptions);
