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

namespace engine {

void startOrRestoreSurface(int width, int height, Application* (*makeApplication)()) {
    if (GLView::hasShared()) {
        reloadGLState();
        return;
    }
    GLView::createShared(width, height);
    makeApplication()->run();
}

}  // namespace engine

extern "C" {

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    engine::Director::getInstance()->mainLoop();
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    engine::Director::getInstance()->handleTouchesBegin(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    engine::Director::getInstance()->handleTouchesMove(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                               jfloat x, jfloat y) {
    engine::Director::getInstance()->handleTouchesEnd(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                  jfloat x, jfloat y) {
    engine::Director::getInstance()->handleTouchesCancel(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeKeyBack(JNIEnv*, jclass) {
    engine::Director::getInstance()->handleKeyBack();
}

JNIEXPORT jboolean JNICALL Java_com_tolvari_engine_EngineRenderer_nativeCopyFrame(JNIEnv* env, jclass,
                                                                                  jobject buffer) {
    const engine::GLView* view = engine::GLView::getShared();
    if (!view || !buffer) return JNI_FALSE;
    void* address = env->GetDirectBufferAddress(buffer);
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    if (!address || capacity <= 0) return JNI_FALSE;
    const auto words = static_cast<size_t>(capacity) / sizeof(uint32_t);
    return view->copyFrame(static_cast<uint32_t*>(address), words) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTakeLog(JNIEnv*, jclass) {
    // Started by the first call and kept for the rest of the process.
    static engine::LogTap tap;
    std::string joined;
    for (const std::string& line : tap.take()) {
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    return engine::JniHelper::string2jstring(joined);
}

}  // extern "C"
