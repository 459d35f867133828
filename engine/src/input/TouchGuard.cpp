#include "engine/input/TouchGuard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

bool finite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

std::vector<TouchGuard::Pointer>::iterator TouchGuard::find(int id) {
    return std::find_if(down_.begin(), down_.end(), [id](const Pointer& p) { return p.id == id; });
}

TouchGuard::Verdict TouchGuard::check(TouchPhase phase, const std::vector<int>& ids, size_t i, Vec2& at) {
    const int id = ids[i];
    const auto before = ids.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::find(ids.begin(), before, id) != before) return {false, "is given twice, ignored"};
    const auto pointer = find(id);
    const bool down = pointer != down_.end();
    if (phase == TouchPhase::Began) {
        if (!finite(at)) return {false, "is not at a finite position, ignored"};
        if (down) return {true, "is already down: cancelled first"};
        if (down_.size() >= kMaxPointers) return {false, "would be one pointer too many, ignored"};
        return {true, nullptr};
    }
    if (!down) return {false, "is not down, ignored"};
    if (finite(at)) return {true, nullptr};
    if (phase == TouchPhase::Moved) return {false, "is not at a finite position, ignored"};
    at = pointer->at;  // it did go up, somewhere
    return {true, "is not at a finite position: ends where it was last seen"};
}

void TouchGuard::letThrough(TouchPhase phase, int id, const Vec2& at, Admitted& out) {
    out.ids.push_back(id);
    out.points.push_back(at);
    auto pointer = find(id);
    switch (phase) {
        case TouchPhase::Began:
            // Down again without an up: the dispatcher cancels its old touch.
            if (pointer == down_.end()) {
                down_.push_back({id, at});
            } else {
                pointer->at = at;
            }
            return;
        case TouchPhase::Moved: pointer->at = at; return;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: down_.erase(pointer); return;
    }
}

bool TouchGuard::admit(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& points,
                       Admitted& out) {
    out.ids.clear();
    out.points.clear();
    const char* what = phaseName(phase);
    if (ids.size() != points.size()) {
        log("touches %s: %zu ids but %zu positions, ignored", what, ids.size(), points.size());
        return false;
    }
    if (ids.empty()) {
        log("touches %s: no pointers, ignored", what);
        return false;
    }
    if (ids.size() > kMaxPointers) {
        log("touches %s: %zu pointers at once (at most %zu), ignored", what, ids.size(), kMaxPointers);
        return false;
    }
    size_t refused = 0;
    std::string said;  // every pointer refused or mended, and why; empty when all is well
    for (size_t i = 0; i < ids.size(); ++i) {
        Vec2 at = points[i];
        const Verdict v = check(phase, ids, i, at);
        if (v.why) {
            if (!said.empty()) said += "; ";
            said += format("pointer %d %s", ids[i], v.why);
        }
        if (v.passes) {
            letThrough(phase, ids[i], at, out);
        } else {
            ++refused;
        }
    }
    if (!said.empty() && ids.size() == 1) {
        log("touches %s: %s", what, said.c_str());
    } else if (!said.empty()) {
        log("touches %s: %s (%zu of %zu pointers ignored)", what, said.c_str(), refused, ids.size());
    }
    return !out.ids.empty();
}

void TouchGuard::releaseAll(std::vector<int>& ids, std::vector<Vec2>& points) {
    ids.clear();
    points.clear();
    for (const Pointer& p : down_) {
        ids.push_back(p.id);
        points.push_back(p.at);
    }
    down_.clear();
}

}  // namespace engine
