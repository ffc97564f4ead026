// Paths a kit may name but no file system takes where the test puts them:
// the loader refuses a folder or file name over 255 bytes, so a name that
// cannot be created must be long in all rather than in one part.
#pragma once

#include <string>

// A name the kit may hold (folders of 230 bytes, 3006 bytes in all) that
// cannot be created below DeepDirectory: together they pass PATH_MAX. "\"
// separates its folders, as in a kit.
std::string NameBeyondPathMax();
// `parent` followed by five folders of 250 bytes (not made): over 1250 bytes.
std::string DeepDirectory(const std::string& parent);
