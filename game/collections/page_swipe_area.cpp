/*
 * Hands the pager the x of a press and of its release; the moves between are dropped.
 */
#include "game/collections/page_swipe_area.h"

namespace hl {

void PageSwipeArea::OnInitializePotentialDrag(const PointerEventData& e) {
  if (ViewScroll* p = pager.get()) p->OnPressBegan(e.position.x);
}

void PageSwipeArea::OnPressReleased(const PointerEventData& e) {
  if (ViewScroll* p = pager.get()) p->OnPressEnded(e.position.x);
}

}  // namespace hl
