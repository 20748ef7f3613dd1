#pragma once
// Resident memory of this process, as the kernel counts it (for the run report's soak figures).
namespace hl {

// The most resident memory this process has used so far, in KiB; 0 where it cannot be read.
long PeakResidentKib();

}  // namespace hl
