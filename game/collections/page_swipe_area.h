#pragma once
// PageSwipeArea: an area beside a paged scroll view (the skin screen's preview) whose swipes turn
// its pages as a swipe on the cells does: the press and its release go to the ViewScroll.
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "game/collections/view_scroll.h"

namespace hl {

class PageSwipeArea : public Behaviour<PageSwipeArea>, public IDragHandler {
 public:
  Ref<ViewScroll> pager;

  void OnInitializePotentialDrag(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData&) override {}
  void OnEndDrag(const PointerEventData&) override {}
  void OnPressReleased(const PointerEventData& e) override;
};

}  // namespace hl
