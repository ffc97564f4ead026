// What the installer finds in, and leaves of, a launcher file of every odd
// content and kind: the proposal read from it, and its bytes after the
// write-back of a successful installation.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "launcher/template_location.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmpfs_mount.h"

namespace {

std::u16string U16(const std::string& text) { return FromMultibyte(text); }

// UTF-16 bytes of UTF-8 text in either byte order, with or without the mark.
std::string Utf16(const std::string& utf8, bool bigEndian, bool mark) {
  std::u16string units = (mark ? u"\xFEFF" : u"") + Utf8ToUtf16(utf8);
  std::string out;
  for (char16_t unit : units) {
    char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
    out.push_back(bigEndian ? hi : lo);
    out.push_back(bigEndian ? lo : hi);
  }
  return out;
}

// Everything a write could change about what is at `path`: its kind, bits,
// inode, and its bytes or link target.
std::string Snapshot(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  std::string shot = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " ";
  // A huge sparse file is told by its size and time, not read.
  if (S_ISREG(st.st_mode) && st.st_size > (1 << 20)) {
    shot += std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec);
  } else if (S_ISREG(st.st_mode)) {
    shot += ReadBytes(path);
  }
  if (S_ISLNK(st.st_mode)) shot += std::filesystem::read_symlink(path).string();
  if (S_ISDIR(st.st_mode)) {
    for (const std::string& name : ListDirectory(path)) shot += name + "/";
  }
  return shot;
}

class LauncherFileKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    root_ = dir_.path();
    home_ = root_ + "/home";
    templates_ = root_ + "/templates";
    used_ = root_ + "/used";
    std::filesystem::create_directories(root_ + "/tmp");
    std::filesystem::create_directories(templates_);
    launcher_ = home_ + "/.Tavik/tavikestart/tavikestart.cfg";
    std::filesystem::create_directories(home_ + "/.Tavik/tavikestart");
  }
  void TearDown() override {
    if (!bound_.empty()) umount2(bound_.c_str(), MNT_DETACH);
    // Lets the scratch directory go after the non-root read-only case.
    chmod((home_ + "/.Tavik/tavikestart").c_str(), 0755);
  }

  // Puts the launcher file's directory out of reach for new files while the
  // file itself stays writable. Root passes the permission bits, so there the
  // directory becomes a read-only tmpfs with the file bound onto it from a
  // writable place. False, with `why`, where that cannot be done.
  bool ReadOnlyDirectoryWithWritableFile(const std::string& content, std::string* why) {
    std::string directory = home_ + "/.Tavik/tavikestart";
    if (geteuid() != 0) {
      WriteBytes(launcher_, content);
      return chmod(directory.c_str(), 0555) == 0;
    }
    readOnly_.emplace(directory, "size=64k");
    if (!readOnly_->mounted()) {
      *why = readOnly_->error();
      return false;
    }
    std::string storage = root_ + "/storage.cfg";
    WriteBytes(storage, content);
    WriteBytes(launcher_, "");  // the point to bind the file onto
    if (mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0 ||
        mount(storage.c_str(), launcher_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      *why = std::string("cannot remount or bind: ") + strerror(errno);
      return false;
    }
    bound_ = launcher_;
    return true;
  }

  TempDir dir_;
  std::string root_, home_, templates_, used_, launcher_, bound_;
  std::optional<TmpfsMount> readOnly_;
};

TEST_F(LauncherFileKindsTest, ProposalAndWriteBackForEveryKindOfFile) {
  const std::string T = templates_, U = used_;
  const std::string key = "ConfigurationTemplatesLocation=";
  // The launcher's own keys around the one the installer writes.
  const std::string lines = "DefaultVersion=8.3\n" + key + T + "\nCommonCfgLocation=/etc/y\n";
  const std::string written =
      "DefaultVersion=8.3\n" + key + U + "\n" + key + T + "\nCommonCfgLocation=/etc/y\n";
  struct Row {
    const char* what;
    const char* locale;
    std::function<bool(std::string* why)> make;  // false: skip the row
    std::string proposal;
    std::optional<std::string> after;  // the launcher file's bytes; nullopt: untouched
    std::string otherName = {};        // a second name that must show `after` too
  };
  auto file = [this](std::string bytes, mode_t mode = 0644) {
    return [this, bytes, mode](std::string*) {
      WriteBytes(launcher_, bytes, mode);
      return true;
    };
  };
  const std::string defaultDirectory = home_ + "/.tavikv8/Tavik/tavikv8/tmplts/";
  const Row rows[] = {
      {"plain lines", "C.UTF-8", file(lines), T, written},
      // Decoding once stopped at the zero and the rewrite kept two keys. The
      // zero is content of its line; such a file is never written.
      {"a zero byte inside", "C.UTF-8",
       file("DefaultVersion=8.3\nCommonInfoBases=/srv/bases" + std::string(1, '\0') +
            "junk\nInstalledLocation=/opt/x\n" + key + T + "\nCommonCfgLocation=/etc/y\n"),
       T, std::nullopt},
      {"UTF-16LE with a mark", "C.UTF-8", file(Utf16(lines + "Ключ=значение\n", false, true)), T,
       Utf16(written + "Ключ=значение\n", false, true)},
      {"UTF-16LE without a mark", "C.UTF-8", file(Utf16(lines, false, false)), T,
       Utf16(written, false, false)},
      {"UTF-16BE with a mark", "C.UTF-8", file(Utf16(lines, true, true)), T,
       Utf16(written, true, true)},
      {"UTF-16 with an odd last byte", "C.UTF-8", file(Utf16(lines, false, true) + "x"), T,
       std::nullopt},
      // Once both keys became "????" and one swallowed the other.
      {"UTF-16 with Cyrillic keys in the C locale", "C",
       file(Utf16("Ключ=1\nЗнак=2\n" + key + T + "\n", false, true)), T,
       Utf16("Ключ=1\nЗнак=2\n" + key + U + "\n" + key + T + "\n", false, true)},
      {"UTF-8 without a mark in the C locale", "C", file(lines + "Путь=/шаблоны\n"), T,
       written + "Путь=/шаблоны\n"},
      {"invalid UTF-8", "C.UTF-8", file("Bases=\xFF\xC3(\n" + lines + "\xE9=\xE2\x82\n"), T,
       "Bases=\xFF\xC3(\n" + written + "\xE9=\xE2\x82\n"},
      {"CRLF line ends", "C.UTF-8",
       file("DefaultVersion=8.3\r\n" + key + T + "\r\nCommonCfgLocation=/etc/y\r\n"), T,
       "DefaultVersion=8.3\r\n" + key + U + "\n" + key + T + "\r\nCommonCfgLocation=/etc/y\r\n"},
      // Once an uncaught exception before any window.
      {"a directory", "C.UTF-8",
       [this](std::string*) {
         std::filesystem::create_directories(launcher_ + "/inside");
         return true;
       },
       defaultDirectory, std::nullopt},
      {"a FIFO", "C.UTF-8", [this](std::string*) { return mkfifo(launcher_.c_str(), 0644) == 0; },
       defaultDirectory, std::nullopt},
      // Not taken for a launcher file: reading it would hold the start.
      {"a sparse file of 2 GiB", "C.UTF-8",
       [this](std::string*) {
         WriteBytes(launcher_, "ConfigurationTemplatesLocation=/t\n");
         return truncate(launcher_.c_str(), off_t{2} << 30) == 0;
       },
       defaultDirectory, std::nullopt},
      {"no read permission", "C.UTF-8",
       [&](std::string* why) {
         *why = "root reads any file";
         WriteBytes(launcher_, lines, 0200);
         return geteuid() != 0;
       },
       defaultDirectory, std::nullopt},
      // No write bit for anyone: left alone, by root too.
      {"mode 0444", "C.UTF-8", file(lines, 0444), T, std::nullopt},
      {"a hard link", "C.UTF-8",
       [&](std::string*) {
         WriteBytes(launcher_, lines);
         return link(launcher_.c_str(), (root_ + "/hard-link.cfg").c_str()) == 0;
       },
       T, written, root_ + "/hard-link.cfg"},
      {"a symbolic link", "C.UTF-8",
       [&](std::string*) {
         WriteBytes(root_ + "/real.cfg", lines);
         return symlink((root_ + "/real.cfg").c_str(), launcher_.c_str()) == 0;
       },
       T, written, root_ + "/real.cfg"},
      {"a writable file in a read-only directory", "C.UTF-8",
       [&](std::string* why) { return ReadOnlyDirectoryWithWritableFile(lines, why); }, T, written},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    bound_.clear();
    readOnly_.reset();
    std::filesystem::remove_all(root_);
    SetUp();
    LocaleScope locale(row.locale);
    ASSERT_TRUE(locale.ok());
    EnvScope home("HOME", home_);
    EnvScope tmpdir("TMPDIR", root_ + "/tmp");

    std::string why;
    if (!row.make(&why)) {
      // Not in gtest's skip form, which would mark the whole table skipped.
      std::cout << "row skipped: " << row.what << ": " << why << "\n";
      continue;
    }
    std::string before = Snapshot(launcher_);

    TemplateSettings settings;
    settings.ProposeTemplateDirectory();
    EXPECT_EQ(ToMultibyte(settings.templateDirectory), row.proposal);
    EXPECT_EQ(Snapshot(launcher_), before);  // reading changes nothing

    EXPECT_EQ(settings.RecordTemplateDirectory(U16(U + "/")), row.after.has_value());
    if (row.after) {
      EXPECT_EQ(ReadBytes(launcher_), *row.after);
      if (!row.otherName.empty()) {
        EXPECT_EQ(ReadBytes(row.otherName), *row.after);
      }
    } else {
      EXPECT_EQ(Snapshot(launcher_), before);
    }
    // No temporary file is left beside it.
    struct stat st;
    if (lstat(launcher_.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
      EXPECT_EQ(ListDirectory(home_ + "/.Tavik/tavikestart"),
                std::vector<std::string>{"tavikestart.cfg"});
    }
  }
}

}  // namespace
