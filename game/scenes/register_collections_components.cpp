// Scene-file names and fields of the customize, skin and decoration screens. Arrays of buttons
// are read one entry per key with the index appended ("btns_UnlockRandom0", "btns_UnlockRandom1").
#include <string>

#include "engine/resources/component_registry.h"
#include "game/collections/customize_panel.h"
#include "game/collections/decoration_panel.h"
#include "game/collections/decoration_ui_item.h"
#include "game/collections/page_swipe_area.h"
#include "game/collections/pic_fit_box.h"
#include "game/collections/skin_item.h"
#include "game/collections/skin_panel.h"
#include "game/collections/view_scroll.h"

namespace hl {

namespace {
// One reference per skin page, as "<key>0", "<key>1", ...
template <class T>
void ReadPerPage(FieldReader& r, std::string_view field, std::vector<Ref<T>>& out) {
  // Only indexes below PageCount are looked up, so a key numbered PageCount or higher is not read
  // by this loop.
  const int count = SkinPanel::PageCount;
  // A string_view cannot be joined to a std::string with +, hence the copy.
  const std::string key(field);
  // The list gets its full length first, so that an entry's index stays equal to its page number
  // even when a page in between has no key.
  out.resize(static_cast<size_t>(count));
  int used = 0;
  for (int i = 0; i < count; ++i)
    if (r.Has(key + std::to_string(i))) {
      r.Read(key + std::to_string(i), out[i]);
      // Holds the highest index found plus one, not the number of keys found. With keys 0 and 2
      // present it ends at 3, and entry 1 stays as resize left it.
      used = i + 1;
    }
  // Cuts off the pages after the last key, and with no keys at all the list ends up empty. Code
  // that walks the list must therefore go by its size and not by PageCount.
  out.resize(static_cast<size_t>(used));
}
}  // namespace

void RegisterCollectionsComponents() {
  ComponentRegistry::Register<CustomizePanel>("CustomizePanel", {
      {"trans_BtnTypes", &CustomizePanel::trans_BtnTypes},
      {"trans_TypePanels", &CustomizePanel::trans_TypePanels},
      {"btn_Return", &CustomizePanel::btn_Return},
      {"text_Coin", &CustomizePanel::text_Coin},
  });
  // Both button lists go through ReadPerPage. That includes btn_Get100Coin, although its name is
  // singular, so its keys are "btn_Get100Coin0", "btn_Get100Coin1" and so on.
  ComponentRegistry::Register<SkinPanel>("SkinPanel", {
      {"layout", &SkinPanel::layout},
      {"btns_UnlockRandom", &SkinPanel::btns_UnlockRandom, ReadPerPage<Button>},
      {"btn_Get100Coin", &SkinPanel::btn_Get100Coin, ReadPerPage<Button>},
      {"btn_Return", &SkinPanel::btn_Return},
  });
  ComponentRegistry::Register<SkinItem>("SkinItem", {
      {"lockedImage", &SkinItem::lockedImage},
      {"btn_WatchAd", &SkinItem::btn_WatchAd},
      {"btn_Select", &SkinItem::btn_Select},
      {"adUnlockImage", &SkinItem::adUnlockImage},
      {"skinLayout", &SkinItem::skinLayout},
  });
  ComponentRegistry::Register<DecorationPanel>("DecorationPanel", {
      {"btn_Previous", &DecorationPanel::btn_Previous},
      {"btn_Next", &DecorationPanel::btn_Next},
      {"btn_Unlock", &DecorationPanel::btn_Unlock},
      {"btn_Get300Coin", &DecorationPanel::btn_Get300Coin},
      {"selectedImageParent", &DecorationPanel::selectedImageParent},
      {"selectedImageTemplate", &DecorationPanel::selectedImageTemplate},
      {"scrollRect", &DecorationPanel::scrollRect},
  });
  ComponentRegistry::Register<DecorationUIItem>("DecorationUIItem", {
      {"lockedImage", &DecorationUIItem::lockedImage},
      {"stateText", &DecorationUIItem::stateText},
  });
  // Two of these keys nearly match those of DecorationPanel: selectedImagesParent and
  // selectedImageTemplates here, selectedImageParent and selectedImageTemplate there. An entry
  // copied from one to the other needs its keys changed.
  ComponentRegistry::Register<ViewScroll>("ViewScroll", {
      {"selectedImagesParent", &ViewScroll::selectedImagesParent},
      {"selectedImageTemplates", &ViewScroll::selectedImageTemplates},
      {"scrollRect", &ViewScroll::scrollRect},
  });
  ComponentRegistry::Register<PicFitBox>("PicFitBox");
  ComponentRegistry::Register<PageSwipeArea>("PageSwipeArea", {
      {"pager", &PageSwipeArea::pager},
  });
}

}  // namespace hl
