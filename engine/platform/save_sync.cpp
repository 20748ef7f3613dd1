#include "engine/platform/save_sync.h"

namespace hl {

// The file system keeps every write that returned.
void SaveSync::FileWritten(const std::filesystem::path&) {}
int SaveSync::CopiesDone() { return 0; }

}  // namespace hl
