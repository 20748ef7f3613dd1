#pragma once
// Where the autoplay bot finds a widget on screen. Laying out every canvas costs more than a
// frame of the game's own logic, and a headless run lays out nothing for drawing: the bot has
// the UI laid out only when it is about to tap, at most once per decision.
#include "engine/render/materials/rect.h"

namespace hl {

class GameObject;

class BotScreenRects {
 public:
  // A new decision begins (the screens may have changed since the last one).
  static void NewDecision();
  // The widget's screen rectangle as laid out now; false when it is not laid out (not shown).
  static bool Of(const GameObject& widget, Rect& out);
};

}  // namespace hl
