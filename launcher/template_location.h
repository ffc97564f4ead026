// Where the launcher's configuration files lie, which template directory they
// propose, and how the directory used is written back to them.
#pragma once

#include <string>
#include <vector>

#include "launcher/config_file.h"

// The only key read or written in the launcher's files.
inline constexpr char16_t kTemplatesLocationKey[] = u"ConfigurationTemplatesLocation";

// "~" expanded without running any command; empty text when that fails, so
// that every path below then starts with "/".
std::u16string HomeDirectory();
// Home + "/.tavikv8/".
std::u16string PlatformDataDirectory();
// Home + "/.Tavik/tavikestart/tavikestart.cfg".
std::u16string LauncherFilePath();
// Home + "/.Tavik/tavikestartt/tavikestart.cfg" (a directory of its own).
std::u16string AlternateLauncherFilePath();
// PlatformDataDirectory() + "/.Tavik/tavikestart/tavikestart.cfg" (the "//" stays).
std::u16string PlatformLauncherFilePath();
// PlatformDataDirectory() + "Tavik/tavikv8/".
std::u16string DefaultTemplateBase();
// DefaultTemplateBase() + "tmplts/": proposed when nothing usable is configured.
std::u16string DefaultTemplateDirectory();

// The launcher files of one variant. Only `primary` is ever written: the
// launcher file, or the alternate file when `useAlternate`. `secondary` is the
// platform's launcher file, or the launcher file when `useAlternate`.
struct LauncherSettings {
  bool useAlternate = false;
  ConfigFile primary;
  ConfigFile secondary;
};

// Reads both files of the variant; a missing or unreadable one stays empty.
LauncherSettings LoadLauncherSettings(bool useAlternate);

// The variant's template directories, primary file first, with "\" turned
// into "/" and repeats removed (case and one final "/" disregarded; the first
// spelling stays).
std::vector<std::u16string> ReadTemplateLocations(bool useAlternate);

// Whether a file can be created in `directory`, asked with an unnamed file
// (O_TMPFILE) that leaves no name and no change to the directory behind; where
// the file system has none, with the effective user's write and search
// permission. For a missing directory its nearest existing ancestor is probed.
// False for empty text, and on a read-only file system.
bool IsDirectoryWritable(const std::u16string& directory);

// Makes `locations`, less repeats, the template locations of the variant's
// primary file and rewrites it, making its directory first; on failure makes
// the directory again and retries once. False when the retry fails too.
bool WriteTemplateLocations(const std::vector<std::u16string>& locations, bool useAlternate);

// Empties a directory holding "http://", "https://" or "ftp://", drops the
// first "file://", turns "\" into "/" and removes line feeds and returns.
std::u16string CleanTemplateDirectory(std::u16string directory);

// What the installer knows about template directories during one run.
struct TemplateSettings {
  std::vector<std::u16string> templateLocations;
  std::u16string templateDirectory;
  bool alternateFileExists = false;
  // The launcher file was absent and the locations came from the alternate.
  bool locationsFromAlternate = false;

  // Gathers the locations and proposes the first writable one, else the
  // default; the result is cleaned and may be empty. Writes no file.
  void ProposeTemplateDirectory();

  // After a successful installation: puts `usedDirectory`, less one final
  // separator, first in the locations and writes them to the launcher file
  // (unless they came from the alternate) and then to the alternate file when
  // it existed. A failed first write skips the second. False on a failure,
  // with the file that could not be written in `unwrittenFile`.
  bool RecordTemplateDirectory(const std::u16string& usedDirectory);
  std::u16string unwrittenFile;
};
