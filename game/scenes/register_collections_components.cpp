// Scene-file names and fields of the customize, skin and decoration screens. Arrays of buttons
// are read one entry per key with the index appended ("btns_UnlockRandom0", "btns_UnlockRandom1").
#include <string>

#include "engine/resources/component_registry.h"
#include "game/collections/customize_panel.h"
#include "game/collections/decoration_panel.h"
#include "game/collections/decoration_ui_item.h"
#include "game/collections/pic_fit_box.h"
#include "game/collections/skin_item.h"
#include "game/collections/skin_panel.h"
#include "game/collections/view_scroll.h"

namespace hl {

namespace {
// Fills the list from numbered keys and cuts it after the highest index found. With count 3 and
// only key0 and key2 present, the list ends with three entries and entry 1 is left unread; with
// only key0 it ends with one. A key numbered count or higher is not looked at.
template <class T>
void ReadIndexed(FieldReader& r, const std::string& key, std::vector<Ref<T>>& out, int count) {
  // Full size before the first read, so that out[i] exists for each index whichever keys are
  // present.
  out.resize(static_cast<size_t>(count));
  int used = 0;
  for (int i = 0; i < count; ++i)
    if (r.Has(key + std::to_string(i))) {
      r.Read(key + std::to_string(i), out[i]);
      // One past the last index found, not a count of hits, so a gap does not shift later entries
      // to another index.
      used = i + 1;
    }
  out.resize(static_cast<size_t>(used));
}
}  // namespace

// The strings are what the data files spell, and the members are the C++ side. Renaming a member
// needs a change only on the right, but changing a string breaks the files that use it.
void RegisterCollectionsComponents() {
  ComponentRegistry::Register<CustomizePanel>("CustomizePanel", [](CustomizePanel& c, FieldReader& r) {
    r.Read("trans_BtnTypes", c.trans_BtnTypes);
    r.Read("trans_TypePanels", c.trans_TypePanels);
    r.Read("btn_Return", c.btn_Return);
    r.Read("text_Coin", c.text_Coin);
  });
  ComponentRegistry::Register<SkinPanel>("SkinPanel", [](SkinPanel& c, FieldReader& r) {
    r.Read("layout", c.layout);
    // PageCount bounds both lists, so a data file can fill at most one entry per page in each.
    ReadIndexed(r, "btns_UnlockRandom", c.btns_UnlockRandom, SkinPanel::PageCount);
    ReadIndexed(r, "btn_Get100Coin", c.btn_Get100Coin, SkinPanel::PageCount);
    r.Read("btn_Return", c.btn_Return);
  });
  ComponentRegistry::Register<SkinItem>("SkinItem", [](SkinItem& c, FieldReader& r) {
    r.Read("lockedImage", c.lockedImage);
    r.Read("btn_WatchAd", c.btn_WatchAd);
    r.Read("btn_Select", c.btn_Select);
    r.Read("adUnlockImage", c.adUnlockImage);
    r.Read("skinLayout", c.skinLayout);
  });
  ComponentRegistry::Register<DecorationPanel>("DecorationPanel", [](DecorationPanel& c, FieldReader& r) {
    r.Read("btn_Previous", c.btn_Previous);
    r.Read("btn_Next", c.btn_Next);
    r.Read("btn_Unlock", c.btn_Unlock);
    r.Read("btn_Get300Coin", c.btn_Get300Coin);
    r.Read("selectedImageParent", c.selectedImageParent);
    r.Read("selectedImageTemplate", c.selectedImageTemplate);
    r.Read("scrollRect", c.scrollRect);
  });
  ComponentRegistry::Register<DecorationUIItem>("DecorationUIItem", [](DecorationUIItem& c, FieldReader& r) {
    r.Read("lockedImage", c.lockedImage);
  });
  ComponentRegistry::Register<ViewScroll>("ViewScroll", [](ViewScroll& c, FieldReader& r) {
    r.Read("selectedImagesParent", c.selectedImagesParent);
    r.Read("selectedImageTemplates", c.selectedImageTemplates);
    r.Read("scrollRect", c.scrollRect);
  });
  // Has no reader, as it takes no fields from data, but still needs registering so that a scene
  // file can name it.
  ComponentRegistry::Register<PicFitBox>("PicFitBox");
}

}  // namespace hl
