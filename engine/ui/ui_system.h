#pragma once
// UiSystem: lays out, routes the pointer to, and draws every enabled canvas.
//
// Each frame the app calls ProcessPointer() in its input phase (after a full-screen ad had
// first claim on the touch) and the UI's overlay painter submits the canvases when the frame is
// rendered. Both lay the canvases out first, so what is hit is what is drawn (the pointer only
// when the press needs to know what is under it: on a new press and while a widget holds one).
//
// Routing: the topmost raycast-target graphic under the pointer takes a press (a canvas with a
// higher sorting order first, later siblings over earlier ones). The press goes to the nearest
// handler at or above that graphic (engine/ui/pointer_events.h); a graphic without one still
// blocks everything beneath. pressTaken() tells the game whether the current press began on
// the UI, so that touch-anywhere gameplay can leave presses on widgets alone.
//
// Drawing: widgets are gathered in hierarchy order, then reordered where it changes nothing on
// screen so that widgets sharing a texture (the UI atlas, the glyph atlas) and clip become one
// draw call. Headless runs lay out, route and build batches the same way; the null backend only
// skips the pixels.
#include <vector>

#include "engine/base/math.h"
#include "engine/render/materials/rect.h"
#include "engine/render/materials/texture.h"

namespace hl {

class Canvas;
class GameObject;
class Graphic;

// The pointer as the UI sees it for one frame.
struct PointerSample {
  bool held = false;
  bool down = false;  // pressed this frame
  bool up = false;    // released this frame
  Vector2 position;   // screen pixels, origin top-left
};

struct UiSubmitStats {
  int widgets = 0;    // graphics drawn
  int quads = 0;
  int drawCalls = 0;  // batches after merging
};

class UiSystem {
 public:
  // Screen pixels the pointer must travel before a press becomes a drag: a hundredth of the
  // screen's shorter side (at least 8) unless set; 0 goes back to that.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);

  // Routes this frame's pointer from Input. `takenElsewhere`: something above the UI (a
  // full-screen ad) has the touch; a press in progress is cancelled without a click.
  static void ProcessPointer(bool takenElsewhere = false);
  static void ProcessPointer(const PointerSample& sample, bool takenElsewhere = false);

  // The current press (or the one released this frame) began on a widget.
  static bool pressTaken();
  // The object whose handler holds the current press, or null.
  static GameObject* pressTarget();
  // Hands the current press over to the game: its widget hears it lifted (it will not click) and
  // pressTaken() is false until the finger lifts (a press that starts the run also drives).
  static void HandOverPress();
  // Topmost raycast-target graphic at a screen point, from the last layout; null when none.
  static Graphic* Raycast(Vector2 screenPosition);
  static bool IsPointerOverWidget(Vector2 screenPosition) { return Raycast(screenPosition) != nullptr; }

  // Lays out every canvas for the current screen size.
  static void Layout();
  // Lays out and draws every canvas into the overlay; returns what it drew.
  static UiSubmitStats Submit();
  static const UiSubmitStats& lastSubmit();

  // Draws the UI as an overlay painter from now on (the app adds it before anything that must
  // cover the UI, such as ad creatives). Idempotent.
  static void InstallPainter();
  static void RemovePainter();

  // Screen-space bounds of a widget's rectangle from the last layout (for bots and tests that
  // tap widgets by name); false when it was not laid out.
  static bool ScreenRectOf(const GameObject& object, Rect& out);

  // Canvas registration (Canvas calls these).
  static void Register(Canvas& canvas);
  static void Unregister(Canvas& canvas);
  // Drops canvases, press state and settings (tests).
  static void Reset();
};

}  // namespace hl
