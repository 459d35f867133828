#pragma once
// The window's size in design points, which scenes, layers and menus take when
// they are made. The director hands in how to read it from its view.
#include "engine/core/Types.h"

namespace engine {

// Zero while no source is set.
Size winSize();
// Null: no source.
void setWinSizeSource(Size (*source)());

}  // namespace engine
