#pragma once
// SaveSync: makes what was just written to the data folder last. On the desktop and the phone
// the file system keeps it and there is nothing to do. In the browser the data folder is in
// memory and kept in the page's IndexedDB: the changed file is put there whole in one
// transaction, asked to commit at once, so a tab closed right after still has it.
#include <filesystem>

namespace hl {

struct SaveSync {
  // `file` in the data folder changed (a commit of the save).
  static void FileWritten(const std::filesystem::path& file);
  // Copies into IndexedDB since start-up that completed (the browser; always 0 elsewhere).
  static int CopiesDone();
};

}  // namespace hl
