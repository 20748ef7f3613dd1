#include "engine/platform/process_memory.h"

#include <cstdio>
#include <cstring>

namespace hl {

long PeakResidentKib() {
  // Linux and Android: "VmHWM:    123456 kB" in /proc/self/status.
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      std::sscanf(line + 6, "%ld", &kib);
      break;
    }
  std::fclose(status);
  return kib;
}

}  // namespace hl
