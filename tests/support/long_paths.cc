/*
 * Builds overlong paths from repeated letters.
 */
#include "tests/support/long_paths.h"

std::string NameBeyondPathMax() {
  std::string name = "sub";
  // 3 + 13 * (1 + 230) = 3006 bytes.
  for (int i = 0; i < 13; ++i) name += "\\" + std::string(230, 'n');
  return name;
}

std::string DeepDirectory(const std::string& parent) {
  std::string path = parent;
  for (int i = 0; i < 5; ++i) path += "/" + std::string(250, static_cast<char>('a' + i));
  return path;
}
