/*
 * Posts named notifications and checks which observers run, in what order and with which object.
 * An observer is known by an address and a name, so the tests use the addresses of plain local
 * ints as owners. The centre is one shared instance, so it is reset before and after each test,
 * and got_ collects the callbacks in the order they ran.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/services/NotificationCenter.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { center().reset(); }
    void TearDown() override {
        // A test's post observer captures locals of the test body, which are gone by now.
        center().setPostObserver(nullptr);
        center().reset();
    }
    static NotificationCenter& center() { return NotificationCenter::instance(); }
    std::vector<std::string> got_;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameWithTheObject) {
    int a = 0, b = 0;
    Ref object;
    std::vector<Ref*> objects;
    center().addObserver(&a, "event_come_to_foreground", [&](Ref* o) { got_.push_back("a"); objects.push_back(o); });
    center().addObserver(&b, "event_come_to_foreground", [&](Ref*) { got_.push_back("b"); });
    // Same owner and same name as the first call, so this registration is dropped and its callback
    // does not run.
    center().addObserver(&a, "event_come_to_foreground", [&](Ref*) { got_.push_back("a again"); });  // kept first
    center().addObserver(&b, "other", [&](Ref*) { got_.push_back("other"); });
    std::vector<std::string> posts;
    center().setPostObserver([&](const std::string& n) { posts.push_back(n); });

    center().postNotification("event_come_to_foreground");
    center().postNotification("event_come_to_foreground", &object);
    // A name without observers still reaches the post observer, which sees posts rather than
    // deliveries.
    center().postNotification("nobody");
    EXPECT_EQ(got_, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(objects, (std::vector<Ref*>{nullptr, &object}));
    EXPECT_EQ(posts, (std::vector<std::string>{"event_come_to_foreground", "event_come_to_foreground", "nobody"}));

    got_.clear();
    center().removeObserver(&a, "event_come_to_foreground");
    center().postNotification("event_come_to_foreground");
    center().removeAllObservers(&b);
    center().postNotification("event_come_to_foreground");
    center().postNotification("other");
    // One entry for three posts: a was gone before the first, and b was dropped from both names
    // before the other two.
    EXPECT_EQ(got_, std::vector<std::string>{"b"});
}

TEST_F(NotificationCenterTest, ObserversChangingTheListDuringAPost) {
    int a = 0, b = 0, c = 0;
    center().addObserver(&a, "n", [&](Ref*) {
        got_.push_back("a");
        // The callback removes itself but goes on using its captures below, so the centre must
        // keep the running function alive until it returns.
        center().removeAllObservers(&a);  // itself
        center().removeAllObservers(&b);  // one that has not run yet
        center().addObserver(&c, "n", [&](Ref*) { got_.push_back("c"); });
    });
    center().addObserver(&b, "n", [&](Ref*) { got_.push_back("b"); });
    center().postNotification("n");
    // The first post skips b, removed before its turn, and does not run c, added during the post;
    // c has to wait for the next one.
    EXPECT_EQ(got_, std::vector<std::string>{"a"});
    center().postNotification("n");
    EXPECT_EQ(got_, (std::vector<std::string>{"a", "c"}));
}

}  // namespace
