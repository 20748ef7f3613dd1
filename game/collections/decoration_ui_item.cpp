/*
 * Shows a cell's lock only while it has a catalogue entry that is still locked.
 */
#include "game/collections/decoration_ui_item.h"

namespace hl {

void DecorationUIItem::Refresh() {
  if (GameObject* lock = lockedImage.get()) lock->SetActive(data && !data->hasUnlocked);
}

}  // namespace hl
