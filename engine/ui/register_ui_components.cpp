/*
 * Teaches the component registry how to fill each UI component from a data file. Every type name
 * gets a reader that receives the component and a FieldReader, and copies values either straight
 * into public fields or through setters. The helpers at the top hold what several readers share:
 * vectors, padding, the enabled flag, graphics, text looks and linear layouts. Where a value has
 * limits, the reader checks it after reading and reports the expected form through
 * FieldReader::Error. Order matters inside some readers, since later fields are computed from, or
 * checked against, earlier ones.
 */
#include "engine/ui/register_ui_components.h"
// Data-file fields of the UI components. Vectors of two are [x, y]; colours as everywhere:
//
//   { "name": "PlayButton",
//     "components": [
//       { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
//         "anchoredPosition": [0, 320], "sizeDelta": [560, 160] },
//       { "type": "Image", "sprite": "Button", "imageType": "Sliced", "color": "#FFB020" },
//       { "type": "Button", "transition": "Scale", "pressedScale": 0.94 } ] }
//
// ("imageType" is the Image's type field, since "type" names the component.) The types and their
// fields (names as in C++; enums by their C++ names):
//   Canvas sortingOrder · CanvasScaler uiScaleMode referenceResolution matchWidthOrHeight scaleFactor
//   RectTransform anchorMin anchorMax pivot anchoredPosition sizeDelta offsetMin offsetMax
//   Image sprite color raycastTarget imageType fillMethod fillOrigin fillClockwise fillAmount
//         preserveAspect pixelsPerUnitMultiplier
//   Text text fontSize fontStyle alignment horizontalOverflow verticalOverflow lineSpacing color
//        raycastTarget resizeTextForBestFit resizeTextMinSize resizeTextMaxSize effect effectColor
//        effectDistance
//   Button interactable transition targetGraphic normalColor pressedColor disabledColor pressedScale
//   CanvasGroup alpha interactable blocksRaycasts ignoreParentGroups · RectMask2D
//   ScrollView content viewport horizontal vertical movementType elasticity inertia decelerationRate
//   GridLayout padding [l, r, t, b] cellSize spacing startAxis constraint constraintCount
//              childAlignment fitWidth fitHeight
//   VerticalLayoutGroup / HorizontalLayoutGroup padding spacing childAlignment controlChildCrossSize
//              fitWidth fitHeight
//   LayoutElement ignoreLayout minWidth minHeight preferredWidth preferredHeight
//   WorldText (the Text fields) boxSize unitsPerPixel faceCamera sortingOrder
//   WorldSprite sprite color size faceCamera sortingOrder
// All but RectTransform and CanvasScaler also take "enabled"; UiModelView is described in its header.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_model_view.h"
#include "engine/ui/world_renderers.h"

namespace hl {

void RegisterUiComponents();

namespace {

// Leaves `out` as it was both when the key is absent and when the value has the wrong shape; only
// the second is reported. Both elements are tested before conversion because get<float>() throws
// on a value that is not a number. Whole numbers pass too, so [0, 320] is a valid vector.
void ReadVec2(FieldReader& r, std::string_view key, Vector2& out) {
  const nlohmann::json* j = r.Raw(key);
  if (!j) return;
  if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number())
    out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
  else
    r.Error(key, "[x, y]");
}

// Starts from the component's present state, so a Read that leaves the variable alone puts the
// same state back.
void ReadEnabled(Component& c, FieldReader& r) {
  bool enabled = c.enabled();
  r.Read("enabled", enabled);
  c.SetEnabled(enabled);
}

// The colour goes through its setter, while raycastTarget is a plain field that is read in place.
void ReadGraphic(Graphic& g, FieldReader& r) {
  ReadEnabled(g, r);
  Color c = g.color();
  r.Read("color", c);
  g.SetColor(c);
  r.Read("raycastTarget", g.raycastTarget);
}

// [left, right, top, bottom]
void ReadPadding(FieldReader& r, Padding& out) {
  // The four numbers are passed to Padding by position, so the order in the file and the order
  // Padding takes must stay in step. A list of any other length is reported and the old padding
  // stays.
  const nlohmann::json* j = r.Raw("padding");
  if (!j) return;
  if (j->is_array() && j->size() == 4 && (*j)[0].is_number() && (*j)[1].is_number() && (*j)[2].is_number() && (*j)[3].is_number())
    out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), (*j)[3].get<float>()};
  else
    r.Error("padding", "[left, right, top, bottom]");
}

// Shared by every reader with a TextAnchor field. An initializer_list only refers to its elements,
// but the array behind a namespace-scope list lives as long as the list, so it can be used by
// readers that run much later.
const std::initializer_list<std::pair<const char*, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};

// The axis is not read here: the registered type name decides it, and the caller sets it before
// calling.
void ReadLinear(LinearLayout& l, FieldReader& r) {
  ReadEnabled(l, r);
  ReadPadding(r, l.padding);
  r.Read("spacing", l.spacing);
  r.ReadEnum("childAlignment", l.childAlignment, kAnchors);
  r.Read("controlChildCrossSize", l.controlChildCrossSize);
  r.Read("fitWidth", l.fitWidth);
  r.Read("fitHeight", l.fitHeight);
}

// Calls `set` only when the key is present, so an absent field does not touch the component at
// all. `current` is a copy that Read fills, which lets the setter lambdas check the value before
// passing it on. T follows from `current`, so the getter's type decides how the field is read.
template <class T, class Setter>
void ReadInto(FieldReader& r, std::string_view key, T current, Setter set) {
  if (!r.Has(key)) return;
  r.Read(key, current);
  set(current);
}

// The text and how it looks (shared by Text and WorldText).
void ReadTextLooks(Text& t, FieldReader& r) {
  ReadInto(r, "text", std::string(), [&](const std::string& v) { t.SetText(v); });
  ReadInto(r, "fontSize", t.fontSize(), [&](int v) {
    if (v < 1) r.Error("fontSize", "a whole number above 0");
    t.SetFontSize(v);
  });
  // The enums below are read into a local copy and set back, since Text exposes them only through
  // getters and setters here.
  FontStyle style = t.fontStyle();
  r.ReadEnum("fontStyle", style, {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
  t.SetFontStyle(style);
  TextAnchor a = t.alignment();
  r.ReadEnum("alignment", a, kAnchors);
  t.SetAlignment(a);
  HorizontalWrapMode h = t.horizontalOverflow();
  r.ReadEnum("horizontalOverflow", h, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  t.SetHorizontalOverflow(h);
  VerticalWrapMode v = t.verticalOverflow();
  r.ReadEnum("verticalOverflow", v, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  t.SetVerticalOverflow(v);
  ReadInto(r, "lineSpacing", t.lineSpacing(), [&](float s) { t.SetLineSpacing(s); });
  ReadInto(r, "resizeTextForBestFit", t.resizeTextForBestFit(), [&](bool b) { t.SetResizeTextForBestFit(b); });
  // The two limits are read together and set in one call because they are valid only as a pair. A
  // file that gives just resizeTextMinSize 50 while the current maximum is 40 fails the check,
  // although 50 is fine by itself.
  int minSize = t.resizeTextMinSize(), maxSize = t.resizeTextMaxSize();
  r.Read("resizeTextMinSize", minSize);
  r.Read("resizeTextMaxSize", maxSize);
  if (minSize < 1 || maxSize < minSize) r.Error("resizeTextMaxSize", "1 <= resizeTextMinSize <= resizeTextMaxSize");
  t.SetResizeTextSizes(minSize, maxSize);
  TextEffect e = t.effect();
  r.ReadEnum("effect", e, {{"None", TextEffect::None}, {"Shadow", TextEffect::Shadow}, {"Outline", TextEffect::Outline}});
  t.SetEffect(e);
  ReadInto(r, "effectColor", t.effectColor(), [&](const Color& c) { t.SetEffectColor(c); });
  Vector2 d = t.effectDistance();
  // ReadVec2 keeps the old distance on a malformed value, so the setter then receives what the
  // text already had.
  ReadVec2(r, "effectDistance", d);
  t.SetEffectDistance(d);
}

}  // namespace

// Has to run before data that names these types is loaded. The registered readers capture nothing,
// so they keep no state between components and depend only on their two arguments.
void RegisterUiComponents() {
  // The offsets come last because they are not stored: SetOffsetMin and SetOffsetMax turn them
  // into sizeDelta and anchoredPosition using the pivot. Read earlier, they would be computed with
  // the wrong pivot or overwritten by the plain fields. With pivot 0.5, sizeDelta 100 and position
  // 0, offsetMin 20 gives sizeDelta 30 and position 35; offsetMax -20 then gives sizeDelta -40 and
  // position 0, an inset of 20 on both sides when the anchors are stretched.
  ComponentRegistry::Register<RectTransform>("RectTransform", [](RectTransform& t, FieldReader& r) {
    ReadVec2(r, "anchorMin", t.anchorMin);
    ReadVec2(r, "anchorMax", t.anchorMax);
    ReadVec2(r, "pivot", t.pivot);
    ReadVec2(r, "anchoredPosition", t.anchoredPosition);
    ReadVec2(r, "sizeDelta", t.sizeDelta);
    Vector2 v;
    if (r.Has("offsetMin")) {
      // Preloaded with the present offset, so a malformed value results in a move by zero and the
      // corner stays where it is.
      v = t.offsetMin();
      ReadVec2(r, "offsetMin", v);
      t.SetOffsetMin(v);
    }
    if (r.Has("offsetMax")) {
      v = t.offsetMax();
      ReadVec2(r, "offsetMax", v);
      t.SetOffsetMax(v);
    }
  });

  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, FieldReader& r) {
    ReadEnabled(c, r);
    r.Read("sortingOrder", c.sortingOrder);
  });

  // Has no "enabled" field. The checks look at the component's values after reading, so they also
  // run for keys the file leaves out.
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, FieldReader& r) {
    r.ReadEnum("uiScaleMode", c.uiScaleMode,
               {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    ReadVec2(r, "referenceResolution", c.referenceResolution);
    // The resolution is replaced as a pair: [800, 0] becomes [1080, 1920], not [800, 1920].
    if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0) {
      r.Error("referenceResolution", "a width and height above 0");
      c.referenceResolution = {1080, 1920};
    }
    r.Read("matchWidthOrHeight", c.matchWidthOrHeight);
    if (c.matchWidthOrHeight < 0 || c.matchWidthOrHeight > 1) {
      r.Error("matchWidthOrHeight", "a number from 0 (width) to 1 (height)");
      // Clamped to the nearer end instead of reset, so 1.5 becomes 1 and matches height only.
      c.matchWidthOrHeight = Math::Clamp01(c.matchWidthOrHeight);
    }
    r.Read("scaleFactor", c.scaleFactor);
    if (c.scaleFactor <= 0) {
      r.Error("scaleFactor", "a number above 0");
      c.scaleFactor = 1;
    }
  });

  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& r) {
    ReadEnabled(g, r);
    r.Read("alpha", g.alpha);
    r.Read("interactable", g.interactable);
    r.Read("blocksRaycasts", g.blocksRaycasts);
    r.Read("ignoreParentGroups", g.ignoreParentGroups);
  });

  ComponentRegistry::Register<RectMask2D>("RectMask2D", [](RectMask2D& m, FieldReader& r) { ReadEnabled(m, r); });

  ComponentRegistry::Register<Image>("Image", [](Image& img, FieldReader& r) {
    ReadGraphic(img, r);
    ReadInto(r, "sprite", std::string(), [&](const std::string& v) { img.SetSprite(v); });
    ImageType type = img.type();
    r.ReadEnum("imageType", type, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    img.SetType(type);
    // Must be read before fillOrigin, whose range depends on it.
    FillMethod method = img.fillMethod();
    r.ReadEnum("fillMethod", method,
               {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
    img.SetFillMethod(method);
    int origin = img.fillOrigin();
    r.Read("fillOrigin", origin);
    // Radial360 can start from four sides, the straight fills from two. An origin of 3 is kept
    // with Radial360 but reported and set to 0 with Horizontal. The check covers the current
    // origin too, so changing only the method can trigger it.
    int maxOrigin = method == FillMethod::Radial360 ? 3 : 1;
    if (origin < 0 || origin > maxOrigin) {
      r.Error("fillOrigin", maxOrigin == 3 ? "0 (bottom), 1 (right), 2 (top) or 3 (left)" : "0 (left / bottom) or 1 (right / top)");
      origin = 0;
    }
    img.SetFillOrigin(origin);
    ReadInto(r, "fillClockwise", img.fillClockwise(), [&](bool v) { img.SetFillClockwise(v); });
    ReadInto(r, "fillAmount", img.fillAmount(), [&](float v) {
      if (v < 0 || v > 1) r.Error("fillAmount", "a number from 0 to 1");
      img.SetFillAmount(v);
    });
    ReadInto(r, "preserveAspect", img.preserveAspect(), [&](bool v) { img.SetPreserveAspect(v); });
    ReadInto(r, "pixelsPerUnitMultiplier", img.pixelsPerUnitMultiplier(), [&](float v) {
      if (v <= 0) r.Error("pixelsPerUnitMultiplier", "a number above 0");
      img.SetPixelsPerUnitMultiplier(v);
    });
  });

  ComponentRegistry::Register<Text>("Text", [](Text& t, FieldReader& r) {
    ReadGraphic(t, r);
    ReadTextLooks(t, r);
  });

  // Only interactable goes through a setter, and only when the file names it; the look of each
  // state is written directly into the fields.
  ComponentRegistry::Register<Button>("Button", [](Button& b, FieldReader& r) {
    ReadEnabled(b, r);
    ReadInto(r, "interactable", b.interactable(), [&](bool v) { b.SetInteractable(v); });
    r.ReadEnum("transition", b.transition,
               {{"None", ButtonTransition::None}, {"ColorTint", ButtonTransition::ColorTint}, {"Scale", ButtonTransition::Scale}});
    r.Read("targetGraphic", b.targetGraphic);
    r.Read("normalColor", b.normalColor);
    r.Read("pressedColor", b.pressedColor);
    r.Read("disabledColor", b.disabledColor);
    r.Read("pressedScale", b.pressedScale);
  });

  // Takes the common graphic fields first, then the model of its own.
  ComponentRegistry::Register<UiModelView>("UiModelView", [](UiModelView& v, FieldReader& r) {
    ReadGraphic(v, r);
    r.Read("model", v.model);
  });

  ComponentRegistry::Register<ScrollView>("ScrollView", [](ScrollView& v, FieldReader& r) {
    ReadEnabled(v, r);
    r.Read("content", v.content);
    r.Read("viewport", v.viewport);
    r.Read("horizontal", v.horizontal);
    r.Read("vertical", v.vertical);
    r.ReadEnum("movementType", v.movementType,
               {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}});
    r.Read("elasticity", v.elasticity);
    r.Read("inertia", v.inertia);
    r.Read("decelerationRate", v.decelerationRate);
    // The rate is the share of speed left after one second: at 0.135, a fling of 1000 units per
    // second is down to 135 a second later. Above 1 the content would speed up by itself, so a
    // value such as 1.2 is reported and replaced with the field's default.
    if (v.decelerationRate < 0 || v.decelerationRate > 1) {
      r.Error("decelerationRate", "a number from 0 (stops at once) to 1 (never slows)");
      v.decelerationRate = 0.135f;
    }
  });

  ComponentRegistry::Register<GridLayout>("GridLayout", [](GridLayout& g, FieldReader& r) {
    ReadEnabled(g, r);
    ReadPadding(r, g.padding);
    ReadVec2(r, "cellSize", g.cellSize);
    ReadVec2(r, "spacing", g.spacing);
    r.ReadEnum("startAxis", g.startAxis, {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    r.ReadEnum("constraint", g.constraint,
               {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount},
                {"FixedRowCount", GridConstraint::FixedRowCount}});
    r.Read("constraintCount", g.constraintCount);
    // Checked whatever the constraint is, so a count of 0 is reported even for a Flexible grid.
    // The fallback of 1 means a single column or row once a fixed constraint is used.
    if (g.constraintCount < 1) {
      r.Error("constraintCount", "a whole number above 0");
      g.constraintCount = 1;
    }
    r.ReadEnum("childAlignment", g.childAlignment, kAnchors);
    r.Read("fitWidth", g.fitWidth);
    r.Read("fitHeight", g.fitHeight);
  });

  // The same C++ type is registered under two names that differ only in the axis they set. The
  // file cannot override the axis, as ReadLinear has no key for it.
  ComponentRegistry::Register<LinearLayout>("VerticalLayoutGroup", [](LinearLayout& l, FieldReader& r) {
    l.axis = GridAxis::Vertical;
    ReadLinear(l, r);
  });
  ComponentRegistry::Register<LinearLayout>("HorizontalLayoutGroup", [](LinearLayout& l, FieldReader& r) {
    l.axis = GridAxis::Horizontal;
    ReadLinear(l, r);
  });

  ComponentRegistry::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, FieldReader& r) {
    ReadEnabled(e, r);
    r.Read("ignoreLayout", e.ignoreLayout);
    r.Read("minWidth", e.minWidth);
    r.Read("minHeight", e.minHeight);
    r.Read("preferredWidth", e.preferredWidth);
    r.Read("preferredHeight", e.preferredHeight);
  });

  // The text is a member of this component, so "enabled" is read on the component and the colour
  // on the inner text. ReadGraphic would apply both to the inner text, and would read
  // raycastTarget as well.
  ComponentRegistry::Register<WorldText>("WorldText", [](WorldText& w, FieldReader& r) {
    ReadEnabled(w, r);
    r.Read("sortingOrder", w.sortingOrder);
    ReadInto(r, "color", w.text.color(), [&](const Color& c) { w.text.SetColor(c); });
    ReadTextLooks(w.text, r);
    ReadVec2(r, "boxSize", w.boxSize);
    r.Read("unitsPerPixel", w.unitsPerPixel);
    // Converts text pixels to world units, so it must stay positive. The fallback of 0.01 makes
    // 200 pixels 2 units long.
    if (w.unitsPerPixel <= 0) {
      r.Error("unitsPerPixel", "a number above 0");
      w.unitsPerPixel = 0.01f;
    }
    r.Read("faceCamera", w.faceCamera);
  });

  // Unlike Image, its sprite and colour are plain fields and are read in place without setters.
  ComponentRegistry::Register<WorldSprite>("WorldSprite", [](WorldSprite& w, FieldReader& r) {
    ReadEnabled(w, r);
    r.Read("sortingOrder", w.sortingOrder);
    r.Read("sprite", w.sprite);
    r.Read("color", w.color);
    ReadVec2(r, "size", w.size);
    r.Read("faceCamera", w.faceCamera);
  });
}

}  // namespace hl
