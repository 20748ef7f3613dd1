#pragma once
// The screens under the user-interface root, by the names the game scene gives them
// (assets/scenes/Game.json). UIManager switches screens by these names; code names a screen
// only through them, so renaming one is one line here and one in the scene.
namespace hl::PanelName {

inline constexpr const char StartPanel[] = "StartPanel";          // before a run
inline constexpr const char MainPanel[] = "MainPanel";            // during a run
inline constexpr const char NextLevelPanel[] = "NextLevelPanel";  // level complete
inline constexpr const char RevivePanel[] = "RevivePanel";        // fail and revive (RestartPanel)
inline constexpr const char GlobalPanel[] = "GlobalPanel";        // the coin count over everything
inline constexpr const char CustomizePanel[] = "CustomizePanel";  // skins and decorations
inline constexpr const char StartRewards[] = "StartRewards";      // the start screen's reward widgets
inline constexpr const char OpenBoxPanel[] = "OpenBoxPanel";      // pick-a-chest
inline constexpr const char BonusChestPanel[] = "BonusChestPanel";
inline constexpr const char DailyRewardPanel[] = "DailyRewardPanel";
inline constexpr const char QuitPanel[] = "QuitPanel";  // "Quit?" after Back

// Every name above, for checks against the scene.
inline constexpr const char* All[] = {
    StartPanel,   MainPanel,    NextLevelPanel,  RevivePanel,      GlobalPanel, CustomizePanel,
    StartRewards, OpenBoxPanel, BonusChestPanel, DailyRewardPanel, QuitPanel,
};

}  // namespace hl::PanelName
