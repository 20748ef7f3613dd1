#pragma once
// RectMask2D: clips everything below it to its rectangle (on screen, axis-aligned), for drawing
// and for presses: a cell scrolled out of the viewport is neither drawn nor hit.
#include "engine/scene/component.h"

namespace hl {

class RectMask2D : public Behaviour<RectMask2D> {};

}  // namespace hl
