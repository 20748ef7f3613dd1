/*
 * Splits a scroll view's content into one page per child and keeps curScollIndex as the page in
 * front. Start records each page's scroll position, builds the markers and subscribes to the press
 * events. A swipe and a marker tap both end in GoToPage, which stores the index, recolours the
 * markers and starts the tween.
 */
#include "game/collections/view_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/collections/scroll_pages.h"

namespace hl {

void ViewScroll::Start() {
  if (!scrollRect) scrollRect = GetComponent<ScrollView>();
  ScrollView* view = scrollRect.get();
  RectTransform* content = view ? view->content.get() : nullptr;
  scrollItemNum = content ? static_cast<int>(content->gameObject().childCount()) : 0;
  curScollIndex = 0;
  scrollItemNorPos.clear();
  selectedImageList.clear();
  for (int i = 0; i < scrollItemNum; ++i) {
    scrollItemNorPos.push_back(PageNormalizedPosition(i, scrollItemNum));
    if (Transform* parent = selectedImagesParent.get(); parent && selectedImageTemplates) {
      GameObject& marker = Instantiate(*selectedImageTemplates, parent);
      selectedImageList.emplace_back(MarkerImage(marker));
      if (auto* tap = marker.GetComponent<Button>()) tap->onClick.Add(this, [this, i] { GoToPage(i); });
    }
  }
  if (selectedImagesParent) UpdateSelectedImages();
  if (view) {
    pressed_ = ScopedSubscription(view->onPointerDown, this, [this] { OnPressBegan(Input::mousePosition().x); });
    released_ = ScopedSubscription(view->onPointerUp, this, [this] { OnPressEnded(Input::mousePosition().x); });
  }
}

// Goes by the parent's children, not selectedImageList: paints all of them plain first, then the
// one at curScollIndex, so no old highlight stays behind.
void ViewScroll::UpdateSelectedImages() {
  Transform* parent = selectedImagesParent.get();
  if (!parent) return;
  GameObject& markers = parent->gameObject();
  for (size_t i = 0; i < markers.childCount(); ++i)
    if (auto* image = MarkerImage(*markers.child(i))) image->SetColor(MarkerColor());
  if (curScollIndex >= 0 && static_cast<size_t>(curScollIndex) < markers.childCount())
    if (auto* image = MarkerImage(*markers.child(curScollIndex))) image->SetColor(CurrentMarkerColor());
}

void ViewScroll::OnPressBegan(float pointerX) { startXPos = pointerX; }

void ViewScroll::OnPressEnded(float pointerX) {
  const float d = pointerX - startXPos;
  // From 600 to 350, d is -250 and the index goes up by one; at exactly 200 the same page is asked
  // for again.
  GoToPage(std::abs(d) > SwipePixels ? curScollIndex + (d > 0 ? -1 : 1) : curScollIndex);
}

void ViewScroll::GoToPage(int index) {
  // The inner max keeps the upper bound from falling below zero when there are no pages, as clamp
  // needs; with 4 pages an index of 4 becomes 3.
  curScollIndex = std::clamp(index, 0, std::max(0, scrollItemNum - 1));
  if (selectedImagesParent) UpdateSelectedImages();
  if (ScrollView* view = scrollRect.get(); view && curScollIndex < static_cast<int>(scrollItemNorPos.size()))
    TweenScrollTo(*view, scrollItemNorPos[curScollIndex], SettleSeconds);
}

}  // namespace hl
