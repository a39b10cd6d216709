// The dialog base on the main loop: its parts, every show style's start, entry and exit end
// states, modality, the lifecycle hooks in order, the script listener, delayed dismissal and the
// dimmer's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "DialogTestSupport.h"
#include "dialogs/Dialog.h"
#include "engine/base/RefPtr.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptEngine.h"
#include "ui/KVButton.h"

namespace {

using engine::Size;
using engine::Vec2;

// A dialog that records its hooks in order.
class RecordingDialog : public Dialog {
  public:
    static RecordingDialog* create() { return engine::createRef<RecordingDialog>(); }
    // Each override records its name first and then calls the base, so the list shows the order in
    // which the dialog reached its hooks while the normal behaviour still runs. Drop the base call
    // and the test would no longer exercise the real dialog, for instance the log line that the
    // base writes for a background tap.
    void onBackgroundClicked() override {
        record("background");
        Dialog::onBackgroundClicked();
    }
    void dialogWillAppear() override {
        record("willAppear");
        Dialog::dialogWillAppear();
    }
    void dialogDidAppear() override {
        record("didAppear");
        Dialog::dialogDidAppear();
    }
    void dialogWillDisappear() override {
        record("willDisappear");
        Dialog::dialogWillDisappear();
    }
    void dialogDidDisappear() override {
        record("didDisappear");
        Dialog::dialogDidDisappear();
    }
    // Grows over the whole life of the dialog. clearLogs() does not touch it, so a test that
    // counts entries counts from creation.
    std::vector<std::string> hooks;

  private:
    void record(const char* hook) { hooks.emplace_back(hook); }
};

class DialogFrameworkTest : public dialogtest::DialogTest {
  protected:
    // A button beneath the dialog at the window centre, counting its presses.
    KVButton* addButtonBeneath(int& presses) {
        KVButton* below = KVButton::create("close_btn.png", true);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_NE(below, nullptr);
        below->setPosition(480, 320);
        // The lambda holds a reference to the caller's counter, so that variable must live as long
        // as the button can still be pressed.
        below->addTargetWithActionForControlEvents(
            below, [&presses](engine::Ref*, engine::Control::EventType) { ++presses; },
            engine::Control::TouchUpInside);
        // Added before the dialog is shown, which puts it below: show() places the dialog after
        // the children the scene already has.
        scene_->addChild(below);
        return below;
    }
};

TEST_F(DialogFrameworkTest, BareDialogCoversTheWindowWithADimmerUnderAPanel) {
    Dialog* dialog = Dialog::create();
    ASSERT_NE(dialog, nullptr);
    // The window is 960 by 640 here, so the dialog is as large as the window and sits at its
    // centre, (480, 320).
    EXPECT_EQ(dialog->getPreferredSize(), Size(960, 640));
    EXPECT_EQ(dialog->getContentSize(), Size(960, 640));
    EXPECT_EQ(dialog->getPosition(), Vec2(480, 320));
    EXPECT_FALSE(dialog->getZoomOnTouchDown());
    EXPECT_EQ(dialog->getShowStyle(), 0);
    EXPECT_EQ(dialog->getListener(), 0);
    engine::LayerColor* mask = dialog->getMaskLayer();
    EXPECT_EQ(mask->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(mask->getOpacity(), 120);
    EXPECT_EQ(mask->getContentSize(), Size(960, 640));
    engine::Node* panel = dialog->getContainer();
    EXPECT_EQ(panel->getContentSize(), Size(960, 640));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // With the anchor respected, the position names the panel's middle: a 960 by 640 panel
    // anchored at (0.5, 0.5) on (480, 320) spans exactly (0, 0) to (960, 640). If the anchor were
    // ignored, the same position would push it up and to the right.
    EXPECT_FALSE(panel->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
    EXPECT_EQ(panel->getZOrder(), 6);
    EXPECT_LT(mask->getZOrder(), panel->getZOrder());
}

// --- show styles ----------------------------------------------------------------------------------

struct StyleCase {
    const char* name;
    // A pointer to member, so that one test body can run every style whose show method takes no
    // arguments.
    void (Dialog::*show)();
    int style;
    Vec2 startPosition;
    float startScale;
    Vec2 exitPosition;
    // Just the X scale, as the rotating styles leave with a changed width; the test does not check
    // the Y scale on the way out.
    float exitScaleX;
};

class ShowStyle : public DialogFrameworkTest, public ::testing::WithParamInterface<StyleCase> {};

// Runs one style through its whole life: the start pose right after the show call, the resting
// pose after the entry, and the end pose after the exit.
TEST_P(ShowStyle, StartsEntersAndLeavesAsTheStyleSays) {
    const StyleCase& c = GetParam();
    // The reference keeps the dialog and its panel alive once dismissal has taken them off the
    // scene. The hooks and the panel's end pose are read after that point.
    engine::RefPtr<RecordingDialog> dialog(RecordingDialog::create());
    ASSERT_TRUE(dialog);
    engine::Node* panel = dialog->getContainer();
    ((*dialog).*c.show)();
    // No frame has run yet, so everything checked up to the next settle() must happen inside the
    // show call itself: joining the scene, the first hook and the start pose.
    EXPECT_EQ(dialog->getShowStyle(), c.style);
    EXPECT_EQ(dialog->getParent(), scene_);
    EXPECT_EQ(dialog->hooks, std::vector<std::string>{"willAppear"});
    EXPECT_EQ(panel->getPosition(), c.startPosition);
    EXPECT_EQ(panel->getScale(), c.startScale);

    settle();
    EXPECT_EQ(dialog->hooks, (std::vector<std::string>{"willAppear", "didAppear"}));
    // Whatever the style, the entry ends in the same pose: centred, unscaled and opaque. The
    // tolerances allow for rounding in the animation steps.
    EXPECT_NEAR(panel->getPosition().x, 480, 0.01f);
    EXPECT_NEAR(panel->getPosition().y, 320, 0.01f);
    EXPECT_NEAR(panel->getScaleX(), 1.0f, 1e-5f);
    EXPECT_NEAR(panel->getScaleY(), 1.0f, 1e-5f);
    EXPECT_EQ(panel->getOpacity(), 255);

    dialog->dismiss();
    // Dismissal disables the dialog at once, before the exit animation has moved anything; removal
    // from the scene comes at the end of that animation.
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_EQ(dialog->hooks.back(), "willDisappear");
    settle();
    EXPECT_EQ(dialog->hooks.back(), "didDisappear");
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The panel keeps the last pose of the exit after the dialog has left the scene, which makes
    // the end state readable here.
    EXPECT_NEAR(panel->getPosition().x, c.exitPosition.x, 0.01f);
    EXPECT_NEAR(panel->getPosition().y, c.exitPosition.y, 0.01f);
    EXPECT_NEAR(panel->getScaleX(), c.exitScaleX, 1e-4f);
}

// The cosine of 45 degrees, about 0.7071: the X scale at which the two rotating styles are
// expected to finish their exit.
const float kHalfTurn = std::cos(45.0f * 3.14159265f / 180.0f);

// The off-screen places lie one window size from the centre: 320 + 640 = 960, 320 - 640 = -320,
// 480 - 960 = -480 and 480 + 960 = 1440. Top and bottom leave the way they came, while the
// sideways styles cross the window and leave on the far side. The plain, scale and bounce shows
// share style 1. The fade style has its own test, as it has no exit animation. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Styles, ShowStyle,
    ::testing::Values(
        StyleCase{"scale", &Dialog::showWithScale, 1, Vec2(480, 320), 0, Vec2(480, 320), 0},
        StyleCase{"show", &Dialog::show, 1, Vec2(480, 320), 0, Vec2(480, 320), 0},
        StyleCase{"bounce", &Dialog::showWithBounce, 1, Vec2(480, 320), 0, Vec2(480, 320), 0},
        StyleCase{"fromTop", &Dialog::showFromTop, 2, Vec2(480, 960), 1, Vec2(480, 960), 1},
        StyleCase{"fromBottom", &Dialog::showFromBottom, 3, Vec2(480, -320), 1, Vec2(480, -320), 1},
        StyleCase{"fromLeft", &Dialog::showFromLeft, 4, Vec2(-480, 320), 1, Vec2(1440, 320), 1},
        StyleCase{"fromRight", &Dialog::showFromRight, 5, Vec2(1440, 320), 1, Vec2(-480, 320), 1},
        StyleCase{"rotateFromLeft", &Dialog::showRotateFromLeft, 6, Vec2(-480, 320), 1, Vec2(1440, 320),
                  kHalfTurn},
        StyleCase{"rotateFromRight", &Dialog::showRotateFromRight, 7, Vec2(1440, 320), 1, Vec2(-480, 320),
                  kHalfTurn}),
    [](const ::testing::TestParamInfo<StyleCase>& param) { return std::string(param.param.name); });

// Samples each entry in the middle, where it has gone past its resting pose: the scale above 1 at
// 0.2 s, the drop below the centre at 0.2 s (0.9 * 320 = 288), and the bounce below full size at
// 0.3 s. The tolerances absorb the frame on which the sample falls.
TEST_F(DialogFrameworkTest, EntriesPassThroughTheirOvershoot) {
    engine::RefPtr<Dialog> scaled(Dialog::create());
    scaled->showWithScale();
    advance(0.2f);
    EXPECT_NEAR(scaled->getContainer()->getScale(), 1.15f, 0.02f);

    engine::RefPtr<Dialog> dropped(Dialog::create());
    dropped->showFromTop();
    advance(0.2f);
    EXPECT_NEAR(dropped->getContainer()->getPosition().y, 0.9f * 320, 2.0f);

    engine::RefPtr<Dialog> bounced(Dialog::create());
    bounced->showWithBounce();
    advance(0.3f);
    EXPECT_NEAR(bounced->getContainer()->getScale(), 0.9f, 0.02f);
}

TEST_F(DialogFrameworkTest, FadeStyleFadesInAndLeavesAtOnce) {
    engine::RefPtr<RecordingDialog> dialog(RecordingDialog::create());
    dialog->showWithFade();
    EXPECT_EQ(dialog->getShowStyle(), 8);
    EXPECT_EQ(dialog->getContainer()->getScale(), 1.0f);
    // One frame is enough to see the fade: the opacity is below 255 but the scale was full from
    // the start.
    step();
    EXPECT_LT(dialog->getContainer()->getOpacity(), 255);
    settle();
    EXPECT_EQ(dialog->getContainer()->getOpacity(), 255);
    EXPECT_EQ(dialog->hooks.back(), "didAppear");
    dialog->dismiss();
    // No frame is run between dismiss() and these checks, so this style has to remove the dialog
    // and report both closing hooks within the call.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->hooks.back(), "didDisappear");
}

// Without a show there is no exit to animate, so both closing hooks come within dismiss() and
// neither opening hook appears in the list.
TEST_F(DialogFrameworkTest, DismissingANeverShownDialogFinishesAtOnce) {
    engine::RefPtr<RecordingDialog> dialog(RecordingDialog::create());
    dialog->dismiss();
    EXPECT_EQ(dialog->hooks, (std::vector<std::string>{"willDisappear", "didDisappear"}));
    EXPECT_FALSE(dialog->isEnabled());
}

TEST_F(DialogFrameworkTest, ShownDialogGoesAboveEverythingAlreadyThere) {
    scene_->addChild(engine::Node::create());
    scene_->addChild(engine::Node::create());
    Dialog* dialog = Dialog::create();
    dialog->show();
    // The last child is the one drawn on top and asked first for touches, so the dialog has to end
    // up behind the two nodes in the list.
    EXPECT_EQ(scene_->getChildren().back(), dialog);
}

// --- modality -------------------------------------------------------------------------------------

TEST_F(DialogFrameworkTest, TapOnTheDimmerReachesNothingBeneathAndDoesNotClose) {
    int beneath = 0;
    addButtonBeneath(beneath);
    // A first tap without a dialog proves that this point hits the button. Otherwise an unchanged
    // count later could simply mean a missed tap.
    tap(Vec2(480, 320));
    ASSERT_EQ(beneath, 1);  // the button works while no dialog covers it

    RecordingDialog* dialog = RecordingDialog::create();
    dialog->show();
    settle();
    // Clears what the entry logged, so that the log count below covers just the three taps.
    clearLogs();
    // The centre and two opposite corners, five units from the edges, show that the dimmer takes
    // touches over the whole window and not just around the panel.
    for (const Vec2& p : {Vec2(480, 320), Vec2(5, 5), Vec2(955, 635)}) tap(p);
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(std::count(dialog->hooks.begin(), dialog->hooks.end(), "background"), 3);
    EXPECT_EQ(countLogsContaining("m_listener::onBackgroundClicked()"), 3u);
    // The base handler reports the tap and leaves the dialog open; closing on a background tap is
    // not its default.
    EXPECT_EQ(dialog->getParent(), scene_);
}

TEST_F(DialogFrameworkTest, TapOnAPanelButtonWorks) {
    int beneath = 0;
    addButtonBeneath(beneath);
    RecordingDialog* dialog = RecordingDialog::create();
    int pressed = 0;
    KVButton* ok = KVButton::create("restart_btn.png", true);
    ok->setPosition(480, 320);
    ok->addTargetWithActionForControlEvents(
        ok, [&pressed](engine::Ref*, engine::Control::EventType) { ++pressed; },
        engine::Control::TouchUpInside);
    // Put on the panel at the same point as the button beneath, so one tap could reach the panel
    // button, the background or the button below. Just the first may react.
    dialog->getContainer()->addChild(ok);
    dialog->show();
    settle();
    tapNode(ok);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(std::count(dialog->hooks.begin(), dialog->hooks.end(), "background"), 0);
}

TEST_F(DialogFrameworkTest, DismissingDialogNoLongerClaimsTouches) {
    int beneath = 0;
    addButtonBeneath(beneath);
    RecordingDialog* dialog = RecordingDialog::create();
    dialog->show();
    settle();
    // No settle() here: the tap lands while the dialog is still leaving. A dialog on its way out
    // must let touches through to what lies beneath.
    dialog->dismiss();
    tap(Vec2(480, 320));
    EXPECT_EQ(std::count(dialog->hooks.begin(), dialog->hooks.end(), "background"), 0);
    EXPECT_EQ(beneath, 1);
}

// --- timing and colour ----------------------------------------------------------------------------

TEST_F(DialogFrameworkTest, DelayDismissClosesOnceAfterTheDelay) {
    engine::RefPtr<RecordingDialog> dialog(RecordingDialog::create());
    dialog->show();
    dialog->delayDismiss(1.0f);
    // At 0.9 s the one-second delay is still running; at 1.1 s it has fired. The dialog is then
    // disabled but may still be playing its exit, which is why the parent is checked after another
    // settle().
    advance(0.9f);
    EXPECT_EQ(dialog->getParent(), scene_);
    EXPECT_TRUE(dialog->isEnabled());
    advance(0.2f);
    EXPECT_FALSE(dialog->isEnabled());
    settle();
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(std::count(dialog->hooks.begin(), dialog->hooks.end(), "didDisappear"), 1);
}

TEST_F(DialogFrameworkTest, DialogColourSetsTheDimmersColourAndOpacity) {
    Dialog* dialog = Dialog::create();
    // The colour's fourth value becomes the dimmer's opacity, so 200 replaces the default of 120
    // and the other three set its colour.
    dialog->setDialogColor(engine::Color4B(10, 20, 30, 200));
    EXPECT_EQ(dialog->getMaskLayer()->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(dialog->getMaskLayer()->getOpacity(), 200);
}

TEST_F(DialogFrameworkTest, DialogOnALeavingSceneGoesWithIt) {
    // The reference is needed because the old scene lets go of its children when it is replaced,
    // and the dialog is still asked for its state afterwards.
    engine::RefPtr<Dialog> dialog(Dialog::create());
    dialog->show();
    settle();
    runScene(engine::Scene::create());
    advance(1.0f);
    EXPECT_FALSE(dialog->isRunning());
}

// --- the script listener --------------------------------------------------------------------------

class ScriptListenerTest : public DialogFrameworkTest {
  protected:
    void TearDown() override {
        // Destroys the Lua state before the base cleans up, so that the global event list and the
        // function handles of one test do not reach the next.
        engine::LuaEngine::destroyInstance();
        DialogFrameworkTest::TearDown();
    }
    // A script function that appends every event name to the global list `events`.
    int listener() {
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        engine::ScriptEngineManager::getInstance()->setScriptEngine(lua);
        // Running this also empties the list. It must come before events() is read, as that
        // function joins the same global.
        EXPECT_TRUE(lua->executeString("events = {} function listen(e) events[#events + 1] = e.name end"));
        lua_getglobal(lua->getLuaState(), "listen");
        // The function on top of the stack is exchanged for an integer handle that the dialog can
        // store. Zero means no listener. The pop afterwards leaves the stack as it was.
        const int handle = lua->retainFunction(-1);
        lua_pop(lua->getLuaState(), 1);
        return handle;
    }
    static std::string events() {
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        EXPECT_TRUE(lua->executeString("joined = table.concat(events, ',')"));
        lua_getglobal(lua->getLuaState(), "joined");
        // Copied into a std::string before the pop, because Lua guarantees the character pointer
        // just while the value is on the stack.
        std::string joined = lua_tostring(lua->getLuaState(), -1);
        lua_pop(lua->getLuaState(), 1);
        return joined;
    }
};

TEST_F(ScriptListenerTest, ReceivesEveryLifecycleEventByName) {
    engine::RefPtr<Dialog> dialog(Dialog::create());
    // Set before show(), since the first event is sent during that call.
    dialog->setListener(listener());
    ASSERT_NE(dialog->getListener(), 0);
    dialog->show();
    settle();
    tap(Vec2(10, 10));
    dialog->dismiss();
    settle();
    // The script receives one event more than the C++ hooks record: "show", between the will and
    // did events of the entry. The tap on the dimmer adds the background event.
    EXPECT_EQ(events(),
              "dialogWillAppear,show,dialogDidAppear,onBackgroundClicked,dialogWillDisappear,"
              "dialogDidDisappear");
}

TEST_F(ScriptListenerTest, WithoutAHandleNothingIsCalled) {
    // The script engine and the function exist, but the handle is not given to the dialog. The
    // empty list therefore shows that the missing handle is what keeps it silent.
    const int handle = listener();
    ASSERT_NE(handle, 0);
    engine::RefPtr<Dialog> dialog(Dialog::create());
    dialog->show();
    settle();
    dialog->dismiss();
    settle();
    EXPECT_EQ(events(), "");
}

}  // namespace
