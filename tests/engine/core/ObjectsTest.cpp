// Reference counting through frames, two-phase creation and the value boxes.
#include <gtest/gtest.h>

#include "Probes.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"

using engine::Array;
using engine::Dictionary;
using engine::RefPtr;
using probes::DeathFlag;

namespace {

// Tracks object lifetime through local bools that destructors set, so a test sees the moment of
// death without touching freed memory. An object fresh from create() carries a reference that
// lasts until the frame ends, and step() runs that frame; several tests step first so that the
// owner under test holds the last reference. The flag must outlive the object, since the
// destructor writes through a raw pointer. The last test leaves lifetimes aside and checks how
// text converts to numbers and flags.
class ObjectsTest : public engine::testing::EngineTest {};

TEST_F(ObjectsTest, AnObjectNobodyRetainsIsGoneAfterTheFrame) {
    bool dead = false;
    DeathFlag::create(&dead);
    EXPECT_FALSE(dead) << "alive until the end of the frame";
    step();
    EXPECT_TRUE(dead);
}

TEST_F(ObjectsTest, ARetainedObjectOutlivesTheFrameUntilReleased) {
    bool dead = false;
    DeathFlag* object = DeathFlag::create(&dead);
    // The count is 2 from here until the frame ends and drops the reference from create(), which
    // leaves the 1 checked below.
    object->retain();
    step(3);
    EXPECT_FALSE(dead);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_TRUE(dead);
}

TEST_F(ObjectsTest, TheTreeOwnsItsNodesAcrossFrames) {
    runScene(engine::Scene::create());
    bool dead = false;
    auto* node = probes::MortalNode::create(&dead);
    scene()->addChild(node);
    step(2);
    EXPECT_FALSE(dead) << "the scene retains it";
    node->removeFromParent();
    EXPECT_TRUE(dead) << "the scene held the last reference";
}

TEST_F(ObjectsTest, RefPtrSharesAndReleasesItsReference) {
    bool dead = false;
    RefPtr<DeathFlag> a(DeathFlag::create(&dead));
    // Drops the frame's reference so that a is the sole owner; without this step the count after
    // the copy would be 3, not 2.
    step();
    RefPtr<DeathFlag> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    a.reset();
    EXPECT_FALSE(dead);
    b = nullptr;
    EXPECT_TRUE(dead);
}

class FailingInit : public engine::Ref {
  public:
    // Must point at a live bool before an instance dies. It is static because a failed creation
    // hands the test no object to ask.
    static bool* destroyed;
    bool init(bool ok) { return ok; }
    ~FailingInit() override { *destroyed = true; }
};
bool* FailingInit::destroyed = nullptr;

TEST_F(ObjectsTest, CreateDestroysTheHalfBuiltObjectWhenInitFails) {
    bool dead = false;
    FailingInit::destroyed = &dead;
    EXPECT_EQ(engine::createRef<FailingInit>(false), nullptr);
    EXPECT_TRUE(dead);
    // The failed creation has already set the flag, so it is cleared to watch the second object.
    dead = false;
    FailingInit* ok = engine::createRef<FailingInit>(true);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(dead);
    step();
    EXPECT_TRUE(dead);
}

TEST_F(ObjectsTest, ArrayRetainsItsObjectsAndReleasesThemOnRemoval) {
    bool dead = false;
    RefPtr<Array> array(Array::create());
    array->addObject(DeathFlag::create(&dead));
    array->addObject(nullptr);
    // After this frame the array holds the last reference, which is why the removal below destroys
    // the object at once.
    step();
    ASSERT_EQ(array->count(), 1u) << "null entries are refused";
    EXPECT_FALSE(dead);
    // An index past the end gives null, not a failure.
    EXPECT_EQ(array->objectAtIndex(5), nullptr);
    array->removeObjectAtIndex(0);
    EXPECT_TRUE(dead);
}

TEST_F(ObjectsTest, ArrayKeepsOrderAndFindsObjects) {
    RefPtr<Array> array(Array::create());
    auto* a = engine::Integer::create(1);
    auto* b = engine::Integer::create(2);
    auto* c = engine::Integer::create(3);
    array->addObject(a);
    array->addObject(c);
    // Inserting at 1 moves c from index 1 to 2, which gives the order 1, 2, 3.
    array->insertObject(b, 1);
    ASSERT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(1), b);
    EXPECT_EQ(array->indexOfObject(c), 2u);
    EXPECT_EQ(array->lastObject(), c);
    // No frame has passed since create(), so a is still alive after its removal and its pointer
    // can be used in the searches below.
    array->removeObject(a);
    EXPECT_FALSE(array->containsObject(a));
    // "Not found" is reported as the element count, here 2, so callers compare with count() and
    // not with -1.
    EXPECT_EQ(array->indexOfObject(a), array->count());
}

TEST_F(ObjectsTest, DictionaryReplacingAKeyReleasesTheOldObject) {
    bool firstDead = false, secondDead = false;
    RefPtr<Dictionary> dict(Dictionary::create());
    dict->setObject(DeathFlag::create(&firstDead), "k");
    // Leaves the dictionary as the last owner, so replacing the entry kills the first object
    // immediately.
    step();
    EXPECT_FALSE(firstDead);
    dict->setObject(DeathFlag::create(&secondDead), "k");
    EXPECT_TRUE(firstDead);
    step();
    EXPECT_FALSE(secondDead);
    // Storing null under a key removes the entry and releases its object.
    dict->setObject(nullptr, "k");
    EXPECT_TRUE(secondDead);
    EXPECT_EQ(dict->count(), 0u);
}

TEST_F(ObjectsTest, DictionaryKeysAndTypedLookups) {
    RefPtr<Dictionary> dict(Dictionary::create());
    dict->setObject(engine::String::create("ok"), "status");
    dict->setObject(engine::Integer::create(7), "count");
    // The expected list is alphabetical although "status" was stored first, so this check depends
    // on key order.
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"count", "status"}));
    ASSERT_NE(dict->stringForKey("status"), nullptr);
    EXPECT_EQ(dict->stringForKey("status")->getString(), "ok");
    EXPECT_EQ(dict->stringForKey("count"), nullptr) << "an Integer is not a String";
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    dict->removeObjectForKey("count");
    EXPECT_EQ(dict->allKeys(), std::vector<std::string>{"status"});
}

TEST_F(ObjectsTest, StringReadsNumbersAndFlags) {
    struct Case {
        const char* text;
        int asInt;
        long long asLong;
        bool asBool;
    };
    const Case cases[] = {
        {"42", 42, 42, true}, {"-7", -7, -7, true}, {"9000000000", 0, 9000000000LL, true},
        {"true", 0, 0, true}, {"YES", 0, 0, true},  {"0", 0, 0, false},
        {"abc", 0, 0, false}, {"", 0, 0, false},
    };
    for (const Case& c : cases) {
        auto* s = engine::String::create(c.text);
        EXPECT_EQ(s->longLongValue(), c.asLong) << c.text;
        EXPECT_EQ(s->boolValue(), c.asBool) << c.text;
        // The int is compared where the long value fits. 9000000000 does not survive the cast to a
        // 32-bit int, so the 0 in its asInt column is not checked.
        if (c.asLong == static_cast<int>(c.asLong)) {
            EXPECT_EQ(s->intValue(), c.asInt) << c.text;
        }
    }
}

}  // namespace
