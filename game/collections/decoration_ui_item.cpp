/*
 * Redraws a decoration cell from its record and the current decoration's id; with no record, the
 * lock is hidden and the state text emptied.
 */
#include "game/collections/decoration_ui_item.h"

namespace hl {

void DecorationUIItem::Refresh() {
  const bool owned = data && data->hasUnlocked;
  if (GameObject* lock = lockedImage.get()) lock->SetActive(data && !owned);
  if (Text* state = stateText.get()) {
    const bool inUse = owned && DecorationDataManager::CurDecorationId() == data->Id;
    state->SetText(inUse ? "IN USE" : owned ? "OWNED" : "");
    state->SetColor(inUse ? Color(0.33f, 0.86f, 0.45f, 1) : Color(0.85f, 0.88f, 0.95f, 1));
  }
}

}  // namespace hl
