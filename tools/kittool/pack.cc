#include "tools/kittool/pack.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "kit/atomic_file.h"
#include "kit/container_format.h"
#include "kit/file_layer.h"
#include "kit/kit_checksum.h"
#include "tools/kittool/block_deflate.h"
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

// Collects the regular files under root/relative, refusing anything that is
// neither a regular file nor a directory: a link would put whatever it
// points to into the kit.
bool Walk(const std::string& root, const std::string& relative, std::vector<SourceFile>* files) {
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
    if (S_ISDIR(status.st_mode)) {
      if (!Walk(root, path, files)) return false;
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
  return true;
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
  std::vector<SourceFile> files;
  if (!Walk(root, "", &files)) return 1;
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
  // leaves a half-written kit.
  AtomicFileWriter output;
  if (output.Open(kitPath) != 0) {
    Complain(kitPath + ": " + std::strerror(errno));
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
      Complain(kitPath + ": " + std::strerror(errno));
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
  if (ok && output.Commit() != 0) {
    Complain(kitPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (!ok) return 1;  // the writer removes its temporary file
  progress.Finish();

  const std::string checksumPath = kitPath + ".sha256";
  const size_t slash = kitPath.rfind('/');
  const std::string kitName = slash == std::string::npos ? kitPath : kitPath.substr(slash + 1);
  const std::string hex = digest.HexDigest();
  if (hex.empty() || WriteFileAtomically(checksumPath, ChecksumLine(hex, kitName)) != 0) {
    Complain(hex.empty() ? std::string("cannot compute the kit's SHA-256")
                         : checksumPath + ": " + std::strerror(errno));
    // A checksum of an earlier kit would make the installer refuse this one.
    if (unlink(checksumPath.c_str()) == 0) {
      Complain(checksumPath + ": removed, it belonged to the kit this one replaced");
    }
    return 1;
  }
  std::printf("%s: %zu files, %" PRIu64 " bytes unpacked, %" PRIu64 " bytes packed, ratio %s\n",
              kitPath.c_str(), files.size(), unpacked, packed, Ratio(unpacked, packed).c_str());
  return 0;
}
