/*
 * Lets a test call the library from Java and see which calls come back out. SetUp resets the
 * shared player data and message list, boots the JVM, binds the native functions to class C, then
 * discards the calls and logs gathered so far, so each test starts empty. The drive methods turn
 * C++ text into Java strings and call a static method of the driver class, which enters the
 * library through the bound functions. takeCalls and answer talk to the recording class instead.
 * TearDown checks for a pending Java exception and resets the shared state again.
 */
#include "HostSeamFixture.h"

#include <memory>
#include <vector>

#include "app/HostExports.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/PlatformHost.h"
#include "engine/testing/jvm/TestJvm.h"

using engine::testing::TestJvm;

namespace {

// JNI wants class names with slashes where Java source has dots.
constexpr char kHost[] = "com/tolvari/util/U";
constexpr char kDriver[] = "apptest/HostDriver";

// The ten exports under the names and signatures of host class C.
const std::vector<JNINativeMethod>& exportTable() {
    // JNINativeMethod has plain char* fields, hence the casts on the literals. Each signature must
    // match the native method declared in the Java class, or registration fails:
    // "(ILjava/lang/String;)V", for example, takes an int and a String and returns nothing.
    static const std::vector<JNINativeMethod> table = {
        {const_cast<char*>("k"), const_cast<char*>("()Ljava/lang/String;"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_k)},
        {const_cast<char*>("uploadAvatar"), const_cast<char*>("(ILjava/lang/String;)V"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_uploadAvatar)},
        {const_cast<char*>("androidPaymentSucceed"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_androidPaymentSucceed)},
        {const_cast<char*>("fbloginsuccess"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_fbloginsuccess)},
        {const_cast<char*>("fbloginfailed"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_fbloginfailed)},
        {const_cast<char*>("uid"), const_cast<char*>("()Ljava/lang/String;"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_uid)},
        {const_cast<char*>("clickRate"), const_cast<char*>("()Ljava/lang/String;"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_clickRate)},
        {const_cast<char*>("activeRate"), const_cast<char*>("()Ljava/lang/String;"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_activeRate)},
        {const_cast<char*>("getGooglePayUrl"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_getGooglePayUrl)},
        {const_cast<char*>("getAmazonPayUrl"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
         reinterpret_cast<void*>(Java_com_tolvari_util_C_getAmazonPayUrl)},
    };
    return table;
}

// Kept at file scope because the recorder is handed over to PlatformHost, while messageBoxes still
// has to reach what it wrote. SetUp empties it between tests.
std::vector<std::string> gMessageBoxes;

// Records message boxes instead of asking a host class the test JVM does not have.
class RecordingPlatformHost : public engine::PlatformHost {
  public:
    void showMessageBox(const std::string& title, const std::string& message) override {
        gMessageBoxes.push_back(title + "|" + message);
    }
    // Does nothing, so a request to end the process cannot take the test run down with it.
    void terminateProcess() override {}
};

}  // namespace

const std::vector<std::string>& HostSeamTest::messageBoxes() const {
    return gMessageBoxes;
}

void HostSeamTest::SetUp() {
    EngineTest::SetUp();
    Singleton<DataCenter>::reset();
    gMessageBoxes.clear();
    engine::PlatformHost::install(std::make_unique<RecordingPlatformHost>());
    // Booting must come before registration, which needs the JVM. A failed assertion here leaves
    // SetUp, and the test framework then skips the test body.
    ASSERT_NE(TestJvm::boot({{SLOTS_TEST_CLASSPATH}, true, {}}), nullptr);
    ASSERT_TRUE(TestJvm::registerNatives("com/tolvari/util/C", exportTable()));
    // The recording lives in the JVM, which outlasts a single test, so calls left over from the
    // previous test are taken and thrown away.
    takeCalls();
    clearLogs();
}

void HostSeamTest::TearDown() {
    // A pending exception would upset the JNI calls of the next test. The check is an EXPECT so
    // that the cleanup below still runs when it fails.
    EXPECT_FALSE(TestJvm::env()->ExceptionCheck());
    engine::PlatformHost::install(nullptr);
    Singleton<DataCenter>::reset();
    EngineTest::TearDown();
}

// Returns a local reference that the caller has to delete. The tests run on a native thread and
// not inside a Java call, so no returning Java frame would free it.
jstring HostSeamTest::java(const std::string& text) {
    return engine::JniHelper::string2jstring(text);
}

std::string HostSeamTest::takeCalls() {
    return TestJvm::callStaticString(kHost, "takeCalls", "()Ljava/lang/String;");
}

void HostSeamTest::answer(const char* method, const char* value) {
    JNIEnv* env = TestJvm::env();
    jstring name = java(method);
    // A null value becomes a Java null, not an empty string, so a test can make the host answer
    // with nothing at all; the matching delete is then skipped.
    jstring text = value ? java(value) : nullptr;
    TestJvm::callStaticVoid(kHost, "answer", "(Ljava/lang/String;Ljava/lang/String;)V", name, text);
    env->DeleteLocalRef(name);
    if (text) env->DeleteLocalRef(text);
}

std::string HostSeamTest::driveString(const char* method) {
    return TestJvm::callStaticString(kDriver, method, "()Ljava/lang/String;");
}

std::string HostSeamTest::driveString(const char* method, const std::string& a, const std::string& b) {
    jstring first = java(a);
    jstring second = java(b);
    std::string result = TestJvm::callStaticString(
        kDriver, method, "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", first, second);
    TestJvm::env()->DeleteLocalRef(first);
    TestJvm::env()->DeleteLocalRef(second);
    return result;
}

void HostSeamTest::driveVoid(const char* method) {
    TestJvm::callStaticVoid(kDriver, method, "()V");
}

void HostSeamTest::driveVoid(const char* method, const std::string& text) {
    jstring argument = java(text);
    TestJvm::callStaticVoid(kDriver, method, "(Ljava/lang/String;)V", argument);
    TestJvm::env()->DeleteLocalRef(argument);
}

void HostSeamTest::driveUploadAvatar(int status, const std::string& path) {
    jstring argument = java(path);
    TestJvm::callStaticVoid(kDriver, "uploadAvatar", "(ILjava/lang/String;)V", jint(status), argument);
    TestJvm::env()->DeleteLocalRef(argument);
}
