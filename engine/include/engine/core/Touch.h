#pragma once
// One finger. Locations are in design space (origin bottom left, y up).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

// What happens to a finger in a touch event.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    // View pixels, origin top left.
    Vec2 getLocationInView() const { return locationInView_; }

    void setTouchInfo(const Vec2& designPoint, const Vec2& viewPoint, bool first);

private:
    int id_;
    Vec2 location_, previous_, locationInView_;
};

using TouchSet = std::vector<Touch*>;

}  // namespace engine
