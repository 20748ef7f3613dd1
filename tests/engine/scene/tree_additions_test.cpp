// GameObject::treeAdditions() moves with everything that can make a search find more (searches
// of a tree, or of the scene by name or tag, are skipped while it stands still), and stands
// still under changes that cannot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

class Marker : public Behaviour<Marker> {};

}  // namespace

// A counter that stood still after one of the first changes would let a skipped search miss an
// object, so each change is checked on its own, and its description is printed on failure.
TEST(TreeAdditionsTest, MovesWithWhatASearchCouldFindAndOnlyThen) {
  test::FrameDriver frames;
  GameObject* root = GameObject::Create("root");
  GameObject* other = GameObject::Create("other");
  GameObject* part = GameObject::Create("part", &root->transform());
  std::unique_ptr<GameObject> original = GameObject::CreateTemplate("template");
  // The changes run in this order on the same objects, so each one starts from what the earlier
  // ones left: part is already under other when it is retagged and renamed.
  const std::vector<std::pair<const char*, std::function<void()>>> finds = {
      {"made under another", [&] { GameObject::Create("new", &root->transform()); }},
      {"made as a root", [&] { GameObject::Create("new root"); }},
      {"copied in", [&] { Instantiate(*original, &root->transform()); }},
      {"given a component", [&] { part->AddComponent<Marker>(); }},
      {"turned on", [&] {
         // Switching off does not move the counter, as the second list checks, so the increase
         // must come from switching on again.
         part->SetActive(false);
         part->SetActive(true);
       }},
      {"moved under another", [&] { part->transform().SetParent(&other->transform()); }},
      {"retagged", [&] { part->SetTag("Obstacle"); }},
      {"renamed", [&] { part->SetName("NativeAd"); }},
  };
  for (const auto& [how, change] : finds) {
    const uint64_t before = GameObject::treeAdditions();
    change();
    // Only an increase is required, since one change may count more than once.
    EXPECT_GT(GameObject::treeAdditions(), before) << how;
  }
  // The order matters here too: part is still active when it is turned off, and the frame then
  // runs with it inactive.
  const std::vector<std::pair<const char*, std::function<void()>>> nothingNew = {
      {"moved in place", [&] { part->transform().SetPosition({1, 2, 3}); }},
      {"turned off", [&] { part->SetActive(false); }},
      {"a frame of play", [&] { frames.Frame(); }},
  };
  for (const auto& [how, change] : nothingNew) {
    const uint64_t before = GameObject::treeAdditions();
    change();
    EXPECT_EQ(GameObject::treeAdditions(), before) << how;
  }
}
