/*
 * Keeps the current pointer and keyboard state and turns changes to it into per-frame edges. SDL
 * events and scripted calls both end in Press and Release on the same buttons, so the queries
 * cannot tell them apart. All of it lives in one function-local state, while the window mapping is
 * held separately and survives Reset. BeginFrame has to run between logic steps, or old edges
 * would be seen again.
 */
#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <vector>

namespace hl {
namespace {

// Press and Release do nothing when the state already matches, so repeated calls add no edges. A
// press and release in one frame leave held false with both down and up set.
struct Button {
  bool held = false, down = false, up = false;
  void Press() {
    if (held) return;
    held = true;
    down = true;
  }
  void Release() {
    if (!held) return;
    held = false;
    up = true;
  }
};

constexpr int kMouseButtons = 3;

struct State {
  std::array<Button, kMouseButtons> mouse;
  std::array<Button, static_cast<size_t>(KeyCode::Count)> keys;
  Vector2 position{0, 0};
  std::vector<SDL_FingerID> fingers;  // first = primary
  std::vector<KeyCode> tapped;        // scripted taps to release next frame
};

State& S() {
  static State s;
  return s;
}

// Null for index 0 and for anything from Count up, so callers must test the result before using
// it.
Button* Key(KeyCode k) {
  auto i = static_cast<size_t>(k);
  return i > 0 && i < S().keys.size() ? &S().keys[i] : nullptr;
}

KeyCode FromSdl(SDL_Keycode k) {
  // The offset arithmetic needs the letters, digits and function keys to be consecutive in KeyCode
  // too: SDLK_c is 2 past SDLK_a, giving A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button before the right one; here right is 1 and middle 2. Other buttons
// give -1.
int FromSdlButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::function<Vector2(Vector2)>& WindowMapping() {
  static std::function<Vector2(Vector2)> mapping;
  return mapping;
}

Vector2 FromWindow(Vector2 p) { return WindowMapping() ? WindowMapping()(p) : p; }

// Touch coordinates come normalised to the window.
Vector2 FingerPosition(const SDL_TouchFingerEvent& f) {
  SDL_Window* w = SDL_GetWindowFromID(f.windowID);
  if (!w) w = SDL_GetKeyboardFocus();
  // With no window found the size stays 1 by 1, so the normalised position passes through
  // unscaled. In a window 800 wide, x = 0.5 becomes 400.
  int width = 1, height = 1;
  if (w) SDL_GetWindowSize(w, &width, &height);
  return FromWindow({f.x * static_cast<float>(width), f.y * static_cast<float>(height)});
}

}  // namespace

bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && S().mouse[b].held; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && S().mouse[b].down; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && S().mouse[b].up; }
Vector2 Input::mousePosition() { return S().position; }
int Input::touchCount() { return static_cast<int>(S().fingers.size()); }

bool Input::GetKey(KeyCode k) { auto* b = Key(k); return b && b->held; }
bool Input::GetKeyDown(KeyCode k) { auto* b = Key(k); return b && b->down; }
bool Input::GetKeyUp(KeyCode k) { auto* b = Key(k); return b && b->up; }
bool Input::anyKeyDown() {
  for (auto& k : S().keys)
    if (k.down) return true;
  return false;
}

void Input::BeginFrame() {
  State& s = S();
  for (auto& b : s.mouse) b.down = b.up = false;
  for (auto& k : s.keys) k.down = k.up = false;
  // Runs after the edges are cleared, so the up edge of a tap lasts through the frame now
  // starting.
  for (KeyCode k : s.tapped)
    if (auto* b = Key(k)) b->Release();
  s.tapped.clear();
}

void Input::SetWindowMapping(std::function<Vector2(Vector2)> windowToScreen) { WindowMapping() = std::move(windowToScreen); }

void Input::SetScriptedPointer(bool held, Vector2 position) {
  State& s = S();
  // Stored even when held does not change, so a drag moves without a new edge.
  s.position = position;
  if (held) s.mouse[0].Press();
  else s.mouse[0].Release();
}

void Input::ScriptKeyDown(KeyCode key) {
  Button* b = Key(key);
  if (!b) return;
  b->Release();  // a tap on a key held down still gives its own press
  // Drops the up edge of the forced release, leaving this frame with only the new press.
  b->up = false;
  b->Press();
  S().tapped.push_back(key);
}

void Input::SetScriptedKey(KeyCode key, bool down) {
  Button* b = Key(key);
  if (!b) return;
  if (down) b->Press();
  else b->Release();
}

void Input::Apply(const InputChange& c) {
  if (c.kind == InputChange::Kind::Pointer) SetScriptedPointer(c.down, c.position);
  else SetScriptedKey(c.key, c.down);
}

void Input::ReleaseAll() {
  State& s = S();
  for (auto& b : s.mouse) b.Release();
  for (auto& k : s.keys) k.Release();
  s.fingers.clear();
  // A tap left here would release its key at the next BeginFrame, even if it had been pressed
  // again since.
  s.tapped.clear();
}

void Input::Reset() {
  S() = State{};
}

bool Input::HandleEvent(const SDL_Event& e) {
  State& s = S();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events; taking those would let a second finger move the
      // pointer.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      s.position = FromWindow({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as finger events
      int b = FromSdlButton(e.button.button);
      s.position = FromWindow({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      // An unmapped button still moves the pointer and counts as handled.
      if (b < 0) return true;
      // A left release is ignored while a finger is down, since the touch still holds button 0.
      if (e.type == SDL_MOUSEBUTTONDOWN) s.mouse[b].Press();
      else if (b != 0 || s.fingers.empty()) s.mouse[b].Release();
      return true;
    }
    case SDL_FINGERDOWN:
      if (std::find(s.fingers.begin(), s.fingers.end(), e.tfinger.fingerId) == s.fingers.end())
        s.fingers.push_back(e.tfinger.fingerId);
      if (s.fingers.front() == e.tfinger.fingerId) s.position = FingerPosition(e.tfinger);
      // No effect if already held, so a second finger gives no second down edge.
      s.mouse[0].Press();
      return true;
    case SDL_FINGERMOTION:
      if (!s.fingers.empty() && s.fingers.front() == e.tfinger.fingerId) s.position = FingerPosition(e.tfinger);
      return true;
    case SDL_FINGERUP: {
      auto it = std::find(s.fingers.begin(), s.fingers.end(), e.tfinger.fingerId);
      // Must be worked out before the erase, which invalidates the iterator. The next finger then
      // becomes primary, but the pointer stays where the old one lifted until the new one moves.
      bool wasPrimary = it == s.fingers.begin();
      if (it != s.fingers.end()) s.fingers.erase(it);
      if (wasPrimary) s.position = FingerPosition(e.tfinger);
      // The pointer is up once the last finger lifts (a second finger keeps it held).
      if (s.fingers.empty()) s.mouse[0].Release();
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Button* b = Key(FromSdl(e.key.keysym.sym));
      if (!b) return true;
      if (e.type == SDL_KEYDOWN) {
        // Repeats are skipped so that a key still physically down after ReleaseAll does not press
        // itself again.
        if (!e.key.repeat) b->Press();
      } else {
        b->Release();
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace hl
