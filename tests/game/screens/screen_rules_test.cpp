// The screens' pure rules: reference resolution, completion line, coin-counter text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/screens/run/global_panel.h"
#include "game/screens/run/restart_panel.h"
#include "game/core/ui/ui_manager.h"

using namespace hl;

// The width follows from keeping 1080 x 2248 = 2427840 constant while the height stays 2248: a
// 3120-pixel screen gives 2427840 / 3120, about 778, and an 1124-pixel one widens to 2160.
TEST(ScreenRules, ReferenceResolutionKeepsTheHeightAndNarrowsTallerScreens) {
  struct Case {
    float screenHeight, width;
  } cases[] = {{2248, 1080}, {3120, 2427840.0f / 3120}, {1124, 2160}};
  for (const Case& c : cases) {
    Vector2 r = UIManager::ReferenceResolutionFor(c.screenHeight);
    EXPECT_FLOAT_EQ(r.x, c.width) << c.screenHeight;
    EXPECT_FLOAT_EQ(r.y, 2248) << c.screenHeight;
  }
  EXPECT_NEAR(UIManager::ReferenceResolutionFor(3120).x, 778.15f, 0.01f);
  // No screen yet: the phone's own reference, never a division by zero.
  EXPECT_FLOAT_EQ(UIManager::ReferenceResolutionFor(0).x, 1080);
}

// Rounding goes to the nearest tenth, so 0.99999 already reads 100.0%. 0.0125 is 1.25%, a tie that
// must go up to 1.3, where rounding half to even would give 1.2. NaN has to read as zero progress.
TEST(ScreenRules, CompletionLineIsAPercentageWithOneDecimal) {
  struct Case {
    float progress;
    const char* text;
  } cases[] = {{0.453f, "45.3% COMPLETED"},
               {0.0f, "0.0% COMPLETED"},
               {1.0f, "100.0% COMPLETED"},
               {0.99999f, "100.0% COMPLETED"},
               {0.0125f, "1.3% COMPLETED"},
               {std::numeric_limits<float>::quiet_NaN(), "0.0% COMPLETED"}};
  for (const Case& c : cases) EXPECT_EQ(RestartPanel::CompletionText(c.progress), c.text) << c.progress;
}

// The whole string must be a number: "12x" and " 5" give 0, though atoi would accept both.
// 99999999999 exceeds a 32-bit int and gives 0 rather than a clamped value.
TEST(ScreenRules, CoinCounterTextThatIsNoIntegerReadsAsZero) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"0", 0}, {"150", 150}, {"-20", -20}, {"", 0}, {"abc", 0}, {"12x", 0}, {" 5", 0}, {"99999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(GlobalPanel::ShownNumber(c.text), c.value) << c.text;
}
