#include "launcher/template_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wordexp.h>

#include <cerrno>

#include "base/text.h"
#include "fs/file_layer.h"
#include "fs/file_ops.h"

namespace {

bool Exists(const std::u16string& path) {
  FileFinder finder;
  return finder.FindFirst(path);
}

// Drops later entries that name the same directory as an earlier one: equal
// under CompareNoCase once a missing final "/" is added for the comparison.
std::vector<std::u16string> RemoveRepeats(const std::vector<std::u16string>& list) {
  std::vector<std::u16string> kept;
  std::vector<std::u16string> keptForms;
  for (const std::u16string& entry : list) {
    std::u16string form = entry;
    if (!form.empty() && !EndsWithSeparator(form)) form += u'/';
    bool repeat = false;
    for (const std::u16string& earlier : keptForms) {
      if (CompareNoCase(earlier, form) == 0) {
        repeat = true;
        break;
      }
    }
    if (!repeat) {
      kept.push_back(entry);
      keptForms.push_back(std::move(form));
    }
  }
  return kept;
}

// The path up to, not including, its last separator; all of it when it has none.
std::u16string DirectoryOf(const std::u16string& path) {
  size_t cut = path.find_last_of(u"/\\");
  return cut == std::u16string::npos ? path : path.substr(0, cut);
}

}  // namespace

std::u16string HomeDirectory() {
  wordexp_t words;
  int result = wordexp("~", &words, WRDE_NOCMD);
  if (result == WRDE_NOSPACE) wordfree(&words);
  if (result != 0) return {};
  std::u16string home = words.we_wordc > 0 ? FromMultibyte(words.we_wordv[0]) : u"";
  wordfree(&words);
  return home;
}

std::u16string PlatformDataDirectory() { return HomeDirectory() + u"/" + u".tavikv8" + u"/"; }

std::u16string LauncherFilePath() {
  return HomeDirectory() + u"/" + u".Tavik/tavikestart" + u"/" + u"tavikestart.cfg";
}

std::u16string AlternateLauncherFilePath() {
  return HomeDirectory() + u"/" + u".Tavik/tavikestartt" + u"/" + u"tavikestart.cfg";
}

std::u16string PlatformLauncherFilePath() {
  return PlatformDataDirectory() + u"/" + u".Tavik/tavikestart" + u"/" + u"tavikestart.cfg";
}

std::u16string DefaultTemplateBase() {
  return PlatformDataDirectory() + u"Tavik" + u"/" + u"tavik" + u"v" + IntegerToText(8) + u"/";
}

std::u16string DefaultTemplateDirectory() { return DefaultTemplateBase() + u"tmplts" + u"/"; }

LauncherSettings LoadLauncherSettings(bool useAlternate) {
  LauncherSettings settings;
  settings.useAlternate = useAlternate;
  ReadConfigFile(useAlternate ? AlternateLauncherFilePath() : LauncherFilePath(),
                 &settings.primary);
  ReadConfigFile(useAlternate ? LauncherFilePath() : PlatformLauncherFilePath(),
                 &settings.secondary);
  return settings;
}

std::vector<std::u16string> ReadTemplateLocations(bool useAlternate) {
  LauncherSettings settings = LoadLauncherSettings(useAlternate);
  std::vector<std::u16string> locations;
  for (const ConfigFile* file : {&settings.primary, &settings.secondary}) {
    for (const std::u16string& value :
         file->FindValues(kTemplatesLocationKey).value_or(std::vector<std::u16string>())) {
      bool taken = false;
      for (const std::u16string& location : locations) {
        if (CompareNoCase(location, value) == 0) {
          taken = true;
          break;
        }
      }
      if (!taken) locations.push_back(value);
    }
  }
  for (std::u16string& location : locations) ReplaceAll(location, u"\\", u"/");
  return RemoveRepeats(locations);
}

bool IsDirectoryWritable(const std::u16string& directory) {
  if (directory.empty()) return false;
  std::u16string existing = directory;
  struct stat st;
  while (stat(ToMultibyte(existing).c_str(), &st) != 0) {
    // Only a missing directory may be made later; a file in the way, a name
    // too long or a denied search means it cannot.
    if (errno != ENOENT || existing == u"." || existing == u"/") return false;
    size_t end = existing.find_last_not_of(u'/');
    size_t cut = end == std::u16string::npos ? end : existing.find_last_of(u'/', end);
    if (cut == std::u16string::npos) {
      existing.assign(1, u'.');  // a relative path lies in the working directory
    } else {
      existing.resize(cut == 0 ? 1 : cut);
    }
  }
  if (!S_ISDIR(st.st_mode)) return false;
  const std::string path = ToMultibyte(existing);
  // An unnamed file: no name appears in the directory even for a moment, so
  // a killed start leaves nothing, and the directory's times stay as they were.
  const int probe = open(path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe >= 0) {
    close(probe);
    return true;
  }
  // A file system without unnamed files answers with one of these; there the
  // permission is asked instead, which still says no on a read-only mount.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  }
  return false;
}

bool WriteTemplateLocations(const std::vector<std::u16string>& locations, bool useAlternate) {
  LauncherSettings settings = LoadLauncherSettings(useAlternate);
  settings.primary.SetValues(kTemplatesLocationKey, RemoveRepeats(locations));
  std::u16string path = useAlternate ? AlternateLauncherFilePath() : LauncherFilePath();
  if (!Exists(path)) MakeDirectory(DirectoryOf(path));
  if (WriteConfigFile(path, settings.primary)) return true;
  // The directory may have gone or not been made; make it and try once more.
  MakeDirectory(DirectoryOf(path));
  return WriteConfigFile(path, settings.primary);
}

std::u16string CleanTemplateDirectory(std::u16string directory) {
  for (const char16_t* scheme : {u"http://", u"https://", u"ftp://"}) {
    if (directory.find(scheme) != std::u16string::npos) directory.clear();
  }
  size_t file = directory.find(u"file://");
  if (file != std::u16string::npos) directory.erase(file, 7);
  ReplaceAll(directory, u"\\", u"/");
  ReplaceAll(directory, u"\n", u"");
  ReplaceAll(directory, u"\r", u"");
  return directory;
}

void TemplateSettings::ProposeTemplateDirectory() {
  templateLocations.clear();
  locationsFromAlternate = false;
  alternateFileExists = Exists(AlternateLauncherFilePath());
  if (Exists(LauncherFilePath())) {
    templateLocations = ReadTemplateLocations(false);
  } else if (alternateFileExists) {
    templateLocations = ReadTemplateLocations(true);
    locationsFromAlternate = !templateLocations.empty();
  }
  templateDirectory.clear();
  for (const std::u16string& location : templateLocations) {
    if (IsDirectoryWritable(location)) {
      templateDirectory = location;
      break;
    }
  }
  if (templateDirectory.empty()) templateDirectory = DefaultTemplateDirectory();
  templateDirectory = CleanTemplateDirectory(templateDirectory);
}

bool TemplateSettings::RecordTemplateDirectory(const std::u16string& usedDirectory) {
  std::u16string directory = usedDirectory;
  if (EndsWithSeparator(directory)) directory.pop_back();
  templateLocations.insert(templateLocations.begin(), directory);
  unwrittenFile.clear();
  if (!locationsFromAlternate && !WriteTemplateLocations(templateLocations, false)) {
    unwrittenFile = LauncherFilePath();
    return false;
  }
  if (alternateFileExists && !WriteTemplateLocations(templateLocations, true)) {
    unwrittenFile = AlternateLauncherFilePath();
    return false;
  }
  return true;
}
