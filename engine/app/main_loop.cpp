/*
 * Runs frames until one returns false, then returns finish's status.
 */
#include "engine/app/main_loop.h"

namespace hl {

int RunMainLoop(MainLoop loop) {
  while (loop.frame()) {
  }
  return loop.finish();
}

}  // namespace hl
