/*
 * Deletes an object when its count reaches zero, and lets a shared pool hold references that drain
 * gives up in one batch.
 */
#include "engine/core/Ref.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Objects autoreleased while draining wait for the next drain.
    if (isDraining_) return;
    isDraining_ = true;
    // Leaves objects_ empty to collect new arrivals, so the list being looped over doesn't change.
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
    isDraining_ = false;
}

}  // namespace engine
