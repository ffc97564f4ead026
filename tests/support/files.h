// Whole-file and directory access for checking what code under test left on
// disk.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// The whole content of the file at `path`; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// Replaces the file at `path` with `bytes` and gives it `mode`, making missing
// parent directories first. Throws std::runtime_error on failure.
void WriteBytes(const std::string& path, std::string_view bytes, mode_t mode = 0644);

// The UTF-16LE bytes of `text`, without a byte-order mark.
std::string Utf16LeBytes(std::u16string_view text);

// Whether anything is at `path`; a link counts, even one that leads nowhere.
bool Exists(const std::string& path);
// Whether `path` itself (lstat) is a directory, or a symbolic link.
bool IsDir(const std::string& path);
bool IsLink(const std::string& path);

// The names in `directory` that begin with `prefix`, sorted, "." and ".."
// left out. Throws std::runtime_error when the directory cannot be read.
std::vector<std::string> ListDirectory(const std::string& directory, std::string_view prefix = {});
