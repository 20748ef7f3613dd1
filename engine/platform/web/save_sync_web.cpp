// The browser's data folder is an IDBFS mount (page.js mounts it and loads it from IndexedDB
// before the game starts). FS.syncfs would find what changed over a few round trips to
// IndexedDB, each waiting for the page's next turn; a tab closed meanwhile loses the change.
// So the changed file is put straight into IDBFS's store, in IDBFS's own record layout, in one
// transaction created and committed (IDBTransaction.commit) while the game's write returns:
// the browser then finishes it even if the tab goes at once. The record holds the whole file:
// IndexedDB has either the previous save or the new one, never a mix.
#include <emscripten.h>

#include <string>

#include "engine/platform/save_sync.h"

namespace {
int copiesDone = 0;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void hl_save_copied(int ok) {
  if (ok) ++copiesDone;
}

EM_JS(void, hl_put_file_into_indexeddb, (const char* pathText), {
  const path = UTF8ToString(pathText);
  const report = (err) => {
    if (err) console.error('hazard-lane: ' + path + ' could not be kept in IndexedDB: ' + err);
    Module._hl_save_copied(err ? 0 : 1);
  };
  try {
    const lookup = FS.lookupPath(path);
    const db = IDBFS.dbs[lookup.node.mount.mountpoint];
    if (!db) {
      FS.syncfs(false, report);  // not loaded through IDBFS yet: its own way
      return;
    }
    const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    const store = tx.objectStore(IDBFS.DB_STORE_NAME);
    // The folders between the mount and the file too: loading makes a file only in a folder
    // it has made.
    const mount = lookup.node.mount.mountpoint;
    for (let dir = PATH.dirname(path); dir.length > mount.length; dir = PATH.dirname(dir)) {
      const d = FS.stat(dir);
      store.put({'timestamp' : d.mtime, 'mode' : d.mode}, dir);
    }
    const stat = FS.stat(path);
    store.put({'timestamp' : stat.mtime, 'mode' : stat.mode, 'contents' : FS.readFile(path)}, path);
    tx.oncomplete = () => report(null);
    tx.onabort = tx.onerror = () => report(tx.error || 'aborted');
    if (tx.commit) tx.commit();
  } catch (e) {
    report(e);
  }
});

namespace hl {

void SaveSync::FileWritten(const std::filesystem::path& file) { hl_put_file_into_indexeddb(file.c_str()); }
int SaveSync::CopiesDone() { return copiesDone; }

}  // namespace hl
