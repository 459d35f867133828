/*
 * Asks a registered function for the window size; without one, gives Size().
 */
#include "engine/core/WinSize.h"

namespace engine {
namespace {
Size (*g_source)() = nullptr;
}

Size winSize() { return g_source ? g_source() : Size(); }

void setWinSizeSource(Size (*source)()) { g_source = source; }

}  // namespace engine
