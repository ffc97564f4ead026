// Showing and checking what a kit holds.
#pragma once

#include <cstdint>
#include <string>

// Loads `kitPath` as the installer does and prints its descriptions and
// entry names; `longForm` adds each entry's size and time. A kit that does
// not load gives one line on standard error and 1.
int List(const std::string& kitPath, bool longForm);
// Loads `kitPath` as the installer does (inflating it whole, checking the
// checksum file when there is one) and prints one summary line: 0, or 1
// after one line on standard error. With `publicKeyPath`, the kit must be
// signed with that key.
int Verify(const std::string& kitPath, const std::string& publicKeyPath = {});
// "3.25:1": how many times `packed` goes into `unpacked`.
std::string Ratio(uint64_t unpacked, uint64_t packed);
