#include "launcher/config_file.h"

#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>

#include "base/text.h"
#include "kit/file_layer.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// How a file's text is stored; a rewrite keeps the form it found.
enum class TextForm { kLocale, kUtf8Marked, kUtf16Le };

TextForm FormOf(std::string_view head) {
  if (head.starts_with(kUtf8Mark)) return TextForm::kUtf8Marked;
  if (head.starts_with(kUtf16LeMark)) return TextForm::kUtf16Le;
  return TextForm::kLocale;
}

// Makes the calling thread convert as UTF-8 whatever the process locale is,
// so that a UTF-8 file keeps the surrogate escape of invalid bytes.
class Utf8Conversions {
 public:
  Utf8Conversions() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (utf8_) previous_ = uselocale(utf8_);
  }
  ~Utf8Conversions() {
    if (utf8_) {
      uselocale(previous_);
      freelocale(utf8_);
    }
  }
  Utf8Conversions(const Utf8Conversions&) = delete;
  Utf8Conversions& operator=(const Utf8Conversions&) = delete;

  std::u16string Decode(std::string_view bytes) const {
    return utf8_ ? FromMultibyte(bytes) : Utf8ToUtf16(bytes);
  }
  std::string Encode(std::u16string_view text) const {
    return utf8_ ? ToMultibyte(text) : Utf16ToUtf8(text);
  }

 private:
  locale_t utf8_;
  locale_t previous_ = LC_GLOBAL_LOCALE;
};

std::u16string DecodeText(std::string_view bytes) {
  switch (FormOf(bytes)) {
    case TextForm::kUtf8Marked:
      return Utf8Conversions().Decode(bytes.substr(kUtf8Mark.size()));
    case TextForm::kUtf16Le: {
      std::u16string text;
      // A final odd byte is not a whole unit and is dropped.
      for (size_t i = kUtf16LeMark.size(); i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
      }
      return text;
    }
    case TextForm::kLocale:
      break;
  }
  return FromMultibyte(bytes);
}

std::string EncodeText(const ConfigFile& file, TextForm form) {
  std::string out;
  std::optional<Utf8Conversions> utf8;
  if (form == TextForm::kUtf8Marked) {
    out = kUtf8Mark;
    utf8.emplace();
  } else if (form == TextForm::kUtf16Le) {
    out = kUtf16LeMark;
  }
  auto put = [&](std::u16string_view text) {
    if (form != TextForm::kUtf16Le) {
      out += utf8 ? utf8->Encode(text) : ToMultibyte(text);
      return;
    }
    for (char16_t unit : text) {
      out.push_back(static_cast<char>(unit & 0xFF));
      out.push_back(static_cast<char>(unit >> 8));
    }
  };
  for (const ConfigRecord& record : file.records()) {
    for (const std::u16string& value : record.values) {
      put(record.key);
      put(u"=");
      put(value);
      put(u"\n");
    }
  }
  return out;
}

// Follows symbolic links to the path that a write through `path` reaches;
// that path need not exist. False for a loop of links.
bool ResolveLinks(std::string path, std::string* resolved) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *resolved = path;
      return true;
    }
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n < 0 || n == sizeof target) return false;
    std::string link(target, n);
    if (link.starts_with('/')) {
      path = link;
    } else {
      size_t slash = path.rfind('/');
      path = slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
  }
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The bits a file created by a plain open would get.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ConfigRecord* ConfigFile::Find(const std::u16string& key) {
  for (ConfigRecord& record : records_) {
    if (CompareNoCase(record.key, key) == 0) return &record;
  }
  return nullptr;
}

bool ConfigFile::AddValue(const std::u16string& key, const std::u16string& value) {
  ConfigRecord* record = Find(key);
  if (!record) {
    records_.push_back({key, {value}});
    return true;
  }
  for (const std::u16string& existing : record->values) {
    if (CompareNoCase(existing, value) == 0) return false;
  }
  record->values.push_back(value);
  return true;
}

std::optional<std::vector<std::u16string>> ConfigFile::FindValues(const std::u16string& key) const {
  for (const ConfigRecord& record : records_) {
    if (CompareNoCase(record.key, key) == 0) return record.values;
  }
  return std::nullopt;
}

void ConfigFile::SetValues(const std::u16string& key, const std::vector<std::u16string>& values) {
  if (ConfigRecord* record = Find(key)) {
    record->values = values;
  } else {
    records_.push_back({key, values});
  }
}

void ReadConfigFile(const std::u16string& path, ConfigFile* file) {
  std::ifstream in(ToMultibyte(path), std::ios::binary);
  if (!in) return;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u16string text = DecodeText(bytes);

  std::u16string key, value;
  bool inValue = false;
  auto endLine = [&] {
    if (!key.empty() || !value.empty()) file->AddValue(key, value);
    key.clear();
    value.clear();
    inValue = false;
  };
  for (char16_t unit : text) {
    if (unit == u'\n') {
      endLine();
    } else if (inValue) {
      value.push_back(unit);
    } else if (unit == u'=') {
      inValue = true;
    } else {
      key.push_back(unit);
    }
  }
  endLine();
}

bool WriteConfigFile(const std::u16string& path, const ConfigFile& file) {
  std::string target;
  if (!ResolveLinks(ToMultibyte(path), &target)) return false;

  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  TextForm form = TextForm::kLocale;
  if (exists) {
    std::ifstream in(target, std::ios::binary);
    char head[3] = {};
    in.read(head, sizeof head);
    form = FormOf(std::string_view(head, static_cast<size_t>(in.gcount())));
  }
  std::string bytes = EncodeText(file, form);

  // The temporary file must lie on the same file system for the rename.
  size_t slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::u16string temp;
  if (CreateTempFile(FromMultibyte(directory), FromMultibyte(name + "."), &temp) != 0) {
    return false;
  }
  std::string tempPath = ToMultibyte(temp);
  bool ok = false;
  int fd = open(tempPath.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ok = WriteAll(fd, bytes);
    if (ok && exists && (old.st_uid != geteuid() || old.st_gid != getegid())) {
      // Keep the owner when a privileged run rewrites another user's file;
      // best effort, as the contents matter more than who owns them.
      [[maybe_unused]] int ignored = fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && fchmod(fd, exists ? old.st_mode & 07777 : NewFileMode()) == 0;
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
  }
  if (ok) ok = rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return false;
  }
  // Make the rename itself durable; the new file is in place either way.
  int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}
