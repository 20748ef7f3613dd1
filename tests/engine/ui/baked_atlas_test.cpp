// The baked UI atlas: its table loads, and every sprite the screens draw is there, inside the
// picture, with nine-slice borders that fit.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace hl;
using hl::test::UiTest;

// Exercises the UiSprites registry from both ends: one test loads the default atlas through a PNG
// loader it installs and scans the pixels behind each listed sprite, the other feeds hand-written
// JSON to ReadTable along with a 64x64 texture made in memory.
TEST_F(UiTest, TheBakedAtlasHoldsEverySpriteTheScreensDraw) {
  Resources::InstallLoader<Texture>({".png"}, [](const AssetData& f, std::string& e) { return Texture::FromPng(f, e); });
  ASSERT_TRUE(UiSprites::LoadAtlas(UiSprites::kDefaultAtlas));
  for (const char* name : {"White", "Button", "Panel", "Pill", "Circle", "Ring", "SoundOn", "SoundOff", "VibrationOn",
                           "VibrationOff", "Customize", "DailyReward", "Coin", "Chest", "Key", "Close", "Play", "Video"}) {
    UiSpritePtr s = UiSprites::Find(name);
    ASSERT_TRUE(s) << name;
    ASSERT_TRUE(s->texture);
    EXPECT_GE(s->rect.x, 0) << name;
    EXPECT_LE(s->rect.xMax(), s->texture->width()) << name;
    EXPECT_LE(s->rect.yMax(), s->texture->height()) << name;
    // Left plus right borders must leave some width to stretch, while the bottom and top ones may
    // use up the full height.
    EXPECT_LT(s->border.x + s->border.z, s->rect.width) << name;
    EXPECT_LE(s->border.y + s->border.w, s->rect.height) << name;
    // Every sprite draws something solid.
    float alpha = 0;
    // The scan stops before xMax and yMax, so a sprite touching the texture's edge stays in range;
    // one nearly opaque pixel is enough to pass.
    for (int y = static_cast<int>(s->rect.y); y < s->rect.yMax(); ++y)
      for (int x = static_cast<int>(s->rect.x); x < s->rect.xMax(); ++x) alpha = std::max(alpha, s->texture->GetPixel(x, y).a);
    EXPECT_GT(alpha, 0.99f) << name;
  }
  EXPECT_EQ(UiSprites::Find("Button")->texture, UiSprites::Find("Coin")->texture);  // one atlas
}

TEST_F(UiTest, AMalformedSpriteTableIsReportedAndItsGoodEntriesKept) {
  auto tex = std::make_shared<Texture>(64, 64);
  auto table = nlohmann::json::parse(R"({ "sprites": [
      { "name": "Good", "rect": [0, 0, 16, 16] },
      { "name": "NoRect" },
      { "name": "Negative", "rect": [0, 0, -4, 16] },
      { "rect": [0, 0, 4, 4] } ] })");
  // False means that some entry was bad, not that nothing loaded: "Good" is registered all the
  // same.
  EXPECT_FALSE(UiSprites::ReadTable(table, "UI/Broken.json", tex));
  EXPECT_TRUE(UiSprites::Find("Good"));
  EXPECT_FALSE(UiSprites::Find("NoRect"));
  EXPECT_FALSE(UiSprites::ReadTable(nlohmann::json::parse(R"([1, 2])"), "UI/Array.json", tex));
}
