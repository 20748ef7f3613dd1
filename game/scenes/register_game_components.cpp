#include "game/scenes/register_game_components.h"

namespace hl {

void RegisterCoreComponents();
void RegisterHazardComponents();
void RegisterRewardsComponents();

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterHazardComponents();
  RegisterRewardsComponents();
}

}  // namespace hl
