#include "game/scenes/register_game_components.h"

namespace hl {

void RegisterCoreComponents();
void RegisterHazardComponents();
void RegisterRewardsComponents();
void RegisterCollectionsComponents();

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterHazardComponents();
  RegisterRewardsComponents();
  RegisterCollectionsComponents();
}

}  // namespace hl
