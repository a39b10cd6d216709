// The engine's exported natives of com.tolvari.engine.EngineRenderer (all called on the host's
// render thread). nativeInit belongs to the library that owns the application.
#include "engine/platform/RendererNatives.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/LogTap.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLState.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Session.h"

namespace engine {

namespace {

// Wraps one host call as a SessionInput and passes it to the session in force, which decides what
// to do with it. The name and arguments stay empty, and the text input returns is dropped, as none
// of these natives has an answer to give.
void give(SessionInput::Kind kind, int id = 0, float x = 0, float y = 0) {
    SessionInput event;
    event.kind = kind;
    event.id = id;
    event.x = x;
    event.y = y;
    session().input(event);
}

}  // namespace

void startOrRestoreSurface(int width, int height, Application* (*makeApplication)()) {
    // The shared view outlives a surface, so its presence marks a later creation: the drawing
    // state is reloaded, makeApplication is not called and the new width and height are not used.
    if (GLView::hasShared()) {
        reloadGLState();
        return;
    }
    // The view exists before the application is made and run, so both can already reach it.
    GLView::createShared(width, height);
    makeApplication()->run();
}

}  // namespace engine

extern "C" {

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    // The same reference serves both hooks around the main loop, so this session has to stay
    // installed until afterFrame returns.
    engine::Session& session = engine::session();
    session.beforeFrame();
    engine::Director::getInstance()->mainLoop();
    session.afterFrame();
}

// With a live session this ends in the life-cycle handler being called with true; nativeOnResume
// ends there with false.
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    engine::give(engine::SessionInput::Kind::Pause);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    engine::give(engine::SessionInput::Kind::Resume);
}

// The four touch natives differ only in the kind they pass on; id and coordinates go through
// unchanged.
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    engine::give(engine::SessionInput::Kind::TouchBegin, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    engine::give(engine::SessionInput::Kind::TouchMove, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                               jfloat x, jfloat y) {
    engine::give(engine::SessionInput::Kind::TouchEnd, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                  jfloat x, jfloat y) {
    engine::give(engine::SessionInput::Kind::TouchCancel, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeKeyBack(JNIEnv*, jclass) {
    engine::give(engine::SessionInput::Kind::KeyBack);
}

JNIEXPORT jboolean JNICALL Java_com_tolvari_engine_EngineRenderer_nativeCopyFrame(JNIEnv* env, jclass,
                                                                                  jobject buffer) {
    const engine::GLView* view = engine::GLView::getShared();
    if (!view || !buffer) return JNI_FALSE;
    // The address is null for a buffer that is not direct, and the capacity is then -1; both are
    // rejected below.
    void* address = env->GetDirectBufferAddress(buffer);
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    if (!address || capacity <= 0) return JNI_FALSE;
    // Whole 32-bit words only, taking the capacity as bytes: 10 bytes give 2 words and the last 2
    // bytes stay unused. copyFrame gets this count as the room it has.
    const auto words = static_cast<size_t>(capacity) / sizeof(uint32_t);
    return view->copyFrame(static_cast<uint32_t*>(address), words) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSetFixedStep(JNIEnv*, jclass,
                                                                                 jdouble seconds) {
    // Written as a negated range so that NaN, which fails every comparison, is rejected along with
    // zero, negative values and steps over one second. A rejected value leaves the clock as it
    // was.
    if (!(seconds > 0 && seconds <= 1)) return;
    const auto step = static_cast<int64_t>(seconds * 1e9);
    // The closure carries its own running time from zero and adds one step per reading. With 0.5
    // seconds the step is 500000000 ns, so the first readings are 500000000 and 1000000000.
    engine::Director::getInstance()->setFrameClock([step, now = int64_t{0}]() mutable { return now += step; });
}

JNIEXPORT jstring JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTakeLog(JNIEnv*, jclass) {
    // Started by the first call and kept for the rest of the process.
    static engine::LogTap tap;
    // The newline goes before a line once there is text, so "a" and "b" give "a\nb" with none at
    // the end. No new lines give an empty string, not null.
    std::string joined;
    for (const std::string& line : tap.take()) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    return engine::JniHelper::string2jstring(joined);
}

}  // extern "C"
