#pragma once
// Resident memory of this process, as the kernel counts it (for the run report's soak figures),
// and the allocator settings that keep it down over a long run.
namespace hl {

// Blocks of a quarter megabyte and more (decoded pictures, vertex and pixel copies handed to the
// driver) get pages of their own, given back when freed, instead of splitting the heap, which a
// screen's worth of them would grow for good. Call once, first thing.
void KeepLargeBlocksApart();
// Gives the pages of freed memory back to the system (a screen closed, a level's build left its
// scratch): the heap otherwise stays at its largest for the rest of the run.
void ReturnFreedMemory();

// The most resident memory this process has used so far, in KiB; 0 where it cannot be read.
long PeakResidentKib();

}  // namespace hl
