// JniHelper against a real JVM booted in this process with the test class enginetest.CallProbe.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/testing/jvm/TestJvm.h"

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::testing::TestJvm;

// JNI class lookups take slashes between package names, not the dots of Java source.
constexpr const char* kProbe = "enginetest/CallProbe";

// Each test boots or reuses the JVM of this process and catches the engine's log lines in logs_.
// TearDown() leaves the JVM running, so the static state of the probe class carries over, and
// tests compare counts before and after rather than expect fixed totals.
class JniHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(TestJvm::boot({{SLOTS_TEST_CLASSPATH}, true, {}}), nullptr);
        env_ = JniHelper::getEnv();
        ASSERT_NE(env_, nullptr);
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { engine::setLogSink(nullptr); }

    // Calls CallProbe.echo(text) the way a call-out does: lookup, convert, call, convert back.
    std::string echo(const std::string& text) {
        JniMethodInfo info;
        // The marker text keeps a failed lookup apart from an empty answer.
        if (!JniHelper::getStaticMethodInfo(info, kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;")) {
            return "<absent>";
        }
        jstring argument = JniHelper::string2jstring(text);
        auto answer =
            static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, argument));
        // Must come before the conversion and the deletes, since few JNI functions may be called
        // while an exception is pending. After a Java exception the answer is null and the result
        // becomes an empty string.
        JniHelper::clearPendingException(info.env);
        std::string result = JniHelper::jstring2string(answer);
        // Local references are freed automatically only when native code returns to Java, which
        // these tests never do. Both strings are therefore deleted by hand, while the class
        // reference goes with `info`.
        info.env->DeleteLocalRef(argument);
        if (answer) info.env->DeleteLocalRef(answer);
        return result;
    }

    JNIEnv* env_ = nullptr;
    std::vector<std::string> logs_;
};

TEST_F(JniHelperTest, StoresTheVmTheWayTheLoadHookDoes) {
    EXPECT_EQ(JniHelper::getJavaVM(), TestJvm::vm());
    JavaVM* fromEnv = nullptr;
    ASSERT_EQ(env_->GetJavaVM(&fromEnv), JNI_OK);
    EXPECT_EQ(fromEnv, JniHelper::getJavaVM());
}

TEST_F(JniHelperTest, PresentStaticMethodRunsWithItsArguments) {
    // Earlier tests may already have called the probe in the same JVM, so the check below is for
    // one more call than this.
    const jint callsBefore = TestJvm::callStaticInt(kProbe, "calls", "()I");
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "record", "(Ljava/lang/String;I)V"));
    ASSERT_NE(info.classID, nullptr);
    ASSERT_NE(info.methodID, nullptr);
    jstring text = JniHelper::string2jstring("product||player");
    // Variable arguments are not checked against the signature, so the number is passed explicitly
    // as the jint that "I" stands for.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text, static_cast<jint>(42));
    EXPECT_FALSE(JniHelper::clearPendingException(info.env));
    info.env->DeleteLocalRef(text);

    EXPECT_EQ(TestJvm::callStaticString(kProbe, "lastText", "()Ljava/lang/String;"), "product||player");
    EXPECT_EQ(TestJvm::callStaticInt(kProbe, "lastNumber", "()I"), 42);
    EXPECT_EQ(TestJvm::callStaticInt(kProbe, "calls", "()I"), callsBefore + 1);
}

struct AbsentCase {
    const char* className;
    const char* method;
    const char* signature;
};

TEST_F(JniHelperTest, AbsentMethodIsNotFoundWithNoExceptionPending) {
    // Covers a missing class, a missing method, a signature that does not match, one that is
    // malformed, and an invalid class name.
    const AbsentCase cases[] = {
        {"enginetest/NoSuchClass", "record", "(Ljava/lang/String;I)V"},
        {kProbe, "noSuchMethod", "()V"},
        {kProbe, "record", "(I)V"},  // right name, wrong signature
        {kProbe, "record", "not a signature"},
        {"not/a/valid/Class;", "x", "()V"},
    };
    for (const AbsentCase& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
        // A failed JNI lookup leaves a Java error pending, which would upset the next JNI call;
        // the helper has to clear it.
        EXPECT_FALSE(env_->ExceptionCheck());
        // In the three cases that use kProbe the class itself exists, so its reference must be
        // dropped again when the method lookup fails.
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
    }
    // The VM is still usable after the failed lookups.
    EXPECT_EQ(echo("still fine"), "still fine");
}

TEST_F(JniHelperTest, MethodInfoDeletesItsClassReference) {
    const long before = TestJvm::countLocalReferences();
    ASSERT_GE(before, 0);
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "calls", "()I"));
    EXPECT_EQ(TestJvm::countLocalReferences(), before + 1);
    // Moving hands over the reference without creating another, so the count stays at before + 1.
    // The source must be left null, or both objects would delete the same reference.
    JniMethodInfo moved = std::move(info);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(TestJvm::countLocalReferences(), before + 1);
    moved.reset();
    EXPECT_EQ(TestJvm::countLocalReferences(), before);
}

TEST_F(JniHelperTest, LocalReferenceCountSeesALeak) {
    // Checks the measuring tool itself: if the count did not react to a new reference, the tests
    // that expect an unchanged count would prove nothing.
    const long before = TestJvm::countLocalReferences();
    ASSERT_GE(before, 0);
    jstring leaked = env_->NewStringUTF("kept");
    EXPECT_EQ(TestJvm::countLocalReferences(), before + 1);
    env_->DeleteLocalRef(leaked);
    EXPECT_EQ(TestJvm::countLocalReferences(), before);
}

TEST_F(JniHelperTest, HundredThousandCallOutsDoNotGrowTheLocalReferenceTable) {
    const long before = TestJvm::countLocalReferences();
    ASSERT_GE(before, 0);
    const std::string text = "call-out \xF0\x9F\x8E\xB0";
    int mismatches = 0;
    // A round uses a class reference, an argument and an answer, so a full leak would leave 300000
    // entries. Mismatches are counted rather than checked one by one, so a broken conversion gives
    // one failure instead of a flood.
    for (int i = 0; i < 100000; ++i) {
        if (echo(text) != text) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(TestJvm::countLocalReferences(), before);
}

TEST_F(JniHelperTest, TextSurvivesTheRoundTripInBothDirections) {
    // JNI's own UTF functions use a modified encoding, in which NUL takes two bytes and characters
    // beyond the BMP are written as surrogate pairs. The NUL and emoji cases fail if that form
    // leaks through. The length 10 counts 3 letters, the NUL and 6 letters.
    const std::string cases[] = {
        "",
        "plain ascii",
        "caf\xC3\xA9",
        "slot \xF0\x9F\x8E\xB0 machine",  // outside the BMP: a surrogate pair in Java
        std::string("nul\0inside", 10),
        "\xE4\xB8\xAD\xE6\x96\x87",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(echo(text), text);
    }
}

TEST_F(JniHelperTest, NativeTextReachesJavaAsTheRightCodePoints) {
    // The 9 bytes are 1 for the a, 2 for the accented e, 1 for the NUL, 4 for the emoji and 1 for
    // the z. Java must see five code points, with the emoji as the single value 1f3b0.
    jstring text = JniHelper::string2jstring(std::string("a\xC3\xA9\0\xF0\x9F\x8E\xB0z", 9));
    JniMethodInfo info;
    ASSERT_TRUE(
        JniHelper::getStaticMethodInfo(info, kProbe, "codePoints", "(Ljava/lang/String;)Ljava/lang/String;"));
    auto answer = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, text));
    ASSERT_FALSE(JniHelper::clearPendingException(info.env));
    EXPECT_EQ(JniHelper::jstring2string(answer), "61 e9 0 1f3b0 7a");
    env_->DeleteLocalRef(answer);
    env_->DeleteLocalRef(text);
}

TEST_F(JniHelperTest, JavaTextReachesNativeAsUtf8) {
    EXPECT_EQ(TestJvm::callStaticString(kProbe, "mixedText", "()Ljava/lang/String;"),
              std::string("a\xC3\xA9\0\xF0\x9F\x8E\xB0z", 9));
}

TEST_F(JniHelperTest, NullJavaTextIsEmpty) {
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
    EXPECT_EQ(TestJvm::callStaticString(kProbe, "nothing", "()Ljava/lang/String;"), "");
}

TEST_F(JniHelperTest, PendingExceptionIsClearedAndLogged) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kProbe, "fail", "(Ljava/lang/String;)V"));
    jstring message = JniHelper::string2jstring("reel jammed");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, message);
    // The result says whether an exception was pending, so the second call must answer false. It
    // must also log nothing, as the single log line below shows.
    EXPECT_TRUE(JniHelper::clearPendingException(info.env));
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_FALSE(JniHelper::clearPendingException(info.env));
    env_->DeleteLocalRef(message);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("IllegalStateException: reel jammed"), std::string::npos) << logs_[0];
}

// Waits, with a generous bound, until `condition` holds.
template <typename Condition>
bool eventually(Condition condition) {
    // Tests the condition before the clock, then polls every 5 milliseconds. A steady clock keeps
    // the bound unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(JniHelperTest, NativeThreadIsAttachedOnDemandAndDetachedWhenItEnds) {
    // Asks Java how many threads carry the name "engine-native". The name string is deleted on
    // every call because the polling at the end may run this many times.
    auto attachedThreads = [this] {
        jstring name = JniHelper::string2jstring("engine-native");
        const jint count = TestJvm::callStaticInt(kProbe, "threadsNamed", "(Ljava/lang/String;)I", name);
        env_->DeleteLocalRef(name);
        return count;
    };
    ASSERT_EQ(attachedThreads(), 0);

    std::mutex mutex;
    std::condition_variable changed;
    bool attached = false;
    bool release = false;
    std::string echoed;
    std::thread worker([&] {
        JNIEnv* env = JniHelper::getEnv();
        // echo() is usable here because it takes its environment from the method lookup; the
        // fixture's env_ belongs to the main thread and is not valid on this one.
        echoed = env ? echo("from a native thread") : "<no env>";
        std::unique_lock<std::mutex> lock(mutex);
        attached = true;
        changed.notify_all();
        // Keeps the worker alive, and so attached, while the main thread counts it. Without this
        // wait the thread could end before the count is taken.
        changed.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // `echoed` is written before the worker takes the mutex and sets `attached`, so it can be
        // read without a race once this wait returns.
        changed.wait(lock, [&] { return attached; });
    }
    EXPECT_EQ(echoed, "from a native thread");
    EXPECT_EQ(attachedThreads(), 1);
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    worker.join();
    // The count is polled, so it has up to ten seconds to fall back to 0 after the join.
    EXPECT_TRUE(eventually([&] { return attachedThreads() == 0; }));
}

}  // namespace
