// The session natives of com.tolvari.engine.EngineRenderer: open a recording or a replay before
// nativeInit, watch a replay's state after each frame, end the session when the run ends.
#pragma once

#include <jni.h>

extern "C" {
JNIEXPORT jstring JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionOpen(JNIEnv* env, jclass cls,
                                                                                   jstring mode, jstring path,
                                                                                   jint checksumEvery,
                                                                                   jint width, jint height);
JNIEXPORT jint JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionState(JNIEnv* env, jclass cls);
JNIEXPORT jstring JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionMessage(JNIEnv* env,
                                                                                      jclass cls);
JNIEXPORT void JNICALL Java_com_tolvari_engine_EngineRenderer_nativeSessionEnd(JNIEnv* env, jclass cls);
}
