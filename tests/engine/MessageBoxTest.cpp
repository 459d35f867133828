/*
 * Shows message boxes and checks both the record kept of them and the call to an installed
 * handler. Record and handler outlive the test, so it empties the record and takes off its
 * handler, which captures a local vector, before it ends.
 */
#include <gtest/gtest.h>

#include "engine/services/MessageBox.h"

namespace {

TEST(MessageBoxTest, RecordsTitleAndTextAndCallsTheHandler) {
    engine::clearMessageBoxes();
    std::vector<std::string> shown;
    engine::setMessageBoxHandler([&](const std::string& text, const std::string& title) {
        shown.push_back(title + ": " + text);
    });
    engine::messageBox("AdColony ad Available", "AdColony ad Available");
    engine::messageBox("text", "title");
    using Box = std::pair<std::string, std::string>;
    // The call takes the text first but the record keeps the title first, so text, title comes
    // back as title, text.
    EXPECT_EQ(engine::shownMessageBoxes(),
              (std::vector<Box>{{"AdColony ad Available", "AdColony ad Available"}, {"title", "text"}}));
    EXPECT_EQ(shown, (std::vector<std::string>{"AdColony ad Available: AdColony ad Available", "title: text"}));

    engine::setMessageBoxHandler(nullptr);
    engine::clearMessageBoxes();
    engine::messageBox("b", "a");
    EXPECT_EQ(engine::shownMessageBoxes(), (std::vector<Box>{{"a", "b"}}));
    // Still two, because the third box came after the handler was removed and was just recorded.
    EXPECT_EQ(shown.size(), 2u);
    engine::clearMessageBoxes();
}

}  // namespace
