// Sections: creation; show styles (one table); showing; dismissing; hooks and listener.
#include "dialogs/Dialog.h"

#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptEngine.h"
#include "engine/script/ScriptTable.h"

namespace {

using engine::FiniteTimeAction;
using engine::Size;
using engine::Vec2;

// The mask is added without an explicit z, so this value keeps the panel drawn above the dimmer.
constexpr int kPanelZ = 6;
constexpr engine::Size kPanelSize{960, 640};
constexpr engine::Color4B kMaskColor{0, 0, 0, 120};
// Names the timer that delayDismiss() schedules on the dialog.
constexpr const char* kDelayDismissKey = "delayDismiss";

Size window() {
    return engine::Director::getInstance()->getWinSize();
}

Vec2 centre(const Size& w) {
    return Vec2(w.width / 2, w.height / 2);
}

FiniteTimeAction* moveTo(float seconds, float x, float y) {
    return engine::MoveTo::create(seconds, Vec2(x, y));
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

Dialog* Dialog::create() {
    return engine::createRef<Dialog>();
}

bool Dialog::init() {
    // The empty label and background give the control nothing visible of its own; its touch area
    // comes from the preferred size set below.
    if (!initWithLabelAndBackgroundSprite(engine::LabelTTF::create("", "Arial", 10),
                                          engine::Scale9Sprite::create())) {
        return false;
    }
    // The mask and the panel are children of this control, so a press zoom would scale the whole
    // pop-up.
    setZoomOnTouchDown(false);
    const Size w = window();
    setPreferredSize(w);
    setPosition(centre(w));
    addTargetWithActionForControlEvents(
        this, [this](engine::Ref*, EventType) { onBackgroundClicked(); }, TouchDown);

    // Both nodes are checked before either is attached, so later code can use the two pointers
    // without null tests once init has succeeded.
    m_maskLayer = engine::LayerColor::create(kMaskColor, w.width, w.height);
    m_container = engine::Node::create();
    if (!m_maskLayer || !m_container) return false;
    addChild(m_maskLayer);
    // Fixed whatever the window size, so subclasses can place contents in 960 x 640 coordinates,
    // where (480, 320) is the middle.
    m_container->setContentSize(kPanelSize);
    m_container->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Makes the position refer to the panel's middle, which the centring here and the targets of
    // the slide animations rely on.
    m_container->ignoreAnchorPointForPosition(false);
    // Lets the panel's opacity reach its contents, so the fade entry affects them and not just the
    // empty container.
    m_container->setCascadeOpacityEnabled(true);
    m_container->setPosition(centre(w));
    addChild(m_container, kPanelZ);
    m_listener = 0;
    return true;
}

// --- show styles ---------------------------------------------------------------------------------

enum class Dialog::Entry {
    // The values index kEntries, so the order here and the row order there must change together,
    // with Count kept last.
    Scale,
    Bounce,
    FromTop,
    FromBottom,
    FromLeft,
    FromRight,
    RotateFromLeft,
    RotateFromRight,
    Fade,
    Count,
};

namespace {

struct EntrySpec {
    // Stored in m_showStyle and later used by dismiss() to pick the exit. Scale and Bounce share
    // style 1 and so leave the same way.
    int style;
    // The panel's start state; null leaves it as it is.
    void (*prepare)(engine::Node* panel, const Size& w);
    // Builds a new action on each call, because the targets depend on the current window size.
    FiniteTimeAction* (*animation)(const Size& w);
};

void scaledToNothing(engine::Node* panel, const Size&) {
    panel->setScale(0);
}

// In the order of Dialog::Entry.
constexpr EntrySpec kEntries[] = {
    {1, scaledToNothing,
     [](const Size&) -> FiniteTimeAction* {
         // Overshoots to 115% and settles at full size, 0.3 seconds in all.
         return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.15f),
                                         engine::ScaleTo::create(0.1f, 1.0f));
     }},
    {1, scaledToNothing,
     [](const Size&) -> FiniteTimeAction* {
         return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.0f),
                                         engine::ScaleTo::create(0.1f, 0.9f),
                                         engine::ScaleTo::create(0.1f, 1.0f));
     }},
    {2, [](engine::Node* panel, const Size& w) { panel->setPosition(w.width / 2, 1.5f * w.height); },
     [](const Size& w) -> FiniteTimeAction* {
         // In a window 640 high the panel starts at y 960, drops to 288, rebounds to 352 and rests
         // at 320.
         return engine::Sequence::create(moveTo(0.2f, w.width / 2, 0.9f * w.height / 2),
                                         moveTo(0.1f, w.width / 2, 1.1f * w.height / 2),
                                         moveTo(0.05f, w.width / 2, w.height / 2));
     }},
    {3, [](engine::Node* panel, const Size& w) { panel->setPosition(w.width / 2, -w.height / 2); },
     [](const Size& w) -> FiniteTimeAction* {
         // The mirror of the drop from the top: in a window 640 high it goes from y -320 up to
         // 352, back to 304, then to 320.
         return engine::Sequence::create(moveTo(0.2f, w.width / 2, 1.1f * w.height / 2),
                                         moveTo(0.1f, w.width / 2, 0.95f * w.height / 2),
                                         moveTo(0.05f, w.width / 2, w.height / 2));
     }},
    {4, [](engine::Node* panel, const Size& w) { panel->setPosition(-w.width / 2, w.height / 2); },
     [](const Size& w) -> FiniteTimeAction* { return moveTo(0.2f, w.width / 2, w.height / 2); }},
    {5, [](engine::Node* panel, const Size& w) { panel->setPosition(1.5f * w.width, w.height / 2); },
     [](const Size& w) -> FiniteTimeAction* { return moveTo(0.2f, w.width / 2, w.height / 2); }},
    {6, [](engine::Node* panel, const Size& w) { panel->setPosition(-w.width / 2, w.height / 2); },
     [](const Size& w) -> FiniteTimeAction* {
         // The turn runs from 45 degrees by -45, so it ends at 0 just as the equally long slide
         // reaches the centre.
         return engine::Spawn::create(engine::OrbitCamera::create(0.2f, 1, 0, 45, -45, 0, 0),
                                      moveTo(0.2f, w.width / 2, w.height / 2));
     }},
    {7, [](engine::Node* panel, const Size& w) { panel->setPosition(1.5f * w.width, w.height / 2); },
     [](const Size& w) -> FiniteTimeAction* {
         return engine::Spawn::create(engine::OrbitCamera::create(0.2f, 1, 0, -45, 45, 0, 0),
                                      moveTo(0.2f, w.width / 2, w.height / 2));
     }},
    {8, nullptr, [](const Size&) -> FiniteTimeAction* { return engine::FadeIn::create(0.2f); }},
};

// The exit of styles 1 to 7 (index style - 1).
using ExitAnimation = FiniteTimeAction* (*)(const Size& w);
// Sideways styles carry on across the window: style 4 enters from the left and leaves to the
// right, style 5 the reverse. Styles 2 and 3 go back to the edge they came from. Style 8 has no
// row, since dismiss() handles it before indexing.
constexpr ExitAnimation kExits[] = {
    [](const Size&) -> FiniteTimeAction* {
        return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.15f),
                                        engine::ScaleTo::create(0.2f, 0.0f));
    },
    [](const Size& w) -> FiniteTimeAction* { return moveTo(0.2f, w.width / 2, 1.5f * w.height); },
    [](const Size& w) -> FiniteTimeAction* { return moveTo(0.2f, w.width / 2, -w.height / 2); },
    [](const Size& w) -> FiniteTimeAction* { return moveTo(0.2f, 1.5f * w.width, w.height / 2); },
    [](const Size& w) -> FiniteTimeAction* { return moveTo(0.2f, -w.width / 2, w.height / 2); },
    [](const Size& w) -> FiniteTimeAction* {
        // Starts facing front and turns away while sliding, so the panel is at its full tilt when
        // it is off the window.
        return engine::Spawn::create(engine::OrbitCamera::create(0.2f, 1, 0, 0, -45, 0, 0),
                                     moveTo(0.2f, 1.5f * w.width, w.height / 2));
    },
    [](const Size& w) -> FiniteTimeAction* {
        return engine::Spawn::create(engine::OrbitCamera::create(0.2f, 1, 0, 0, 45, 0, 0),
                                     moveTo(0.2f, -w.width / 2, w.height / 2));
    },
};

}  // namespace

// --- showing -------------------------------------------------------------------------------------

void Dialog::showAs(Entry entry) {
    // Catches a missing or extra row at compile time, but not two rows in the wrong order.
    static_assert(std::size(kEntries) == static_cast<size_t>(Entry::Count), "one row per show operation");
    const EntrySpec& entrySteps = kEntries[static_cast<size_t>(entry)];
    // Without a scene to join nothing is shown, so no hook may claim otherwise (the exit dialog's
    // shown-flag would stay set for good).
    engine::Scene* scene = getParent() ? nullptr : engine::Director::getInstance()->getRunningScene();
    // A dialog that already has a parent stays there and only replays its entry; the running scene
    // is looked up just for one without a parent.
    if (!getParent() && !scene) return;
    // Set before the hook, so an override that reads getShowStyle() sees the style now in use.
    m_showStyle = entrySteps.style;
    dialogWillAppear();
    if (scene) scene->addChild(this);
    const Size w = window();
    // Must come before the animation starts, because the moves and scales begin from the state the
    // panel is in at that moment.
    if (entrySteps.prepare) entrySteps.prepare(m_container, w);
    // The call at the end of the sequence delays dialogDidAppear() until the panel has come to
    // rest.
    m_container->runAction(engine::Sequence::create(entrySteps.animation(w),
                                                    engine::CallFunc::create([this] { dialogDidAppear(); })));
}

void Dialog::show() {
    // The listener gets "dialogWillAppear" from inside this call, then "show", and
    // "dialogDidAppear" only once the animation has ended.
    showWithScale();
    notifyListener("show");
}

void Dialog::showWithScale() {
    showAs(Entry::Scale);
}
void Dialog::showWithBounce() {
    showAs(Entry::Bounce);
}
void Dialog::showFromTop() {
    showAs(Entry::FromTop);
}
void Dialog::showFromBottom() {
    showAs(Entry::FromBottom);
}
void Dialog::showFromLeft() {
    showAs(Entry::FromLeft);
}
void Dialog::showFromRight() {
    showAs(Entry::FromRight);
}
void Dialog::showRotateFromLeft() {
    showAs(Entry::RotateFromLeft);
}
void Dialog::showRotateFromRight() {
    showAs(Entry::RotateFromRight);
}
void Dialog::showWithFade() {
    showAs(Entry::Fade);
}

// --- dismissing ----------------------------------------------------------------------------------

void Dialog::dismiss() {
    setEnabled(false);
    dialogWillDisappear();
    // Style 0 means the dialog was never shown through showAs(), and style 8 is the fade. Neither
    // has an exit animation, so the dialog is removed within this call.
    if (m_showStyle == 0 || m_showStyle == 8) {
        dismissFinished();
        return;
    }
    // Keeps the table index in range: styles 1 to 7 map to rows 0 to 6.
    if (m_showStyle < 1 || m_showStyle > static_cast<int>(std::size(kExits))) return;
    // The dialog stays in the scene until the exit has played; removal happens in the call at the
    // end of the sequence.
    m_container->runAction(engine::Sequence::create(kExits[m_showStyle - 1](window()),
                                                    engine::CallFunc::create([this] { dismissFinished(); })));
}

void Dialog::delayDismiss(float seconds) {
    // Goes through dismiss(), so a delayed close fires the same hooks and plays the same exit as a
    // direct one.
    scheduleOnce(
        kDelayDismissKey, [this](float) { dismiss(); }, seconds);
}

void Dialog::dismissFinished() {
    engine::RefPtr<Dialog> keepAlive(this);  // the scene may hold the last reference
    // Runs before the removal, so an override still finds the dialog attached to its parent.
    dialogDidDisappear();
    removeFromParentAndCleanup(false);
}

void Dialog::setDialogColor(const engine::Color4B& color) {
    // The colour setter takes only RGB, so the alpha is applied separately as the layer's opacity.
    m_maskLayer->setColor(engine::Color3B(color.r, color.g, color.b));
    m_maskLayer->setOpacity(color.a);
}

// --- hooks and listener --------------------------------------------------------------------------

void Dialog::onBackgroundClicked() {
    engine::log("m_listener::onBackgroundClicked()");
    notifyListener("onBackgroundClicked");
}

// The base hooks do nothing but forward to the script listener, so an override that leaves out the
// base call silences that event for scripts.
void Dialog::dialogWillAppear() {
    notifyListener("dialogWillAppear");
}
void Dialog::dialogDidAppear() {
    notifyListener("dialogDidAppear");
}
void Dialog::dialogWillDisappear() {
    notifyListener("dialogWillDisappear");
}
void Dialog::dialogDidDisappear() {
    notifyListener("dialogDidDisappear");
}

void Dialog::notifyListener(const char* event) const {
    if (m_listener == 0) return;
    // The cast gives null when there is no script engine or it is not the Lua one, and the event
    // is then dropped.
    auto* lua =
        dynamic_cast<engine::LuaEngine*>(engine::ScriptEngineManager::getInstance()->getScriptEngine());
    if (lua) lua->executeFunctionByHandler(m_listener, engine::ScriptTable().set("name", event));
}
