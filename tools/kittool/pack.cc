#include "tools/kittool/pack.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "kit/container_format.h"
#include "kit/file_layer.h"

namespace {

constexpr size_t kChunk = 65536;

struct SourceFile {
  std::string relative;  // "/"-separated, as found on disk
  std::u16string name;   // as stored: "\"-separated
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970
};

bool g_complained = false;

void Complain(const std::string& message) {
  std::fprintf(stderr, "kittool: %s\n", message.c_str());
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

bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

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
bool CopyContents(const std::string& full, uint64_t size, RawDeflateWriter& writer) {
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
    }
  }
  close(fd);
  return ok;
}

}  // namespace

int Pack(const std::string& sourceDir, const std::string& kitPath,
         const std::vector<PackDescription>& descriptions) {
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
  }
  std::string header;
  if (!BuildHeader(descriptions, files, &header)) {
    Complain(sourceDir + ": too large for a kit (the unpacked kit must stay below 4 GiB)");
    return 1;
  }

  // Written beside the kit and renamed over it, so that a failure never
  // leaves a half-written kit.
  std::string temporary = kitPath + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    Complain(kitPath + ": " + std::strerror(errno));
    return 1;
  }
  bool ok;
  {
    RawDeflateWriter writer(9, [&](const unsigned char* data, size_t size) {
      if (WriteAll(fd, data, size)) return true;
      Complain(kitPath + ": " + std::strerror(errno));
      return false;
    });
    if (!writer.ready()) Complain("cannot set up the compressor");
    ok = writer.ready() && writer.Write(header.data(), header.size());
    for (size_t i = 0; ok && i < files.size(); ++i) {
      ok = CopyContents(root + "/" + files[i].relative, files[i].size, writer);
    }
    ok = ok && writer.Finish();
    // Only the sink and the reads say why; zlib itself does not.
    if (!ok && !g_complained) Complain("the compressor failed");
  }
  const mode_t mask = umask(0);
  umask(mask);
  if (ok && (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0)) {
    Complain(kitPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (close(fd) != 0 && ok) {
    Complain(kitPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (ok && rename(temporary.c_str(), kitPath.c_str()) != 0) {
    Complain(kitPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return 1;
  }
  return 0;
}
