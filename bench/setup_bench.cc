// Times one phase of loading or installing a kit and prints one line of
// "key=value" figures, for bench/run.sh to collect. Each phase runs in its
// own process so that the peak resident memory belongs to that phase alone.
//
//   setup_bench load KIT [PUBKEY]   Load (inflate and read the tables), with
//                                   the signature checked against PUBKEY
//   setup_bench inflate KIT OUT     bare zlib raw-inflate loop, 32 KiB windows
//   setup_bench inflate-1m KIT OUT  bare zlib loop, 1 MiB buffers read()
//   setup_bench isal-1m KIT OUT     bare ISA-L loop, 1 MiB buffers (ISA-L builds)
// Besides the wall time each prints the processor time (cpu_s, all threads;
// main_cpu_s, the calling thread alone), which holds up on a busy machine.
//   setup_bench install KIT DIR [nosync]  Load, then one install run into
//                                   DIR; with nosync, every fsync and syncfs
//                                   of the run is skipped, for their cost
//   setup_bench dryrun KIT DIR      Load, then the plan of a dry run into DIR
//   setup_bench shell N DIR         N times /bin/sh -c "mkdir -p -- '...'"
#include <fcntl.h>
#include <gcrypt.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#if SETUP_ISAL
#include <isa-l/igzip_lib.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "bench/bench_clock.h"
#include "fs/file_ops.h"
#include "fs/shell.h"
#include "fs/disk.h"
#include "install/entry_plan.h"
#include "install/install_worker.h"
#include "install/journal.h"
#include "install/progress_channel.h"
#include "install/recovery.h"
#include "kit/distribution_kit.h"
#include "kit/inflate.h"
#include "kit/kit_signature.h"

namespace {

using Clock = BenchClock;

int Fail(const char* what, uint32_t code) {
  std::fprintf(stderr, "setup_bench: %s failed with code %u\n", what, code);
  return 1;
}

// Processor seconds of the whole process (every thread) and of this thread.
double ProcessCpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
double ThreadCpu() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// With `publicKeyPath`, the kit's signature is checked against that key, and
// required, as the installer checks it against its trusted keys.
int Load(const char* kitPath, const char* publicKeyPath = nullptr) {
  DistributionKit kit;
  if (publicKeyPath != nullptr) {
    std::ifstream in(publicKeyPath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PublicKey key;
    if (!ParsePublicKey(text, &key)) return Fail("reading the public key", ERROR_INVALID_DATA);
    kit.trustedKeys.push_back(key);
    kit.requireSignature = true;
  }
  const double cpu = ProcessCpu();
  const double mainCpu = ThreadCpu();
  Clock::time_point start = Clock::now();
  uint32_t r = kit.Load(FromMultibyte(kitPath));
  double seconds = Seconds(start);
  if (r != 0) return Fail("Load", r);
  std::printf("load_s=%.6f cpu_s=%.6f main_cpu_s=%.6f entries=%zu peak_kb=%ld decoder=%s\n",
              seconds, ProcessCpu() - cpu, ThreadCpu() - mainCpu, kit.entries.size(),
              PeakKilobytes(), KitDecoderName());
  return 0;
}

// The faster floor: whole buffers of 1 MiB in and out, plain reads, no
// windows. Returns 0 when the stream decoded.
template <typename Decode>
int BufferedLoop(const char* kitPath, const char* outPath, const char* key, Decode decode) {
  const double cpu = ProcessCpu();
  Clock::time_point start = Clock::now();
  int in = open(kitPath, O_RDONLY);
  int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0) return Fail("open", 2);
  const size_t kBuffer = 1 << 20;
  std::vector<unsigned char> input(kBuffer), output(kBuffer);
  bool ended = false;
  ssize_t got;
  while (!ended && (got = read(in, input.data(), kBuffer)) > 0) {
    // decode(in, inSize, out, outSize, &written, &ended) consumes all input
    // or fills the output; false for invalid data.
    const unsigned char* next = input.data();
    size_t left = static_cast<size_t>(got);
    do {
      size_t written = 0;
      if (!decode(&next, &left, output.data(), kBuffer, &written, &ended)) {
        return Fail("inflate", 13);
      }
      if (written && write(out, output.data(), written) != static_cast<ssize_t>(written))
        return Fail("write", 87);
      if (written < kBuffer) break;
    } while (!ended);
  }
  close(out);
  close(in);
  std::printf("%s_s=%.6f %s_cpu_s=%.6f\n", key, Seconds(start), key, ProcessCpu() - cpu);
  return 0;
}

int ZlibLoop(const char* kitPath, const char* outPath) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return Fail("inflateInit2", 13);
  int r = BufferedLoop(kitPath, outPath, "zlib_1m",
                       [&z](const unsigned char** in, size_t* inSize, unsigned char* out,
                            size_t outSize, size_t* written, bool* ended) {
                         z.next_in = const_cast<unsigned char*>(*in);
                         z.avail_in = static_cast<uInt>(*inSize);
                         z.next_out = out;
                         z.avail_out = static_cast<uInt>(outSize);
                         int status = inflate(&z, Z_NO_FLUSH);
                         *in = z.next_in;
                         *inSize = z.avail_in;
                         *written = outSize - z.avail_out;
                         *ended = status == Z_STREAM_END;
                         return status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR;
                       });
  inflateEnd(&z);
  return r;
}

#if SETUP_ISAL
int IsalLoop(const char* kitPath, const char* outPath) {
  auto state = std::make_unique<inflate_state>();
  isal_inflate_init(state.get());
  inflate_state* s = state.get();
  return BufferedLoop(kitPath, outPath, "isal_1m",
                      [s](const unsigned char** in, size_t* inSize, unsigned char* out,
                          size_t outSize, size_t* written, bool* ended) {
                        s->next_in = const_cast<unsigned char*>(*in);
                        s->avail_in = static_cast<uint32_t>(*inSize);
                        s->next_out = out;
                        s->avail_out = static_cast<uint32_t>(outSize);
                        int status = isal_inflate(s);
                        *in = s->next_in;
                        *inSize = s->avail_in;
                        *written = outSize - s->avail_out;
                        *ended = s->block_state == ISAL_BLOCK_FINISH;
                        return status >= 0;
                      });
}
#endif

// The floor for Load's inflating: the same windows, no file layer around it.
int Inflate(const char* kitPath, const char* outPath) {
  const double cpu = ProcessCpu();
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
  std::printf("inflate_s=%.6f inflate_cpu_s=%.6f\n", Seconds(start), ProcessCpu() - cpu);
  return 0;
}

// The disk table without its syncs: what durability costs is the
// difference.
class NoSyncDisk : public DiskInterface {
 public:
  int Sync(int) override { return 0; }
  int SyncFileSystem(int) override { return 0; }
};

int Install(const char* kitPath, const char* targetDirectory, bool sync = true) {
  NoSyncDisk noSync;
  if (!sync) SetDiskForTests(&noSync);
  DistributionKit kit;
  const double cpu = ProcessCpu();
  Clock::time_point start = Clock::now();
  uint32_t r = kit.Load(FromMultibyte(kitPath));
  double loadSeconds = Seconds(start);
  if (r != 0) return Fail("Load", r);
  ProgressChannel channel;
  channel.SubmitJob(&kit, FromMultibyte(targetDirectory));
  uint64_t shellsBefore = ShellCommandCount();
  start = Clock::now();
  // On the worker's thread, as the front ends run it, watched for its final
  // status: what the user waits for. The wizard's pause is not part of the
  // work.
  InstallThread thread;
  if (thread.Start(&channel, 0) != 0) return Fail("Start", 1);
  double finalSeconds = 0;
  for (;;) {
    uint32_t code = 0;
    std::u16string text;
    int32_t percentage = 0;
    RunPhase phase;
    channel.ReadStatus(&code, &text, &percentage, &phase);
    if (phase == RunPhase::kFailed) return Fail("RunInstall", code);
    if (phase == RunPhase::kInstalled) {
      finalSeconds = Seconds(start);
      break;
    }
    usleep(200);
  }
  thread.Join();
  SetDiskForTests(nullptr);
  double runSeconds = Seconds(start);
  // The shells' processor time is not counted: it is the children's.
  std::printf("load_s=%.6f run_s=%.6f final_s=%.6f cpu_s=%.6f shells=%llu peak_kb=%ld\n",
              loadSeconds, runSeconds, finalSeconds, ProcessCpu() - cpu,
              static_cast<unsigned long long>(ShellCommandCount() - shellsBefore),
              PeakKilobytes());
  return 0;
}

// The repair of a run killed at its last entry (every older file backed up,
// every other entry written) at the next start.
int Repair(const char* kitPath, const char* targetDirectory) {
  DistributionKit kit;
  uint32_t r = kit.Load(FromMultibyte(kitPath));
  if (r != 0) return Fail("Load", r);
  const std::u16string last = EntryTarget(
      AbsolutePath(FromMultibyte(targetDirectory)) + u"/", kit.entries.back());
  pid_t child = fork();
  if (child == 0) {
    ProgressChannel channel;
    channel.SubmitJob(&kit, FromMultibyte(targetDirectory));
    InstallWorker worker;
    worker.beforeEntryForTests = [&](const std::u16string& target) {
      if (target == last) raise(SIGKILL);
    };
    RunInstall(&worker, &channel, 0);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSIGNALED(status)) return Fail("kill", 1);
  Clock::time_point start = Clock::now();
  RecoveryReport report = RecoverKilledRuns({FromMultibyte(targetDirectory)});
  double seconds = Seconds(start);
  if (report.repairedDirectories.size() != 1) return Fail("repair", 1);
  std::printf("repair_s=%.6f\n", seconds);
  return 0;
}

// Processor seconds (user + system, every thread) of this process so far:
// unlike the wall time, it holds up on a machine busy with other work.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What a dry run adds to Load: the plan of every entry.
int DryRun(const char* kitPath, const char* targetDirectory) {
  DistributionKit kit;
  double cpu = ProcessorSeconds();
  Clock::time_point start = Clock::now();
  uint32_t r = kit.Load(FromMultibyte(kitPath));
  double loadSeconds = Seconds(start), loadCpu = ProcessorSeconds() - cpu;
  if (r != 0) return Fail("Load", r);
  std::u16string target = FromMultibyte(targetDirectory);
  if (!EndsWithSeparator(target)) target += u'/';
  // One plan takes about one tick of the processor clock: the mean of many.
  constexpr int kPlans = 50;
  InstallPlan plan;
  cpu = ProcessorSeconds();
  start = Clock::now();
  for (int i = 0; i < kPlans; ++i) plan = PlanInstall(kit, target);
  double planSeconds = Seconds(start) / kPlans, planCpu = (ProcessorSeconds() - cpu) / kPlans;
  std::printf("load_s=%.6f load_cpu_s=%.6f plan_s=%.6f plan_cpu_s=%.6f new=%zu kept=%zu\n",
              loadSeconds, loadCpu, planSeconds, planCpu, plan.newFiles, plan.keptFiles);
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
  std::string state = std::string(targetDirectory) + "/.v8stp-bench";
  if (mkdir(state.c_str(), 0700) != 0 ||
      journal.Create(FromMultibyte(state + "/journal"), FromMultibyte(targetDirectory)) !=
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
  rmdir(state.c_str());
  lock.Release();
  std::printf("journal_s=%.6f\n", Seconds(start));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setlocale(LC_ALL, "");
  // As on a processor without SHA instructions: libgcrypt is told before it
  // starts, the only time it listens.
  const char* mask = getenv("BENCH_WITHOUT_SHA_NI");
  if (mask != nullptr && std::string(mask) == "1") {
    gcry_control(GCRYCTL_DISABLE_HWF, "intel-shaext", nullptr);
  }
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "load" && argc == 3) return Load(argv[2]);
  if (mode == "load" && argc == 4) return Load(argv[2], argv[3]);
  if (mode == "inflate" && argc == 4) return Inflate(argv[2], argv[3]);
  if (mode == "inflate-1m" && argc == 4) return ZlibLoop(argv[2], argv[3]);
#if SETUP_ISAL
  if (mode == "isal-1m" && argc == 4) return IsalLoop(argv[2], argv[3]);
#endif
  if (mode == "install" && argc == 4) return Install(argv[2], argv[3]);
  if (mode == "install" && argc == 5 && std::strcmp(argv[4], "nosync") == 0) {
    return Install(argv[2], argv[3], false);
  }
  if (mode == "dryrun" && argc == 4) return DryRun(argv[2], argv[3]);
  if (mode == "journal" && argc == 4) return Journal(std::atoi(argv[2]), argv[3]);
  if (mode == "shell" && argc == 4) return Shell(std::atoi(argv[2]), argv[3]);
  if (mode == "repair" && argc == 4) return Repair(argv[2], argv[3]);
  std::fprintf(
      stderr,
      "usage: setup_bench load KIT [PUBKEY] | inflate KIT OUT | inflate-1m KIT OUT | isal-1m KIT "
      "OUT | install KIT DIR | dryrun KIT DIR | shell N DIR | repair KIT DIR\n");
  return 2;
}
