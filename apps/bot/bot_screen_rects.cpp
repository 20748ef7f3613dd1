/*
 * Answers where a widget is drawn, laying the UI out on the first question after NewDecision and
 * reusing that layout afterwards.
 */
#include "apps/bot/bot_screen_rects.h"

#include "engine/ui/ui_system.h"

namespace hl {

namespace {
bool laidOut = false;
}  // namespace

void BotScreenRects::NewDecision() { laidOut = false; }

bool BotScreenRects::Of(const GameObject& widget, Rect& out) {
  if (!laidOut) {
    UiSystem::Layout();
    laidOut = true;
  }
  return UiSystem::ScreenRectOf(widget, out);
}

}  // namespace hl
