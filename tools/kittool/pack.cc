#include "tools/kittool/pack.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "kit/atomic_file.h"
#include "kit/file_layer.h"
#include "kit/inflate.h"

namespace {

constexpr uint64_t kMaxField = 0xFFFFFFFFull;
constexpr size_t kChunk = 65536;

struct SourceFile {
  std::string relative;  // "/"-separated, as found on disk
  std::u16string name;   // as stored: "\"-separated
  uint64_t size = 0;
  int64_t modified = 0;  // seconds since 1970
};

void Complain(const std::string& message) {
  std::fprintf(stderr, "kittool: %s\n", message.c_str());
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

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void PutU64(std::string& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void PutUnits(std::string& out, const std::u16string& text) {
  for (char16_t unit : text) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
}

void PutCountedString(std::string& out, const std::u16string& text) {
  PutU32(out, static_cast<uint32_t>(text.size()));
  PutUnits(out, text);
}

// Raw deflate at the best level, straight into a file descriptor.
class DeflateWriter {
 public:
  // `name` is the kit's path, for messages.
  DeflateWriter(int fd, const std::string& name) : fd_(fd), name_(name) {
    ready_ = deflateInit2(&stream_, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!ready_) Complain("cannot set up the compressor");
  }
  ~DeflateWriter() {
    if (ready_) deflateEnd(&stream_);
  }
  DeflateWriter(const DeflateWriter&) = delete;
  DeflateWriter& operator=(const DeflateWriter&) = delete;

  bool ready() const { return ready_; }
  bool Write(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
      const size_t piece = std::min(size, kChunk);
      if (!Run(bytes, piece, Z_NO_FLUSH)) return false;
      bytes += piece;
      size -= piece;
    }
    return true;
  }
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
  bool Finish() { return Run(nullptr, 0, Z_FINISH); }

 private:
  bool Run(const unsigned char* data, size_t size, int flush) {
    stream_.next_in = const_cast<unsigned char*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    do {
      stream_.next_out = out_;
      stream_.avail_out = sizeof out_;
      if (deflate(&stream_, flush) == Z_STREAM_ERROR) {
        Complain("the compressor failed");
        return false;
      }
      if (!WriteAll(fd_, out_, sizeof out_ - stream_.avail_out)) {
        Complain(name_ + ": " + std::strerror(errno));
        return false;
      }
    } while (stream_.avail_out == 0);
    return true;
  }

  int fd_;
  std::string name_;
  bool ready_ = false;
  z_stream stream_{};
  unsigned char out_[kChunk];
};

// The part of the container before the data area.
bool BuildHeader(const std::vector<PackDescription>& descriptions,
                 const std::vector<SourceFile>& files, std::string* header) {
  if (descriptions.empty()) {
    PutU32(*header, 0);
    for (int i = 0; i < 3; ++i) PutCountedString(*header, u"");
  } else {
    PutU32(*header, 1);
    PutU32(*header, static_cast<uint32_t>(descriptions.size()));
    for (const PackDescription& d : descriptions) {
      std::string record;
      for (const std::string* text : {&d.language, &d.product, &d.vendor, &d.documentPath}) {
        PutCountedString(record, FromMultibyte(*text));
      }
      PutU32(*header, static_cast<uint32_t>(record.size() + 4));
      header->append(record);
    }
  }
  PutU32(*header, static_cast<uint32_t>(files.size()));
  uint64_t offset = 0;
  for (const SourceFile& file : files) {
    if (file.size > kMaxField || offset > kMaxField) return false;
    PutU32(*header, static_cast<uint32_t>(24 + 2 * file.name.size()));
    PutU32(*header, static_cast<uint32_t>(file.name.size()));
    PutUnits(*header, file.name);
    PutU64(*header, FileTimeFromUnix(file.modified));
    PutU32(*header, static_cast<uint32_t>(offset));
    PutU32(*header, static_cast<uint32_t>(file.size));
    offset += file.size;
  }
  // Entry offsets and the unpacked size are 32-bit.
  return header->size() + offset <= kMaxUnpackedSize;
}

// Appends one file's contents, exactly the size it had when the tree was read.
bool CopyContents(const std::string& full, uint64_t size, DeflateWriter& writer) {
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
      ok = false;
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
  AtomicFileWriter file;
  if (file.Open(kitPath) != 0) {
    Complain(kitPath + ": " + std::strerror(errno));
    return 1;
  }
  bool ok;
  {
    DeflateWriter writer(file.fd(), kitPath);
    ok = writer.ready() && writer.Write(header);
    for (size_t i = 0; ok && i < files.size(); ++i) {
      ok = CopyContents(root + "/" + files[i].relative, files[i].size, writer);
    }
    ok = ok && writer.Finish();
  }
  if (ok && file.Commit() != 0) {
    Complain(kitPath + ": " + std::strerror(errno));
    ok = false;
  }
  if (!ok) return 1;  // the writer removes its temporary file
  return 0;
}
