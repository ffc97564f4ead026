// Times reading a launcher file and writing it back with one more template
// location, and prints one line of "key=value" figures for bench/launcher.sh.
//
//   launcher_bench KEYS VALUE_BYTES DIR
//
// Makes DIR/tavikestart.cfg with KEYS distinct keys, each with a value of
// VALUE_BYTES bytes, plus the template location key; then reads it
// (ReadConfigFile) and writes it back as the installer does after success.
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "bench/bench_clock.h"
#include "launcher/config_file.h"
#include "launcher/template_location.h"

namespace {

using Clock = BenchClock;

// Writes the file line by line, so that making it costs no memory.
bool MakeFile(const std::string& path, long keys, long valueBytes, long* size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::string value(static_cast<size_t>(valueBytes), 'v');
  std::fprintf(out, "ConfigurationTemplatesLocation=/srv/templates\n");
  for (long i = 0; i < keys; ++i) std::fprintf(out, "Key%ld=%s\n", i, value.c_str());
  *size = std::ftell(out);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc != 4) {
    std::fprintf(stderr, "usage: launcher_bench KEYS VALUE_BYTES DIR\n");
    return 2;
  }
  const long keys = std::atol(argv[1]), valueBytes = std::atol(argv[2]);
  const std::string path = std::string(argv[3]) + "/tavikestart.cfg";
  long size = 0;
  if (!MakeFile(path, keys, valueBytes, &size)) {
    std::perror(path.c_str());
    return 1;
  }
  const long baseKb = PeakKilobytes();

  Clock::time_point start = Clock::now();
  size_t read;
  {
    ConfigFile file;
    ReadConfigFile(FromMultibyte(path), &file);
    read = file.records().size();
  }
  const double readSeconds = Seconds(start);
  const long readKb = PeakKilobytes();
  if (read != static_cast<size_t>(keys) + 1) {
    std::fprintf(stderr, "launcher_bench: read %zu keys\n", read);
    return 1;
  }

  // The write-back as after a successful installation: read again, set, write.
  start = Clock::now();
  ConfigFile again;
  ReadConfigFile(FromMultibyte(path), &again);
  again.SetValues(kTemplatesLocationKey, {u"/home/u/templates", u"/srv/templates"});
  const bool written = WriteConfigFile(FromMultibyte(path), again);
  const double writeSeconds = Seconds(start);
  if (!written) {
    std::fprintf(stderr, "launcher_bench: the write-back failed\n");
    return 1;
  }
  unlink(path.c_str());
  std::printf(
      "keys=%ld file_mb=%.1f read_s=%.3f writeback_s=%.3f read_peak_mb=%.1f "
      "writeback_peak_mb=%.1f\n",
      keys, size / 1e6, readSeconds, writeSeconds, (readKb - baseKb) / 1024.0,
      (PeakKilobytes() - baseKb) / 1024.0);
  return 0;
}
