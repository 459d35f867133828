#pragma once
// A message box with a title and a text. Headless: recorded; the desktop shows
// it without blocking the game loop.
#include <functional>
#include <string>
#include <vector>

namespace engine {

void messageBox(const std::string& text, const std::string& title);
using MessageBoxHandler = std::function<void(const std::string& text, const std::string& title)>;
void setMessageBoxHandler(MessageBoxHandler handler);
// (title, text) of every box shown since the last clear.
const std::vector<std::pair<std::string, std::string>>& shownMessageBoxes();
void clearMessageBoxes();

}  // namespace engine
