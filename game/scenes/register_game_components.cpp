#include "game/scenes/register_game_components.h"

namespace hl {

void RegisterCoreComponents();
void RegisterHazardComponents();

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterHazardComponents();
}

}  // namespace hl
