#pragma once
// ViewScroll: turns a horizontal scroll view into pages that a swipe turns — a press and release
// more than 200 pixels apart moves one page against the swipe's direction, anything shorter
// springs back — with one position marker per page (white, the current one orange). The view
// settles on a page in 0.3 s whatever the finger did. The press and its release come from the
// scroll view's own pointer events, so presses that begin on a cell's button count too; other
// areas (the skin preview) pass theirs on through a PageSwipeArea. A tap on a marker (a button
// in the marker's template) goes to its page.
#include <vector>

#include "engine/events/event.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"

namespace hl {

class ViewScroll : public Behaviour<ViewScroll> {
 public:
  static constexpr float SwipePixels = 200;
  static constexpr float SettleSeconds = 0.3f;
  static Color MarkerColor() { return Color(1, 1, 1, 0.8f); }
  static Color CurrentMarkerColor() { return Color(1, 0.6f, 0, 1); }

  Ref<Transform> selectedImagesParent;  // optional: no markers without it
  TemplateRef selectedImageTemplates = nullptr;
  std::vector<Ref<Image>> selectedImageList;
  Ref<ScrollView> scrollRect;
  int scrollItemNum = 0;
  int curScollIndex = 0;
  std::vector<float> scrollItemNorPos;
  float startXPos = 0;

  void UpdateSelectedImages();
  // The press on the scroll view began / ended with the pointer at this horizontal position.
  void OnPressBegan(float pointerX);
  void OnPressEnded(float pointerX);
  // Goes to page `index` (clamped), with the same settling as a swipe.
  void GoToPage(int index);

 protected:
  void Start() override;

 private:
  ScopedSubscription pressed_, released_;  // the scroll view's, from Start on
};

}  // namespace hl
