#pragma once
// SaveSync: makes what was just written to the data folder last. On the desktop and the phone
// the file system keeps it and there is nothing to do. In the browser the data folder is in
// memory and copied into the page's IndexedDB: after every change (coalesced: one copy at a
// time, a change meanwhile starts one more) and when the page goes away (pagehide).
namespace hl {

struct SaveSync {
  // Something in the data folder changed (a commit of the save).
  static void FileWritten();
  // Copies made since start-up that finished (the browser; always 0 elsewhere).
  static int CopiesDone();
};

}  // namespace hl
