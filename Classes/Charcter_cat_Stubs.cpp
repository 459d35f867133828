// Least bodies for salon operations that are built elsewhere. Each later source
// deletes the stubs of the operations it implements.
#include "Charcter_cat.h"

using namespace engine;

