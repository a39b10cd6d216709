// The host entries of the engine test library: the load hook and the renderer-init entry.
#include <jni.h>

#include "TestApplication.h"
#include "engine/platform/GLState.h"
#include "engine/platform/GLView.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/RendererNatives.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                         jint height) {
    if (!engine::GLView::hasShared()) {
        engine::GLView::createShared(width, height);
        // The engine owns the application once it runs (Application::destroyInstance).
        (new enginetest::TestApplication())->run();
    } else {
        engine::reloadGLState();
    }
}

}  // extern "C"
