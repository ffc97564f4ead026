#include "tools/kittool/pack.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/text.h"
#include "fs/atomic_file.h"
#include "fs/file_layer.h"
#include "kit/container_format.h"
#include "kit/deflate_writer.h"
#include "kit/kit_checksum.h"
#include "tools/kittool/list.h"

namespace {

constexpr size_t kChunk = 65536;

struct SourceFile {
  std::string relative;  // "/"-separated, as found on disk
  std::u16string name;   // as stored: "\"-separated
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970
};

bool g_complained = false;
bool g_progressOnLine = false;  // a progress line waits for its end

void Complain(const std::string& message) {
  if (g_progressOnLine) std::fputc('\n', stderr);
  g_progressOnLine = false;
  // Names in the message come from the tree and may hold escape sequences.
  std::fprintf(stderr, "kittool: %s\n",
               ToMultibyte(EscapeForTerminal(FromMultibyte(message))).c_str());
  g_complained = true;
}

// What the walk gathers, and the files it must leave out.
struct Tree {
  // The kit being written and its checksum file, by device and inode: a kit
  // packed into its own tree must not carry the kit it replaces.
  std::vector<std::pair<dev_t, ino_t>> leaveOut;
  std::vector<SourceFile> files;
  // Relative names of directories without a file anywhere below them, the
  // outermost of each such branch only; a kit holds files, not directories.
  std::vector<std::string> emptyDirectories;
};

// Collects the regular files under root/relative, refusing anything that is
// neither a regular file nor a directory: a link would put whatever it
// points to into the kit.
bool Walk(const std::string& root, const std::string& relative, Tree* tree) {
  std::vector<SourceFile>* files = &tree->files;
  const size_t filesBefore = files->size();
  const std::string directory = relative.empty() ? root : root + "/" + relative;
  DIR* stream = opendir(directory.c_str());
  if (stream == nullptr) {
    Complain(directory + ": " + std::strerror(errno));
    return false;
  }
  std::vector<std::string> names;
  errno = 0;
  while (dirent* entry = readdir(stream)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.push_back(entry->d_name);
    }
  }
  const int readError = errno;
  closedir(stream);
  if (readError != 0) {
    Complain(directory + ": " + std::strerror(readError));
    return false;
  }

  for (const std::string& name : names) {
    const std::string path = relative.empty() ? name : relative + "/" + name;
    const std::string full = root + "/" + path;
    struct stat status;
    if (lstat(full.c_str(), &status) != 0) {
      Complain(full + ": " + std::strerror(errno));
      return false;
    }
    const std::pair<dev_t, ino_t> id(status.st_dev, status.st_ino);
    if (std::find(tree->leaveOut.begin(), tree->leaveOut.end(), id) != tree->leaveOut.end()) {
      std::fprintf(stderr,
                   "kittool: %s: left out, it is the kit being written or its checksum file\n",
                   full.c_str());
    } else if (S_ISDIR(status.st_mode)) {
      if (!Walk(root, path, tree)) return false;
    } else if (S_ISREG(status.st_mode)) {
      SourceFile file;
      file.relative = path;
      file.size = static_cast<uint64_t>(status.st_size);
      file.modified = status.st_mtim.tv_sec;
      files->push_back(std::move(file));
    } else if (S_ISLNK(status.st_mode)) {
      Complain(full + ": is a symbolic link; a kit holds regular files only");
      return false;
    } else {
      Complain(full + ": is a special file; a kit holds regular files only");
      return false;
    }
  }
  if (!relative.empty() && files->size() == filesBefore) {
    // Only the outermost directory of an empty branch is named.
    std::erase_if(tree->emptyDirectories,
                  [&](const std::string& inner) { return inner.rfind(relative + "/", 0) == 0; });
    tree->emptyDirectories.push_back(relative);
  }
  return true;
}

// What stands at a path, for a message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

// Follows the symbolic links at `path` to the name that is to be written, so
// that a link (dist/kit -> ../releases/v1) keeps naming the new file instead
// of being replaced by it. False after a message when that name holds
// anything but a regular file, which the new file must not replace.
bool ResolveOutput(const std::string& path, std::string* resolved) {
  // What the system finds at the end of the links decides first: some links
  // (/dev/stdout) name no path that could be followed by hand.
  struct stat final;
  if (stat(path.c_str(), &final) == 0 && !S_ISREG(final.st_mode)) {
    Complain(path + ": " + KindOf(final.st_mode) +
             "; only a new file or a regular file is written or replaced");
    return false;
  }
  std::string current = path;
  for (int hops = 0; hops <= 40; ++hops) {
    const std::string named = current == path ? path : path + " -> " + current;
    struct stat status;
    if (lstat(current.c_str(), &status) != 0) {
      if (errno != ENOENT) {
        Complain(named + ": " + std::strerror(errno));
        return false;
      }
      *resolved = current;  // made new
      return true;
    }
    if (S_ISREG(status.st_mode)) {
      *resolved = current;
      return true;
    }
    if (!S_ISLNK(status.st_mode)) {
      Complain(named + ": " + KindOf(status.st_mode) +
               "; only a new file or a regular file is written or replaced");
      return false;
    }
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(current.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) {
      Complain(named + ": " + (length < 0 ? std::strerror(errno) : "link text too long"));
      return false;
    }
    const std::string text(target.data(), static_cast<size_t>(length));
    const size_t slash = current.rfind('/');
    if ((!text.empty() && text[0] == '/') || slash == std::string::npos) {
      current = text;
    } else {
      current = current.substr(0, slash + 1) + text;
    }
  }
  Complain(path + ": " + std::strerror(ELOOP));
  return false;
}

// Remembers the identity of what stands at `path`, if anything, for the walk
// to leave out.
void LeaveOut(const std::string& path, Tree* tree) {
  struct stat status;
  if (lstat(path.c_str(), &status) == 0) tree->leaveOut.emplace_back(status.st_dev, status.st_ino);
}

// The temporary files that SIGINT, SIGTERM or SIGHUP must remove before the
// program ends. A path is copied in while the signals are blocked, so the
// handler never reads a half-written one.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
char g_temporaries[2][PATH_MAX];
volatile sig_atomic_t g_temporarySet[2] = {0, 0};

extern "C" void RemoveTemporariesAndEnd(int signalNumber) {
  for (int i = 0; i < 2; ++i) {
    if (g_temporarySet[i]) unlink(g_temporaries[i]);
  }
  // Ends the program by the same signal, so the caller sees how it ended.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// Installs the handler for the life of a pack; a signal ignored by whoever
// started kittool (nohup) stays ignored.
class TemporaryCleanup {
 public:
  TemporaryCleanup() {
    struct sigaction action = {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kCleanupSignals); ++i) {
      sigaction(kCleanupSignals[i], nullptr, &old_[i]);
      if (old_[i].sa_handler != SIG_IGN) sigaction(kCleanupSignals[i], &action, nullptr);
    }
  }
  ~TemporaryCleanup() {
    g_temporarySet[0] = 0;
    g_temporarySet[1] = 0;
    for (size_t i = 0; i < std::size(kCleanupSignals); ++i) {
      sigaction(kCleanupSignals[i], &old_[i], nullptr);
    }
  }
  TemporaryCleanup(const TemporaryCleanup&) = delete;
  TemporaryCleanup& operator=(const TemporaryCleanup&) = delete;

  // Opens `writer` on `path` and hands its temporary file to the handler,
  // with the signals held off between the two. 0 or the writer's code.
  uint32_t Open(int slot, AtomicFileWriter& writer, const std::string& path) {
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int number : kCleanupSignals) sigaddset(&blocked, number);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    const uint32_t code = writer.Open(path);
    const int error = errno;
    const std::string& temporary = writer.temporaryPath();
    if (code == 0 && temporary.size() < PATH_MAX) {
      std::memcpy(g_temporaries[slot], temporary.c_str(), temporary.size() + 1);
      g_temporarySet[slot] = 1;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return code;
  }

 private:
  struct sigaction old_[std::size(kCleanupSignals)];
};

// Makes a removal in `path`'s directory durable before what depends on it.
void SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string directory =
      slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Files and bytes done and the rate, on one terminal line rewritten at most
// ten times a second; silent when standard error is not a terminal.
class Progress {
 public:
  Progress(size_t files, uint64_t bytes)
      : enabled_(isatty(STDERR_FILENO) == 1), files_(files), bytes_(bytes), start_(Now()) {}

  void Add(uint64_t bytes) {
    bytesDone_ += bytes;
    Show(false);
  }
  void FileDone() {
    ++filesDone_;
    Show(false);
  }
  // The final figures and the end of the line.
  void Finish() {
    if (!enabled_) return;
    Show(true);
    std::fputc('\n', stderr);
    g_progressOnLine = false;
  }

 private:
  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void Show(bool always) {
    if (!enabled_) return;
    const double now = Now();
    if (!always && now - shown_ < 0.1) return;
    shown_ = now;
    const double seconds = std::max(now - start_, 1e-6);
    std::fprintf(stderr, "\r%zu/%zu files, %.1f/%.1f MB, %.1f MB/s\033[K", filesDone_, files_,
                 bytesDone_ / 1e6, bytes_ / 1e6, bytesDone_ / 1e6 / seconds);
    std::fflush(stderr);
    g_progressOnLine = true;
  }

  bool enabled_;
  size_t files_;
  uint64_t bytes_;
  double start_;
  double shown_ = 0;
  size_t filesDone_ = 0;
  uint64_t bytesDone_ = 0;
};

// The container's tables for the sorted files.
bool BuildHeader(const std::vector<PackDescription>& descriptions,
                 const std::vector<SourceFile>& files, std::string* header) {
  std::vector<KitDescription> texts;
  for (const PackDescription& d : descriptions) {
    texts.push_back({FromMultibyte(d.language), FromMultibyte(d.product), FromMultibyte(d.vendor),
                     FromMultibyte(d.documentPath)});
  }
  std::vector<ContainerEntry> entries;
  for (const SourceFile& file : files) {
    entries.push_back({file.name, FileTimeFromUnix(file.modified), file.size});
  }
  return EncodeContainerHeader(texts, entries, header);
}

// Appends one file's contents, exactly the size it had when the tree was read.
bool CopyContents(const std::string& full, uint64_t size, BlockDeflateWriter& writer,
                  Progress& progress) {
  int fd = open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    Complain(full + ": " + std::strerror(errno));
    return false;
  }
  std::vector<unsigned char> buffer(kChunk);
  uint64_t left = size;
  bool ok = true;
  while (ok) {
    // One byte past the end shows a file that grew meanwhile.
    const size_t want = left > 0 ? static_cast<size_t>(std::min<uint64_t>(left, kChunk)) : 1;
    ssize_t got = read(fd, buffer.data(), want);
    if (got < 0) {
      if (errno == EINTR) continue;
      Complain(full + ": " + std::strerror(errno));
      ok = false;
    } else if ((got == 0) != (left == 0)) {
      Complain(full + ": changed while packing");
      ok = false;
    } else if (got == 0) {
      break;
    } else if (!writer.Write(buffer.data(), static_cast<size_t>(got))) {
      ok = false;  // the writer has said why
    } else {
      left -= static_cast<uint64_t>(got);
      progress.Add(static_cast<uint64_t>(got));
    }
  }
  close(fd);
  if (ok) progress.FileDone();
  return ok;
}

}  // namespace

int Pack(const std::string& sourceDir, const std::string& kitPath,
         const std::vector<PackDescription>& descriptions, int level, unsigned threads) {
  std::string root = sourceDir;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  struct stat status;
  if (stat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    Complain(sourceDir + ": not a directory");
    return 1;
  }
  // Both files are written through links at their names, and nothing but a
  // regular file is replaced.
  const std::string checksumPath = kitPath + ".sha256";
  std::string kitTarget;
  std::string checksumTarget;
  if (!ResolveOutput(kitPath, &kitTarget) || !ResolveOutput(checksumPath, &checksumTarget)) {
    return 1;
  }
  Tree tree;
  for (const std::string& path : {kitPath, kitTarget, checksumPath, checksumTarget}) {
    LeaveOut(path, &tree);
  }
  if (!Walk(root, "", &tree)) return 1;
  std::vector<SourceFile>& files = tree.files;
  // A kit with nothing in it would install nothing and report success.
  if (files.empty()) {
    Complain(sourceDir + ": holds no files; a kit must carry at least one");
    return 1;
  }
  std::sort(tree.emptyDirectories.begin(), tree.emptyDirectories.end());
  for (const std::string& empty : tree.emptyDirectories) {
    std::fprintf(stderr,
                 "kittool: %s/%s: left out, a directory without files; kits carry files only\n",
                 root.c_str(), empty.c_str());
  }
  // Sorted, so that the same tree gives the same kit whatever the
  // directory order.
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.relative < b.relative; });
  for (SourceFile& file : files) {
    if (file.relative.find('\\') != std::string::npos) {
      Complain(root + "/" + file.relative +
               ": the name holds a backslash, which kits use as the directory separator");
      return 1;
    }
    file.name = FromMultibyte(file.relative);
    ReplaceAll(file.name, u"/", u"\\");
    // The loader's own rule: a kit it would refuse is not written.
    if (EntryNameFault fault = CheckEntryName(file.name); fault != EntryNameFault::kNone) {
      Complain(root + "/" + file.relative + ": " + EntryNameFaultText(fault));
      return 1;
    }
  }
  std::string header;
  if (!BuildHeader(descriptions, files, &header)) {
    Complain(sourceDir + ": too large for a kit (the unpacked kit must stay below 4 GiB)");
    return 1;
  }

  // Written beside the kit and renamed over it, so that a failure never
  // leaves a half-written kit; a terminating signal removes it too.
  TemporaryCleanup cleanup;
  AtomicFileWriter output;
  if (cleanup.Open(0, output, kitTarget) != 0) {
    Complain(kitTarget + ": " + std::strerror(errno));
    return 1;
  }
  uint64_t total = 0;
  for (const SourceFile& file : files) total += file.size;
  Progress progress(files.size(), total);
  Sha256 digest;
  uint64_t unpacked = 0;
  uint64_t packed = 0;
  bool ok;
  {
    // The kit's checksum is taken from the bytes as they are written.
    BlockDeflateWriter writer(level, threads, [&](const unsigned char* data, size_t size) {
      digest.Update(data, size);
      if (output.Write(data, size) == 0) return true;
      Complain(kitTarget + ": " + std::strerror(errno));
      return false;
    });
    if (!writer.ready()) Complain("cannot set up the compressor");
    ok = writer.ready() && writer.Write(header.data(), header.size());
    for (size_t i = 0; ok && i < files.size(); ++i) {
      ok = CopyContents(root + "/" + files[i].relative, files[i].size, writer, progress);
    }
    ok = ok && writer.Finish();
    unpacked = writer.bytesIn();
    packed = writer.bytesOut();
    // Only the sink and the reads say why; zlib itself does not.
    if (!ok && !g_complained) Complain("the compressor failed");
  }
  if (!ok) return 1;  // the writer removes its temporary file

  // The checksum line names the kit as the installer and sha256sum -c find
  // it: under the name given, beside its checksum file.
  const size_t slash = kitPath.rfind('/');
  const std::string kitName = slash == std::string::npos ? kitPath : kitPath.substr(slash + 1);
  const std::string hex = digest.HexDigest();
  AtomicFileWriter checksum;
  if (cleanup.Open(1, checksum, checksumTarget) != 0 ||
      checksum.Write(ChecksumLine(hex, kitName)) != 0) {
    Complain(checksumTarget + ": " + std::strerror(errno));
    return 1;
  }
  // The old checksum file goes first, then the kit takes its place, then its
  // checksum file: whenever the program stops, the kit has either the
  // checksum file that describes it or none (and installs unchecked), never
  // one that makes the installer refuse it.
  if (unlink(checksumTarget.c_str()) != 0 && errno != ENOENT) {
    Complain(checksumTarget + ": " + std::strerror(errno));
    return 1;
  }
  SyncDirectoryOf(checksumTarget);
  if (output.Commit() != 0) {
    Complain(kitTarget + ": " + std::strerror(errno) + "; the kit there is the old one, " +
             checksumTarget + " was removed");
    return 1;
  }
  if (checksum.Commit() != 0) {
    Complain(checksumTarget + ": " + std::strerror(errno) +
             "; the new kit is in place without its checksum file");
    return 1;
  }
  progress.Finish();
  std::printf("%s: %zu files, %" PRIu64 " bytes unpacked, %" PRIu64 " bytes packed, ratio %s\n",
              kitPath.c_str(), files.size(), unpacked, packed, Ratio(unpacked, packed).c_str());
  return 0;
}
