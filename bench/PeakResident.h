// The process's resident high-water mark, for the benchmarks that tell what
// a step holds at its peak beyond what the process held before it.
#pragma once

#include <cstdio>
#include <cstring>

namespace bench_memory {

// The high-water mark is set back to what is resident now, so the next
// reading of it is the peak of what runs in between.
inline void ResetPeakResident() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// A size line of /proc/self/status ("VmHWM:", "VmRSS:") in bytes, 0 when it
// cannot be read.
inline double StatusBytes(const char* field) {
  double bytes = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
      long kilobytes = 0;
      if (std::strncmp(line, field, length) == 0 && std::sscanf(line + length, " %ld kB", &kilobytes) == 1)
        bytes = double(kilobytes) * 1024.0;
    }
    std::fclose(status);
  }
  return bytes;
}

// The resident high-water mark in bytes.
inline double PeakResident() { return StatusBytes("VmHWM:"); }

// The resident bytes now.
inline double Resident() { return StatusBytes("VmRSS:"); }

}  // namespace bench_memory
