// The one Java VM of a test process, booted on first use and shared by every test after it.
//
// The VM is never created in a global constructor (test discovery runs the binary at build time) and
// never a second time: a VM cannot be created again in a process once destroyed, so it lives until exit.
// Booting stores the VM in JniHelper, as the library-load hook does in production.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine::testing {

struct JvmOptions {
    std::vector<std::string> classPath;  // jars or directories
    // -Xcheck:jni; also switched on by the environment variable SLOTS_JVM_CHECK_JNI=1.
    bool checkJni = false;
    std::vector<std::string> extraOptions;  // e.g. "-Dkey=value"
};

class TestJvm {
  public:
    // Boots the VM with these options on the first call; later calls return the same VM and log when
    // they ask for a class path the running VM does not have. Null when the VM cannot be created.
    static JavaVM* boot(const JvmOptions& options);
    static JavaVM* vm();
    // The calling thread's environment (attached when needed); null before boot.
    static JNIEnv* env();

    // Binds native methods of a class to function pointers; false (exception cleared) on failure.
    static bool registerNatives(const char* className, const std::vector<JNINativeMethod>& methods);

    // Static calls by class, name and signature. A missing method or a thrown exception gives false
    // (or 0, or empty text) with the exception cleared and logged.
    static bool callStaticVoid(const char* className, const char* name, const char* signature, ...);
    static jint callStaticInt(const char* className, const char* name, const char* signature, ...);
    static jboolean callStaticBoolean(const char* className, const char* name, const char* signature, ...);
    static std::string callStaticString(const char* className, const char* name, const char* signature, ...);

    // JNI local references currently held by the calling thread, counted through JVMTI;
    // -1 when the VM does not offer the count.
    static long countLocalReferences();
};

}  // namespace engine::testing
