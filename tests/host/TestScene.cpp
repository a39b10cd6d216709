/*
 * Builds the test scene, a backdrop with a button layer above it, and reports input through the
 * log. Touches are tested against the fixed button rectangle, and the tap and back handlers add
 * the Java thread name they ran on.
 */
#include "TestScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/platform/JniHelper.h"

namespace enginetest {

std::string javaThreadName() {
    JNIEnv* env = engine::JniHelper::getEnv();
    // Callers get a printable text instead of a name, so their log lines work without Java.
    if (!env) return "(no Java VM)";
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    // JNI forbids most calls while an exception is pending, so it is cleared before the next one.
    engine::JniHelper::clearPendingException(env);
    auto name = static_cast<jstring>(env->CallObjectMethod(thread, getName));
    engine::JniHelper::clearPendingException(env);
    std::string text = engine::JniHelper::jstring2string(name);
    // Local references last until native code returns to Java, so they are released here rather
    // than piling up.
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
    return text;
}

ButtonLayer* ButtonLayer::create() {
    return engine::createRef<ButtonLayer>();
}

bool ButtonLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    button_ = engine::LayerColor::create(engine::Color4B(kButtonColor, 255), kButtonRect.size.width,
                                         kButtonRect.size.height);
    if (!button_) return false;
    button_->setPosition(kButtonRect.origin);
    addChild(button_);
    // Tells host tests how much game time has passed, whatever the wall clock did meanwhile.
    scheduleOnce("game-time", [](float) { engine::log("test scene: 2 seconds of game time"); }, 2.0f);
    return true;
}

// Accepts a touch that starts on the button: x from 380 to 580 and y from 270 to 370, so (400,
// 300) hits and (100, 100) misses.
bool ButtonLayer::onTouchBegan(engine::Touch* touch) {
    return kButtonRect.containsPoint(touch->getLocation());
}

void ButtonLayer::onTouchEnded(engine::Touch* touch) {
    // A finger that slid off the button before lifting is no tap.
    if (!kButtonRect.containsPoint(touch->getLocation())) return;
    ++taps_;
    button_->setColor(kPressedColor);
    engine::log("test button tapped on thread %s (tap %d)", javaThreadName().c_str(), taps_);
}

void ButtonLayer::keyBackClicked() {
    ++backPresses_;
    engine::log("test back key pressed on thread %s", javaThreadName().c_str());
}

engine::Scene* createTestScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(kBackdropColor, 255));
    ButtonLayer* buttons = ButtonLayer::create();
    if (!scene || !backdrop || !buttons) return nullptr;
    // The lower order of -1 keeps the backdrop behind the button layer at 0.
    scene->addChild(backdrop, -1);
    scene->addChild(buttons, 0, kButtonLayerTag);
    return scene;
}

}  // namespace enginetest
