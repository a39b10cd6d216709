// The natives of com.tolvari.engine.EngineRenderer. The engine defines all but nativeInit, which the
// library that owns the application defines by calling startOrRestoreSurface. Tests bind them with
// RegisterNatives.
#pragma once

#include <jni.h>

namespace engine {

class Application;

// nativeInit's work, called on every surface creation: the first creates the shared view and runs
// the application `makeApplication` allocates (owned by the engine from then on, deleted by
// Application::destroyInstance); later ones restore the drawing state.
void startOrRestoreSurface(int width, int height, Application* (*makeApplication)());

}  // namespace engine

extern "C" {

JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass cls, jint width,
                                                                         jint height);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeRender(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeOnPause(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeOnResume(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesBegin(JNIEnv* env, jclass cls,
                                                                                 jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass cls,
                                                                                jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesEnd(JNIEnv* env, jclass cls,
                                                                               jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass cls,
                                                                                  jint id, jfloat x,
                                                                                  jfloat y);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeKeyBack(JNIEnv* env, jclass cls);
// ARGB8888 words of the last frame into a direct buffer; false without a frame or room for it.
JNIEXPORT jboolean JNICALL Java_com_tolvari_engine_EngineRenderer_nativeCopyFrame(JNIEnv* env, jclass cls,
                                                                                  jobject buffer);
// From now on every frame advances the game's clock by exactly `seconds`, however long it took (an
// unpaced host runs game time faster than the wall clock, yet every frame sees the same step).
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSetFixedStep(JNIEnv* env, jclass cls,
                                                                                 jdouble seconds);
// The engine's log lines since the previous call, joined by newlines; the first call starts keeping them.
JNIEXPORT jstring JNICALL Java_com_tolvari_engine_EngineRenderer_nativeTakeLog(JNIEnv* env, jclass cls);
}
