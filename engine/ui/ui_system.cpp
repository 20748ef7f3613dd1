#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/input/input.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/queue/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/safe_area.h"

namespace hl {
namespace {

// Unless set: a hundredth of the screen's shorter side (about a millimetre and a half on a phone),
// at least this many pixels.
constexpr float kMinDragThreshold = 8;

// One graphic as the last layout placed it.
struct Element {
  Ref<Graphic> graphic;
  Matrix4 toScreen{1.0f};  // widget space -> screen pixels (y down)
  LocalRect rect;
  bool clipped = false;
  Rect clip;
  float alpha = 1;
  bool raycast = false;
  float pixelsPerUnit = 1;
  float canvasScale = 1;
};

struct Group {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

struct Press {
  bool active = false;
  bool taken = false;
  bool dragging = false;
  bool clickEligible = false;
  bool upSent = false;
  Vector2 pressPosition, lastPosition;
  float canvasScale = 1;
  Ref<GameObject> pressed;
  Ref<Component> down, up, click, drag;
};

struct State {
  std::vector<Canvas*> canvases;  // enable order
  std::vector<Element> elements;  // draw order
  std::unordered_map<const GameObject*, Rect> screenRects;
  Press press;
  float dragThreshold = 0;  // 0: follows the screen
  int painter = -1;
  UiSubmitStats last;
  // Scratch buffers of Submit, kept to avoid allocating every frame.
  struct Drawn {
    size_t element;
    TexturePtr texture;
    Rect bounds;
    size_t firstVertex, vertexCount;
    int depth = 0;
    int state = 0;  // index of its (texture, clip) pair, in order of first appearance
  };
  std::vector<Drawn> drawn;
  std::vector<DynamicVertex> vertices;
  std::vector<size_t> order;
};

State& S() {
  static State s;
  return s;
}

bool Overlaps(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

// Widget space to screen: the 2D part of the matrix (widgets lie in their canvas's plane).
Vector2 ToScreen(const Matrix4& m, Vector2 p) {
  return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

// Whether `parts` was found on the components `o` has now.
bool PartsCurrent(const GameObject& o, const UiParts& parts) {
  const auto& components = o.components();
  if (components.size() != parts.componentIds.size()) return false;
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i]->GetInstanceID() != parts.componentIds[i]) return false;
  return true;
}

void FindParts(const GameObject& o, UiParts& parts) {
  parts = UiParts{};
  for (auto& c : o.components()) parts.componentIds.push_back(c->GetInstanceID());
  for (auto& c : o.components()) {
    Component* comp = c.get();
    if (auto* g = dynamic_cast<Graphic*>(comp)) parts.graphics.push_back(g);
    else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) parts.group = cg;
    else if (auto* b = dynamic_cast<Button*>(comp)) parts.button = b;
    else if (dynamic_cast<RectMask2D*>(comp)) parts.mask = true;
    if (auto* lc = dynamic_cast<ILayoutController*>(comp)) parts.controllers.emplace_back(comp, lc);
  }
}

Rect ScreenBounds(const Matrix4& m, const LocalRect& r) {
  Vector2 a = ToScreen(m, r.min()), b = ToScreen(m, {r.x, r.y + r.height}), c = ToScreen(m, r.max()),
          d = ToScreen(m, {r.x + r.width, r.y});
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Visit {
  State& s;
  Canvas* canvas;
  float ppu;

  void Node(GameObject& o, const Matrix4& parentToScreen, const LocalRect& parentRect, Group group, bool clipped, Rect clip,
            bool isRoot) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    UiParts local;
    UiParts* parts = rt ? &rt->parts() : &local;
    if (!rt || !PartsCurrent(o, *parts)) FindParts(o, *parts);
    CanvasGroup* cg = parts->group && parts->group->enabled() ? parts->group : nullptr;
    Button* button = parts->button && parts->button->enabled() ? parts->button : nullptr;
    bool mask = parts->mask;
    // Groups place the children (and may size this object) before anything is measured.
    for (auto [comp, lc] : parts->controllers)
      if (comp->enabled()) lc->LayoutChildren();
    LocalRect rect = parentRect;
    Matrix4 toScreen = parentToScreen;
    if (!isRoot) {
      if (rt) {
        rt->ApplyToTransform(parentRect);
        rect = rt->RectIn(parentRect);
      }
      const Transform& t = o.transform();
      float extra = button ? button->visualScale() : 1.0f;
      toScreen = parentToScreen * Math::TRS(t.localPosition(), t.localRotation(), t.localScale() * extra);
    }
    if (cg) {
      if (cg->ignoreParentGroups) group = Group{};
      group.alpha *= cg->alpha;
      group.interactable = group.interactable && cg->interactable;
      group.blocksRaycasts = group.blocksRaycasts && cg->blocksRaycasts;
    }
    Rect bounds = ScreenBounds(toScreen, rect);
    s.screenRects[&o] = bounds;
    if (mask) {
      clip = clipped ? Intersection(clip, bounds) : bounds;
      clipped = true;
    }
    if (button) button->RefreshVisual(group.interactable);
    for (Graphic* g : parts->graphics) {
      if (!g->enabled()) continue;
      Element e;
      e.graphic = Ref<Graphic>(g);
      e.toScreen = toScreen;
      e.rect = rect;
      e.clipped = clipped;
      e.clip = clip;
      e.alpha = group.alpha;
      e.raycast = g->raycastTarget && group.blocksRaycasts;
      e.pixelsPerUnit = ppu;
      e.canvasScale = canvas->scaleFactor();
      s.elements.push_back(std::move(e));
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
      GameObject* child = o.child(i);
      if (child->activeInHierarchy()) Node(*child, toScreen, rect, group, clipped, clip, false);
    }
  }
};

const Element* Hit(Vector2 p) {
  State& s = S();
  for (size_t i = s.elements.size(); i-- > 0;) {
    const Element& e = s.elements[i];
    if (!e.raycast) continue;
    Graphic* g = e.graphic.get();
    if (!g || !g->isActiveAndEnabled()) continue;
    if (e.clipped && !e.clip.Contains(p)) continue;
    Vector4 local = glm::inverse(e.toScreen) * Vector4(p.x, p.y, 0, 1);
    if (g->Raycast({local.x, local.y}, e.rect)) return &e;
  }
  return nullptr;
}

// The nearest enabled component at or above `o` that is a `Handler`.
template <class Handler>
Component* Nearest(GameObject* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return c.get();
  return nullptr;
}

template <class Handler>
Handler* Live(const Ref<Component>& r) {
  Component* c = r.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<Handler*>(c) : nullptr;
}

PointerEventData EventAt(const Press& p, Vector2 position) {
  PointerEventData e;
  e.position = position;
  e.pressPosition = p.pressPosition;
  e.delta = position - p.lastPosition;
  e.pressed = p.pressed.get();
  e.dragging = p.dragging;
  e.canvasScale = p.canvasScale;
  return e;
}

// Ends the press without a click (a full-screen ad took the screen, or a new press began).
// The press ends (lifted or cancelled): its up handler hears the release unless a drag already
// took it, and its drag handler hears the drag and the press end.
void ReleaseHandlers(const Press& p, const PointerEventData& e) {
  if (!p.upSent)
    if (auto* h = Live<IPointerUpHandler>(p.up)) h->OnPointerUp(e);
  if (auto* d = Live<IDragHandler>(p.drag)) {
    if (p.dragging) d->OnEndDrag(e);
    d->OnPressReleased(e);
  }
}

void CancelPress(Vector2 position) {
  Press& p = S().press;
  if (!p.active) return;
  PointerEventData e = EventAt(p, position);
  ReleaseHandlers(p, e);
  p = Press{};
}

void BeginPress(Vector2 position) {
  State& s = S();
  Press& p = s.press;
  p = Press{};
  p.active = true;
  p.pressPosition = p.lastPosition = position;
  const Element* hit = Hit(position);
  if (!hit) return;
  p.taken = true;
  p.clickEligible = true;
  p.canvasScale = hit->canvasScale;
  GameObject* o = &hit->graphic->gameObject();
  p.pressed = Ref<GameObject>(o);
  p.down = Ref<Component>(Nearest<IPointerDownHandler>(o));
  p.up = Ref<Component>(Nearest<IPointerUpHandler>(o));
  p.click = Ref<Component>(Nearest<IPointerClickHandler>(o));
  p.drag = Ref<Component>(Nearest<IDragHandler>(o));
  PointerEventData e = EventAt(p, position);
  if (auto* h = Live<IPointerDownHandler>(p.down)) h->OnPointerDown(e);
  if (auto* d = Live<IDragHandler>(p.drag)) d->OnInitializePotentialDrag(e);
}

void MovePress(Vector2 position) {
  State& s = S();
  Press& p = s.press;
  IDragHandler* d = Live<IDragHandler>(p.drag);
  if (d && !p.dragging && glm::length(position - p.pressPosition) >= UiSystem::dragThreshold()) {
    // The scroll view takes over: the button under the finger lets go and will not click.
    p.dragging = true;
    p.clickEligible = false;
    PointerEventData e = EventAt(p, position);
    if (!p.upSent)
      if (auto* h = Live<IPointerUpHandler>(p.up)) h->OnPointerUp(e);
    p.upSent = true;
    d->OnBeginDrag(e);
  }
  if (d && p.dragging && position != p.lastPosition) d->OnDrag(EventAt(p, position));
  p.lastPosition = position;
}

void EndPress(Vector2 position) {
  Press& p = S().press;
  PointerEventData e = EventAt(p, position);
  ReleaseHandlers(p, e);
  if (p.clickEligible && p.click) {
    // A click needs the release over the same handler the press found.
    const Element* hit = Hit(position);
    Component* there = hit ? Nearest<IPointerClickHandler>(&hit->graphic->gameObject()) : nullptr;
    if (there && there == p.click.get())
      if (auto* h = Live<IPointerClickHandler>(p.click)) h->OnPointerClick(e);
  }
  bool taken = p.taken;
  p = Press{};
  p.taken = taken;  // the game still asks about this frame's release
}

}  // namespace

float UiSystem::dragThreshold() {
  if (S().dragThreshold > 0) return S().dragThreshold;
  return std::max(kMinDragThreshold, std::min(Screen::width(), Screen::height()) * 0.01f);
}
void UiSystem::SetDragThreshold(float pixels) { S().dragThreshold = pixels > 0 ? pixels : 0; }

void UiSystem::Register(Canvas& canvas) {
  auto& list = S().canvases;
  if (std::find(list.begin(), list.end(), &canvas) == list.end()) list.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  auto& list = S().canvases;
  list.erase(std::remove(list.begin(), list.end(), &canvas), list.end());
}

void UiSystem::Layout() {
  State& s = S();
  s.elements.clear();
  s.screenRects.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : s.canvases)
    if (c->isActiveAndEnabled() && !(c->gameObject().parent() && Canvas::Of(*c->gameObject().parent()))) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const float height = static_cast<float>(Screen::height());
  // Every canvas covers the safe area (the screen less the device's insets and the banner).
  const Rect area = SafeArea::rect();
  for (Canvas* canvas : roots) {
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    float f = canvas->scaleFactor();
    // The canvas's Transform is placed so that its world units are screen pixels (y up).
    Transform& t = canvas->transform();
    Vector3 centre(area.x + area.width * 0.5f, height - (area.y + area.height * 0.5f), 0);
    if (t.position() != centre) t.SetPosition(centre);
    if (t.localScale() != Vector3(f, f, f)) t.SetLocalScale({f, f, f});
    Matrix4 flip(1.0f);
    flip[1][1] = -1;
    flip[3][1] = height;
    Matrix4 toScreen = flip * Math::TRS(centre, Quaternion(1, 0, 0, 0), Vector3(f, f, 1));
    Vector2 size = canvas->size();
    LocalRect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Visit{s, canvas, f}.Node(canvas->gameObject(), toScreen, rect, Group{}, false, Rect{}, true);
  }
}

void UiSystem::ProcessPointer(bool takenElsewhere) {
  PointerSample sample;
  sample.held = Input::GetMouseButton(0);
  sample.down = Input::GetMouseButtonDown(0);
  sample.up = Input::GetMouseButtonUp(0);
  sample.position = Input::mousePosition();
  ProcessPointer(sample, takenElsewhere);
}

void UiSystem::ProcessPointer(const PointerSample& sample, bool takenElsewhere) {
  State& s = S();
  if (!s.press.active) s.press.taken = false;
  // Only a new press, and a press a widget took (its release may click), ask what lies under
  // the finger; a touch that began on no widget (the driving touch) has nothing to hit until it
  // lifts. Otherwise the render's layout is enough.
  const bool newPress = sample.down && !takenElsewhere;
  if (newPress || (s.press.active && s.press.taken)) Layout();
  if (!sample.down && !sample.up && !sample.held && !s.press.active) return;
  if (takenElsewhere) {
    CancelPress(sample.position);
    s.press = Press{};
    return;
  }
  if (sample.down) {
    CancelPress(sample.position);
    BeginPress(sample.position);
  }
  if (!s.press.active) return;
  MovePress(sample.position);
  if (sample.up || !sample.held) EndPress(sample.position);
}

bool UiSystem::pressTaken() { return S().press.taken; }
GameObject* UiSystem::pressTarget() {
  const Press& p = S().press;
  if (!p.active) return nullptr;
  Component* c = p.down ? p.down.get() : p.click.get();
  return c ? &c->gameObject() : nullptr;
}

void UiSystem::HandOverPress() {
  Press& p = S().press;
  if (!p.active) return;
  CancelPress(p.lastPosition);
}

Graphic* UiSystem::Raycast(Vector2 screenPosition) {
  const Element* e = Hit(screenPosition);
  return e ? e->graphic.get() : nullptr;
}

bool UiSystem::ScreenRectOf(const GameObject& object, Rect& out) {
  auto it = S().screenRects.find(&object);
  if (it == S().screenRects.end()) return false;
  out = it->second;
  return true;
}

UiSubmitStats UiSystem::Submit() {
  State& s = S();
  Layout();
  UiSubmitStats stats;
  auto build = [&] {
    s.drawn.clear();
    s.vertices.clear();
    for (size_t i = 0; i < s.elements.size(); ++i) {
      Element& e = s.elements[i];
      Graphic* g = e.graphic.get();
      if (!g) continue;
      Color tint = g->tint();
      float alpha = e.alpha * tint.a;
      if (alpha <= 0) continue;
      const UiMesh& mesh = g->Mesh(e.rect, e.pixelsPerUnit);
      if (mesh.vertices.empty()) continue;
      State::Drawn d;
      d.element = i;
      d.texture = g->mainTexture();
      if (!d.texture) d.texture = Texture::White();
      d.firstVertex = s.vertices.size();
      d.vertexCount = mesh.vertices.size();
      Matrix4 m = e.toScreen;
      // Unscaled, unturned text lands on whole pixels (its glyphs are laid out on them).
      if (g->SnapsToPixels() && m[0][1] == 0 && m[1][0] == 0 && std::abs(m[0][0] - e.pixelsPerUnit) < 1e-4f &&
          std::abs(m[1][1] + e.pixelsPerUnit) < 1e-4f) {
        m[3][0] = std::round(m[3][0]);
        m[3][1] = std::round(m[3][1]);
      }
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (const UiVertex& v : mesh.vertices) {
        Vector2 p = ToScreen(m, v.position);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        s.vertices.push_back({Vector3(p, 0), v.uv, Color(v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * alpha)});
      }
      d.bounds = {x0, y0, x1 - x0, y1 - y0};
      if (e.clipped) {
        if (!Overlaps(d.bounds, e.clip)) {
          s.vertices.resize(d.firstVertex);
          continue;
        }
        d.bounds = Intersection(d.bounds, e.clip);
      }
      s.drawn.push_back(std::move(d));
    }
  };
  uint64_t generation = FontAtlas::generation();
  build();
  // The glyph atlas started over while texts were built: build again against the new one.
  if (FontAtlas::generation() != generation) build();
  FontAtlas::Flush();

  // Batching: a widget may move down past earlier widgets it does not overlap. Its depth is
  // one more than any overlapping widget of another state, the same as one of its own state;
  // drawing by depth, then state, keeps every overlap in order and groups the rest.
  auto sameState = [&](const State::Drawn& a, const State::Drawn& b) {
    const Element& ea = s.elements[a.element];
    const Element& eb = s.elements[b.element];
    return a.texture == b.texture && ea.clipped == eb.clipped && (!ea.clipped || ea.clip == eb.clip);
  };
  std::vector<size_t> firstOfState;
  for (size_t i = 0; i < s.drawn.size(); ++i) {
    State::Drawn& d = s.drawn[i];
    d.state = -1;
    for (size_t k = 0; k < firstOfState.size(); ++k)
      if (sameState(s.drawn[firstOfState[k]], d)) {
        d.state = static_cast<int>(k);
        break;
      }
    if (d.state < 0) {
      d.state = static_cast<int>(firstOfState.size());
      firstOfState.push_back(i);
    }
    d.depth = 0;
    for (size_t j = 0; j < i; ++j) {
      const State::Drawn& o = s.drawn[j];
      if (Overlaps(o.bounds, d.bounds)) d.depth = std::max(d.depth, o.depth + (o.state == d.state ? 0 : 1));
    }
  }
  s.order.resize(s.drawn.size());
  for (size_t i = 0; i < s.order.size(); ++i) s.order[i] = i;
  std::stable_sort(s.order.begin(), s.order.end(), [&](size_t a, size_t b) {
    const State::Drawn& da = s.drawn[a];
    const State::Drawn& db = s.drawn[b];
    return da.depth != db.depth ? da.depth < db.depth : da.state < db.state;
  });

  int previousState = -1;
  for (size_t index : s.order) {
    const State::Drawn& d = s.drawn[index];
    const Element& e = s.elements[d.element];
    if (d.state != previousState) ++stats.drawCalls;
    previousState = d.state;
    if (e.clipped) Overlay::PushClip(e.clip);
    Overlay::DrawQuads(&s.vertices[d.firstVertex], d.vertexCount / 4, d.texture);
    stats.quads += static_cast<int>(d.vertexCount / 4);
    if (e.clipped) Overlay::PopClip();
    ++stats.widgets;
  }
  s.last = stats;
  return stats;
}

const UiSubmitStats& UiSystem::lastSubmit() { return S().last; }

void UiSystem::InstallPainter() {
  if (S().painter >= 0) return;
  S().painter = Overlay::AddPainter([] { Submit(); });
}

void UiSystem::RemovePainter() {
  if (S().painter >= 0) Overlay::RemovePainter(S().painter);
  S().painter = -1;
}

void UiSystem::Reset() {
  State& s = S();
  RemovePainter();
  s.canvases.clear();
  s.elements.clear();
  s.screenRects.clear();
  s.press = Press{};
  s.dragThreshold = 0;
  s.last = {};
}

}  // namespace hl
