// The kernel's flags of the mapping that holds an address, for tests of
// which memory asks for 2 MB pages.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// The "VmFlags:" line of the mapping holding the address (" hg": 2 MB pages
// asked for); empty when the map cannot be read.
inline std::string MappingFlags(const void* address) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > line.find(' '))
      inside = begin <= at && at < end;
    else if (inside && line.rfind("VmFlags:", 0) == 0)
      return line;
  }
  return {};
}
