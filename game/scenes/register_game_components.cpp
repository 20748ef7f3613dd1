/*
 * Calls the registration function of each part of the game in turn; a new part needs a declaration
 * and a call here.
 */
#include "game/scenes/register_game_components.h"

namespace hl {

void RegisterCoreComponents();
void RegisterHazardComponents();
void RegisterRewardsComponents();
void RegisterCollectionsComponents();
void RegisterScreenComponents();

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterHazardComponents();
  RegisterRewardsComponents();
  RegisterCollectionsComponents();
  RegisterScreenComponents();
}

}  // namespace hl
