// Showing what a kit holds.
#pragma once

#include <string>

// Loads `kitPath` as the installer does and prints its descriptions and
// entries. A kit that does not load gives one line on standard error and 1.
int List(const std::string& kitPath);
