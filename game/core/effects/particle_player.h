#pragma once
// ParticlePlayer: a marker some effect templates carry; it has no behaviour.
#include "engine/scene/component.h"

namespace hl {

class ParticlePlayer : public Behaviour<ParticlePlayer> {};

}  // namespace hl
