#include "engine/platform/process_memory.h"

#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hl {

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  // A fixed threshold: glibc's own moves up to the largest block freed so far, after which
  // megabyte pictures are carved from the heap again.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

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
