// The native methods of host class com.tolvari.util.C (all static on the Java side), called by the host
// on the game's main thread. Exported from the shared library under their JNI names.
#pragma once

#include <jni.h>

// Registers, once, the game's handlers of the host events the entries below deliver (a replay needs
// them before the host has called anything) and the names of the game's secrets, which a recorded
// session never writes down.
void installSessionHooks();

extern "C" {
JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_k(JNIEnv* env, jclass);
JNIEXPORT void JNICALL Java_com_tolvari_util_C_uploadAvatar(JNIEnv* env, jclass, jint status, jstring path);
JNIEXPORT void JNICALL Java_com_tolvari_util_C_androidPaymentSucceed(JNIEnv* env, jclass, jstring json);
JNIEXPORT void JNICALL Java_com_tolvari_util_C_fbloginsuccess(JNIEnv* env, jclass, jstring token);
JNIEXPORT void JNICALL Java_com_tolvari_util_C_fbloginfailed(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_uid(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_clickRate(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_activeRate(JNIEnv* env, jclass);
JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_getGooglePayUrl(JNIEnv* env, jclass, jstring data,
                                                                  jstring signature);
JNIEXPORT jstring JNICALL Java_com_tolvari_util_C_getAmazonPayUrl(JNIEnv* env, jclass, jstring data,
                                                                  jstring userId);
}
