#pragma once
// UIManager: the screen manager on the user-interface root. Screens are its direct children,
// switched by name; nothing is cached, each call looks the name up again.
#include <map>
#include <vector>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace hl {

class UIManager : public Behaviour<UIManager> {
 public:
  static inline UIManager* Instance = nullptr;

  // The level-progress widget the screens pass between them (set in the scene).
  Ref<RectTransform> levelProgress;

  // The canvas reference resolution for a screen `screenHeight` pixels tall: a 1080 x 2248
  // phone keeps 1080 x 2248, taller screens get a narrower reference width.
  static Vector2 ReferenceResolutionFor(float screenHeight);

  // Shows or hides the child of that name. An unknown name logs one line and does nothing.
  void ShowPanel(std::string_view panelName, bool show);
  // The child of that name, or null (after one log line) when no child bears it.
  GameObject* GetPanel(std::string_view panelName) const;
  // True when that child exists and is shown.
  bool IsShown(std::string_view panelName) const;

 protected:
  void Awake() override;
  void Start() override;
  // Screens that show or hide themselves without ShowPanel are reported here, once a frame.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Note(const std::string& name, bool shown);
  std::map<std::string, bool, std::less<>> reported_;  // last reported shown state per child
  // Each child as the last frame's look left it: only a child that changed since is looked up.
  struct Seen {
    uint64_t id = 0;
    bool shown = false;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen_;
  bool lookAgain_ = false;  // a screen was shown or hidden by call: every child is looked at
};

}  // namespace hl
