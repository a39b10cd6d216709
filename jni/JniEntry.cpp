// The library's host entry points: the load hook and the renderer-init entry.
#include <jni.h>

#include "app/HostExports.h"
#include "app/SlotsApplication.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/RendererNatives.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    installSessionHooks();
    return JNI_VERSION_1_4;
}

// Called on every surface creation: the first starts the game, later ones restore the drawing state.
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                         jint height) {
    engine::startOrRestoreSurface(width, height,
                                  []() -> engine::Application* { return new SlotsApplication(); });
}

}  // extern "C"
