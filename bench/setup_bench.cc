// Times one phase of loading or installing a kit and prints one line of
// "key=value" figures, for bench/run.sh to collect. Each phase runs in its
// own process so that the peak resident memory belongs to that phase alone.
//
//   setup_bench load KIT            Load (inflate and read the tables)
//   setup_bench inflate KIT OUT     bare zlib raw-inflate loop, 32 KiB windows
//   setup_bench install KIT DIR     Load, then one install run into DIR
//   setup_bench shell N DIR         N times /bin/sh -c "mkdir -p -- '...'"
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/text.h"
#include "bench/bench_clock.h"
#include "install/file_ops.h"
#include "install/shell.h"
#include "install/install_worker.h"
#include "install/journal.h"
#include "install/progress_channel.h"
#include "kit/distribution_kit.h"

namespace {

using Clock = BenchClock;

int Fail(const char* what, uint32_t code) {
  std::fprintf(stderr, "setup_bench: %s failed with code %u\n", what, code);
  return 1;
}

int Load(const char* kitPath) {
  DistributionKit kit;
  Clock::time_point start = Clock::now();
  uint32_t r = kit.Load(FromMultibyte(kitPath));
  double seconds = Seconds(start);
  if (r != 0) return Fail("Load", r);
  std::printf("load_s=%.6f entries=%zu peak_kb=%ld\n", seconds, kit.entries.size(),
              PeakKilobytes());
  return 0;
}

// The floor for Load's inflating: the same windows, no file layer around it.
int Inflate(const char* kitPath, const char* outPath) {
  Clock::time_point start = Clock::now();
  int in = open(kitPath, O_RDONLY);
  int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0) return Fail("open", 2);
  struct stat st {};
  fstat(in, &st);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return Fail("inflateInit2", 13);
  const size_t kWindow = 32768;
  unsigned char buffer[32768];
  int status = Z_OK;
  for (off_t offset = 0; offset < st.st_size && status == Z_OK; offset += kWindow) {
    size_t length = std::min<size_t>(kWindow, st.st_size - offset);
    void* map = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, in, offset);
    if (map == MAP_FAILED) return Fail("mmap", 87);
    z.next_in = static_cast<Bytef*>(map);
    z.avail_in = static_cast<uInt>(length);
    do {
      z.next_out = buffer;
      z.avail_out = kWindow;
      status = inflate(&z, Z_NO_FLUSH);
      if (status == Z_BUF_ERROR && z.avail_in == 0) status = Z_OK;
      size_t produced = kWindow - z.avail_out;
      if (produced && write(out, buffer, produced) != static_cast<ssize_t>(produced))
        return Fail("write", 87);
    } while (z.avail_out == 0 && status == Z_OK);
    munmap(map, length);
  }
  inflateEnd(&z);
  close(out);
  close(in);
  if (status < 0) return Fail("inflate", 13);
  std::printf("inflate_s=%.6f\n", Seconds(start));
  return 0;
}

int Install(const char* kitPath, const char* targetDirectory) {
  DistributionKit kit;
  Clock::time_point start = Clock::now();
  uint32_t r = kit.Load(FromMultibyte(kitPath));
  double loadSeconds = Seconds(start);
  if (r != 0) return Fail("Load", r);
  ProgressChannel channel;
  channel.SubmitJob(&kit, FromMultibyte(targetDirectory));
  InstallWorker worker;
  uint64_t shellsBefore = ShellCommandCount();
  start = Clock::now();
  r = RunInstall(&worker, &channel, 0);  // the wizard's pause is not part of the work
  double runSeconds = Seconds(start);
  if (r != 0) return Fail("RunInstall", r);
  std::printf("load_s=%.6f run_s=%.6f shells=%llu peak_kb=%ld\n", loadSeconds, runSeconds,
              static_cast<unsigned long long>(ShellCommandCount() - shellsBefore),
              PeakKilobytes());
  return 0;
}

int Shell(int count, const char* directory) {
  Clock::time_point start = Clock::now();
  for (int i = 0; i < count; ++i) {
    std::string path = std::string(directory) + "/d" + std::to_string(i);
    if (RunShellCommand("mkdir -p -- " + QuoteForShell(path)) != 0) return Fail("mkdir", 2);
  }
  std::printf("shell_s=%.6f\n", Seconds(start) / count);
  return 0;
}

// What the journal and the lock add to a run: the lock taken and dropped,
// the journal made, `records` records appended (one per directory and file
// a fresh install makes), each with an identity record after it as a written
// file has (an upper bound: directories have none), the commit record, and
// the journal removed.
int Journal(int records, const char* targetDirectory) {
  Clock::time_point start = Clock::now();
  DirectoryLock lock;
  if (lock.TryAcquire(FromMultibyte(targetDirectory)) != DirectoryLock::kHeld) {
    return Fail("lock", 32);
  }
  RunJournal journal;
  std::u16string area = GetTempDirectory() + u"v8stp-bench";
  if (journal.Create(area + u".journal", FromMultibyte(targetDirectory)) !=
      JournalCreation::kCreated) {
    return Fail("journal", 1013);
  }
  std::u16string base = FromMultibyte(targetDirectory) + u"/dir 17/a template file name.cfg";
  for (int i = 0; i < records; ++i) {
    std::u16string path = base + IntegerToText(i);
    FileIdentity identity;
    if (!journal.Append(JournalRecord::kWrite, path) || !IdentityOf(targetDirectory, &identity) ||
        !journal.AppendWritten(path, identity)) {
      return Fail("append", 1013);
    }
  }
  if (!journal.Append(JournalRecord::kCommit, u"")) return Fail("append", 1013);
  journal.Remove();
  lock.Release();
  std::printf("journal_s=%.6f\n", Seconds(start));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setlocale(LC_ALL, "");
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "load" && argc == 3) return Load(argv[2]);
  if (mode == "inflate" && argc == 4) return Inflate(argv[2], argv[3]);
  if (mode == "install" && argc == 4) return Install(argv[2], argv[3]);
  if (mode == "journal" && argc == 4) return Journal(std::atoi(argv[2]), argv[3]);
  if (mode == "shell" && argc == 4) return Shell(std::atoi(argv[2]), argv[3]);
  std::fprintf(stderr,
               "usage: setup_bench load KIT | inflate KIT OUT | install KIT DIR | shell N DIR\n");
  return 2;
}
