// Notifications: delivery by name with the object, removal, and observers that change the list
// while a post runs.
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/NotificationCenter.h"
#include "engine/testing/EngineTest.h"

using engine::NotificationCenter;
using engine::Ref;
using engine::RefPtr;

namespace {

// Checks who is called by a post, in what order, and what happens when handlers change the
// registrations while it runs. A registration is found by observer address and name together;
// observer(i) supplies stable objects for the addresses, and handlers report through heard or
// local counters. The later tests have handlers remove, add, post again or drop the posted object
// in the middle of a post.
class NotificationCenterTest : public engine::testing::EngineTest {
  protected:
    NotificationCenter& center() { return *NotificationCenter::getInstance(); }
    // Creates the missing objects up to the index on first use and returns the same one
    // afterwards. The address stays valid when the vector grows, since only the references move,
    // and they keep the objects alive across frames.
    Ref* observer(int i) {
        while (observers_.size() <= static_cast<size_t>(i))
            observers_.emplace_back(engine::Integer::create(i));
        return observers_[static_cast<size_t>(i)].get();
    }
    std::vector<std::string> heard;

  private:
    std::vector<RefPtr<engine::Integer>> observers_;
};

TEST_F(NotificationCenterTest, ObserversOfTheNameGetTheObjectInOrderOfRegistration) {
    Ref* seen = nullptr;
    center().addObserver(observer(0), "PAYMENT", [&](Ref* o) {
        heard.push_back("first");
        seen = o;
    });
    center().addObserver(observer(1), "PAYMENT", [&](Ref*) { heard.push_back("second"); });
    center().addObserver(observer(2), "JACKPOT_CHANGE", [&](Ref*) { heard.push_back("other name"); });
    auto* amount = engine::String::create("1200");
    center().postNotification("PAYMENT", amount);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(seen, amount);
    // A post without an object hands the handlers null, which overwrites the pointer from the
    // first post.
    center().postNotification("PAYMENT");
    EXPECT_EQ(seen, nullptr);
}

TEST_F(NotificationCenterTest, RemovingByNameAndAllOfAnObserver) {
    int a = 0, b = 0;
    center().addObserver(observer(0), "x", [&](Ref*) { ++a; });
    center().addObserver(observer(0), "y", [&](Ref*) { ++a; });
    center().addObserver(observer(1), "x", [&](Ref*) { ++b; });
    center().removeObserver(observer(0), "x");
    center().postNotification("x");
    center().postNotification("y");
    // Only "y" still reached the first observer, as its "x" was removed before the posts.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // The result is the number of registrations removed: just "y", because "x" had already gone.
    EXPECT_EQ(center().removeAllObservers(observer(0)), 1);
    center().postNotification("y");
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(center().hasObserver(observer(0), "y"));
    EXPECT_TRUE(center().hasObserver(observer(1), "x"));
}

TEST_F(NotificationCenterTest, TheSameObserverAndNameTwiceKeepsTheFirstHandler) {
    center().addObserver(observer(0), "x", [&](Ref*) { heard.push_back("first"); });
    // The same observer and name count as one registration, so this handler is ignored and does
    // not replace the first.
    center().addObserver(observer(0), "x", [&](Ref*) { heard.push_back("second"); });
    center().postNotification("x");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAgain) {
    center().addObserver(observer(0), "x", [&](Ref*) {
        heard.push_back("remover");
        // The second observer is still waiting for its turn in this post. The removal must count
        // at once, not only from the next post on.
        center().removeAllObservers(observer(1));
    });
    center().addObserver(observer(1), "x", [&](Ref*) { heard.push_back("removed"); });
    center().postNotification("x");
    center().postNotification("x");
    EXPECT_EQ(heard, (std::vector<std::string>{"remover", "remover"}));
}

TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfAndAddOthersDuringAPost) {
    center().addObserver(observer(0), "x", [&](Ref*) {
        heard.push_back("once");
        // The handler goes on using its captures after removing itself, so the center must keep
        // the callable alive until it returns.
        center().removeObserver(observer(0), "x");
        for (int i = 1; i <= 20; ++i) {  // enough to move the list's storage
            // The number is captured by value, because the loop variable is gone when the handler
            // runs.
            center().addObserver(observer(i), "x",
                                 [&, i](Ref*) { heard.push_back("late " + std::to_string(i)); });
        }
    });
    center().postNotification("x");
    EXPECT_EQ(heard, std::vector<std::string>{"once"}) << "added observers wait for the next post";
    heard.clear();
    center().postNotification("x");
    // The twenty added ones answer now, and the first observer is no longer among them.
    ASSERT_EQ(heard.size(), 20u);
    EXPECT_EQ(heard.front(), "late 1");
}

TEST_F(NotificationCenterTest, ANestedPostReachesEveryoneAndTheOuterPostGoesOn) {
    center().addObserver(observer(0), "outer", [&](Ref*) {
        heard.push_back("outer 0");
        center().postNotification("inner");
    });
    center().addObserver(observer(1), "inner", [&](Ref*) {
        heard.push_back("inner 1");
        // Runs in the inner post but removes an observer that the outer post has yet to reach. The
        // outer post must skip it and still get to observer 3.
        center().removeAllObservers(observer(2));
    });
    center().addObserver(observer(2), "outer", [&](Ref*) { heard.push_back("outer 2"); });
    center().addObserver(observer(3), "outer", [&](Ref*) { heard.push_back("outer 3"); });
    center().postNotification("outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer 0", "inner 1", "outer 3"}));
    // Four registrations less the one removed.
    EXPECT_EQ(center().observerCount(), 3u);
}

TEST_F(NotificationCenterTest, ThePostedObjectLivesThroughThePostEvenIfAHandlerDropsIt) {
    bool dead = false;
    RefPtr<Ref> holder(probes::DeathFlag::create(&dead));
    step();  // only the holder keeps it now
    bool aliveInSecond = false;
    // Drops the last reference outside the center, so the post has to hold one of its own until
    // the last handler is done.
    center().addObserver(observer(0), "x", [&](Ref*) { holder.reset(); });
    center().addObserver(observer(1), "x", [&](Ref*) { aliveInSecond = !dead; });
    center().postNotification("x", holder.get());
    EXPECT_TRUE(aliveInSecond);
    // The post gives up its reference on return, and the object dies there and then.
    EXPECT_TRUE(dead);
}

}  // namespace
