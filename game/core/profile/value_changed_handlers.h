#pragma once
// The change notifications the profile and the catalogues publish.
#include "engine/base/color.h"
#include "engine/events/event.h"

namespace hl {

using OnIntValueChangedHandler = Event<int>;
using OnFloatValueChangedHandler = Event<float>;
using OnColorChangedHandler = Event<Color>;

}  // namespace hl
