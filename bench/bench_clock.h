// Wall time and peak memory as the benchmark programs report them.
#pragma once

#include <chrono>
#include <cstdio>

using BenchClock = std::chrono::steady_clock;

// Seconds since `start`.
inline double Seconds(BenchClock::time_point start) {
  return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// The peak resident set of this program alone (VmHWM): getrusage's figure
// would also carry the peak of the process that exec'd it. -1 when unknown.
inline long PeakKilobytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes;
}
