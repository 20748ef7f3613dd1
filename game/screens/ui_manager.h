#pragma once
// UIManager: the screen manager on the user-interface root. Screens are its direct children,
// switched by name.
#include <string_view>

#include "engine/scene/component.h"

namespace hl {

class UIManager : public Behaviour<UIManager> {
 public:
  static inline UIManager* Instance = nullptr;

  void ShowPanel(std::string_view panelName, bool show);
  GameObject* GetPanel(std::string_view panelName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hl
