/*
 * Records each message as a title and text pair, then passes it to the handler if one is set. Both
 * live in one state object, created on first use and never destroyed.
 */
#include "engine/services/MessageBox.h"

namespace engine {
namespace {
// The record keeps the latest boxes only, so a long run stays bounded.
constexpr size_t kMaxShown = 256;

struct State {
    MessageBoxHandler handler;
    std::vector<std::pair<std::string, std::string>> shown;
};

State& state() {
    static State* s = new State;
    return *s;
}
}  // namespace

void messageBox(const std::string& text, const std::string& title) {
    State& s = state();
    // At 256 entries the oldest 128 go at once, so the vector shifts once per 128 boxes instead of
    // on each call.
    if (s.shown.size() >= kMaxShown) s.shown.erase(s.shown.begin(), s.shown.begin() + kMaxShown / 2);
    s.shown.emplace_back(title, text);
    if (s.handler) s.handler(text, title);
}

void setMessageBoxHandler(MessageBoxHandler handler) { state().handler = std::move(handler); }

const std::vector<std::pair<std::string, std::string>>& shownMessageBoxes() { return state().shown; }

void clearMessageBoxes() { state().shown.clear(); }

}  // namespace engine
