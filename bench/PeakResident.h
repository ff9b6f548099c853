// The process's resident high-water mark, for the benchmarks that tell what
// a step holds at its peak beyond what the process held before it.
#pragma once

#include <cstdio>

namespace bench_memory {

// The high-water mark is set back to what is resident now, so the next
// reading of it is the peak of what runs in between.
inline void ResetPeakResident() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// The resident high-water mark in bytes (VmHWM), 0 when it cannot be read.
inline double PeakResident() {
  double peak = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      long kilobytes = 0;
      if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
        peak = double(kilobytes) * 1024.0;
    }
    std::fclose(status);
  }
  return peak;
}

// The resident bytes now (VmRSS), 0 when they cannot be read.
inline double Resident() {
  double resident = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      long kilobytes = 0;
      if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1)
        resident = double(kilobytes) * 1024.0;
    }
    std::fclose(status);
  }
  return resident;
}

}  // namespace bench_memory
