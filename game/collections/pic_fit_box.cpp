/*
 * Sets the layout height that keeps a sprite's proportions at the rect's width, using the
 * components cached in OnEnable.
 */
#include "game/collections/pic_fit_box.h"

namespace hl {

void PicFitBox::OnEnable() {
  le = GetComponent<LayoutElement>();
  image = GetComponent<Image>();
}

void PicFitBox::Fit() {
  LayoutElement* element = le.get();
  Image* picture = image.get();
  if (!element || !picture) return;
  UiSpritePtr sprite = picture->sprite();
  RectTransform* rect = picture->rectTransform();
  // A sprite without width would make the division below meaningless.
  if (!sprite || !rect || sprite->rect.width <= 0) return;
  // A 200 by 100 sprite in a rect with sizeDelta.x of 300 gets 100 / 200 * 300 = 150.
  element->preferredHeight = sprite->rect.height / sprite->rect.width * rect->sizeDelta.x;
}

}  // namespace hl
