#pragma once
// CustomizePanel: the customize screen, the frame around the collection pages — tab buttons that
// switch between the skin page and the decoration page, a coin counter that counts to the
// player's coins in one second, and a return button that closes the screen and begins the level
// afresh (so it is built with the current decoration and the car in the current skin).
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace hl {

class CustomizePanel : public Behaviour<CustomizePanel> {
 public:
  static constexpr float CoinCountSeconds = 1.0f;
  static constexpr const char* ChosenSprite = "Image_TypeOnChosen";
  static constexpr const char* NotChosenSprite = "Image_TypeNotOnChosen";
  static Color ChosenCaption() { return Color(1, 1, 1, 1); }
  static Color NotChosenCaption() { return Color(152 / 255.0f, 152 / 255.0f, 152 / 255.0f, 1); }

  Ref<Transform> trans_BtnTypes;
  Ref<Transform> trans_TypePanels;
  Ref<Button> btn_Return;
  Ref<Text> text_Coin;
  std::vector<Ref<Button>> btns_Type;
  std::vector<Ref<GameObject>> typePanels;

  void OnClickBtnType(int index);
  void UpdateCoin(int coin);
  void OnClickBtnReturn();

  // The page shown now (-1 before any tab was chosen and none is shown).
  int ShownPage() const;

  // Loads the screens' sprite atlas (tabs, cells, decoration pictures); each screen does on creation.
  static void LoadArt();

 protected:
  void Awake() override;

 private:
  ScopedSubscription coinChanged_;  // the profile's, from Awake on
};

}  // namespace hl
