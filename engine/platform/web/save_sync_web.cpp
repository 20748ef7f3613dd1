// The browser's data folder is an IDBFS mount (page.js mounts it and loads it before the game
// starts): FS.syncfs(false) copies every changed file into IndexedDB, asynchronously. One copy
// runs at a time; a change during a copy asks for one more when it ends, so the last change is
// always copied. page.js also copies on pagehide.
#include <emscripten.h>

#include "engine/platform/save_sync.h"

namespace {
int copiesDone = 0;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hl_save_copied(int ok) {
  if (ok) ++copiesDone;
}

EM_JS(void, hl_copy_save_to_indexeddb, (), {
  const state = Module.hlSaveCopy || (Module.hlSaveCopy = {running : false, again : false});
  if (state.running) {
    state.again = true;
    return;
  }
  const run = () => {
    state.running = true;
    state.again = false;
    FS.syncfs(false, (err) => {
      state.running = false;
      if (err) console.error("hazard-lane: the save could not be copied into IndexedDB: " + err);
      Module._hl_save_copied(err ? 0 : 1);
      if (state.again) run();
    });
  };
  run();
});

namespace hl {

void SaveSync::FileWritten() { hl_copy_save_to_indexeddb(); }
int SaveSync::CopiesDone() { return copiesDone; }

}  // namespace hl
