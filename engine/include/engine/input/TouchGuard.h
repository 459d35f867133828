#pragma once
// The pointers down on the view, and the touch events a device could really
// send: as many positions as ids, a move, up or cancel for a pointer that is
// down, finite positions, at most kMaxPointers in an event and down at once.
// A down for a pointer already down (its up was lost) cancels it first; an up
// or cancel at a position that is not finite ends where the pointer was last
// seen. Anything else is dropped. Each event that is mended or loses pointers
// gives one log line, naming each such pointer and why.
#include <cstddef>
#include <vector>

#include "engine/core/Touch.h"
#include "engine/core/Types.h"

namespace engine {

class TouchGuard {
public:
    static constexpr size_t kMaxPointers = 16;

    // What passes of one event; kept by the caller so a moving finger allocates nothing.
    struct Admitted {
        std::vector<int> ids;
        std::vector<Vec2> points;
    };

    // Fills `out` with what may pass of the event and marks its pointers down,
    // moved or up; false when nothing may.
    bool admit(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points, Admitted& out);
    // The pointers down and where they were last seen; forgotten from now on.
    void releaseAll(std::vector<int>& ids, std::vector<Vec2>& points);

private:
    struct Pointer {
        int id;
        Vec2 at;
    };
    struct Verdict {
        bool passes;
        const char* why;  // for the log line; null when all is well
    };
    std::vector<Pointer>::iterator find(int id);
    // Whether pointer `i` of the event passes; `at` becomes where it passes.
    Verdict check(TouchPhase phase, const std::vector<int>& ids, size_t i, Vec2& at);
    // Adds pointer `id` at `at` to `out` and marks it down, moved or up.
    void letThrough(TouchPhase phase, int id, const Vec2& at, Admitted& out);

    std::vector<Pointer> down_;
};

}  // namespace engine
