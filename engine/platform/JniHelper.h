// The engine's JNI utility: the VM handle, per-thread environments, static-method lookup and UTF-8
// string conversion. Every local reference it creates is deleted before it returns, except the class
// reference a JniMethodInfo owns (deleted with it) and the string string2jstring hands to its caller.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

// One looked-up static method; movable, deletes its class reference when it goes.
class JniMethodInfo {
  public:
    JniMethodInfo() = default;
    ~JniMethodInfo();
    JniMethodInfo(JniMethodInfo&& other) noexcept;
    JniMethodInfo& operator=(JniMethodInfo&& other) noexcept;
    JniMethodInfo(const JniMethodInfo&) = delete;
    JniMethodInfo& operator=(const JniMethodInfo&) = delete;

    // Deletes the class reference and forgets the method.
    void reset();

    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // local reference owned by this object
    jmethodID methodID = nullptr;
};

class JniHelper {
  public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when needed; a thread attached here is
    // detached when it ends. Null without a VM or when the attach fails.
    static JNIEnv* getEnv();

    // False (and no exception left pending) when the class or the method does not exist.
    static bool getStaticMethodInfo(JniMethodInfo& out, const char* className, const char* methodName,
                                    const char* signature);

    // UTF-8 through String.getBytes("UTF-8"), so characters outside the BMP and NUL survive;
    // a null or empty string gives empty text.
    static std::string jstring2string(jstring text);
    // A new local reference the caller deletes; null only when the VM is out of memory.
    static jstring string2jstring(const std::string& text);

    // Clears a pending Java exception and logs it; true when there was one.
    static bool clearPendingException(JNIEnv* env);
};

}  // namespace engine
