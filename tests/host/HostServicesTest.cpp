// The desktop host's classes in a JVM inside this process: every call-out and native the library
// relies on exists with its exact signature, and the simulated services answer through C.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HostJvm.h"
#include "engine/platform/JniHelper.h"
#include "engine/testing/jvm/TestJvm.h"

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::testing::TestJvm;

// The three strings of a JNI static method lookup, with slashes in the class name. For example,
// "([FLjava/lang/String;)[I" takes a float array and a String and returns an int array.
struct Method {
    const char* className;
    const char* name;
    const char* signature;
};

// What the library calls and what the host calls into: names and signatures exactly as the seam fixes.
const Method kSeam[] = {
    {"com/tolvari/util/U", "initAppLovin", "()V"},
    {"com/tolvari/util/U", "showAppLovin", "()V"},
    {"com/tolvari/util/U", "loginFacebook", "()V"},
    {"com/tolvari/util/U", "logoutFacebook", "()V"},
    {"com/tolvari/util/U", "feedback", "()V"},
    {"com/tolvari/util/U", "rate", "()V"},
    {"com/tolvari/util/U", "updateUrl", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "updateMe", "()V"},
    {"com/tolvari/util/U", "bonusNotify", "(I)V"},
    {"com/tolvari/util/U", "openURL", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "buyItem", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "getUUID", "()Ljava/lang/String;"},
    {"com/tolvari/util/U", "getADID", "()Ljava/lang/String;"},
    {"com/tolvari/util/U", "getAvatarPath", "()Ljava/lang/String;"},
    {"com/tolvari/util/U", "buyProduct", "(I)V"},
    {"com/tolvari/util/U", "showRateDlg", "(I)V"},
    {"com/tolvari/util/U", "umenOnEvent", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "inviteFriend", "()V"},
    {"com/tolvari/util/U", "getImei", "()Ljava/lang/String;"},
    {"com/tolvari/util/U", "getExtPath", "()Ljava/lang/String;"},
    {"com/tolvari/util/U", "showUploadAvatar", "()V"},
    {"com/tolvari/util/U", "uploadAvatarFinish", "()V"},
    {"com/tolvari/util/U", "removeAvatars", "()V"},
    {"com/tolvari/util/U", "doTapjoy", "()V"},
    {"com/tolvari/util/U", "initTapjoy", "()V"},
    {"com/tolvari/util/U", "showTapjoy", "()V"},
    {"com/tolvari/util/U", "initSponsor", "()V"},
    {"com/tolvari/util/U", "showSponsor", "()V"},
    {"com/tolvari/util/U", "initSupersonicads", "()V"},
    {"com/tolvari/util/U", "showSupersonicads", "()V"},
    {"com/tolvari/util/U", "initAppflood", "()V"},
    {"com/tolvari/util/U", "initDNA", "()V"},
    {"com/tolvari/util/U", "uploadDNAEvent", "()V"},
    {"com/tolvari/util/U", "addDNAEvent", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "matPurchase", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "adjustPurchase", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "logError", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "emptyDir", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "deleteFile", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "inviteFriendsForCode", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/U", "getEmails", "()Ljava/lang/String;"},
    {"com/tolvari/util/U", "stopVibrateEffect", "()V"},
    {"com/tolvari/util/U", "playVibrateEffect", "(Ljava/lang/String;)V"},
    {"com/tolvari/casinos/G", "a", "([FLjava/lang/String;)[I"},
    {"com/tolvari/util/C", "k", "()Ljava/lang/String;"},
    {"com/tolvari/util/C", "uploadAvatar", "(ILjava/lang/String;)V"},
    {"com/tolvari/util/C", "androidPaymentSucceed", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/C", "fbloginsuccess", "(Ljava/lang/String;)V"},
    {"com/tolvari/util/C", "fbloginfailed", "()V"},
    {"com/tolvari/util/C", "uid", "()Ljava/lang/String;"},
    {"com/tolvari/util/C", "clickRate", "()Ljava/lang/String;"},
    {"com/tolvari/util/C", "activeRate", "()Ljava/lang/String;"},
    {"com/tolvari/util/C", "getGooglePayUrl", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
    {"com/tolvari/util/C", "getAmazonPayUrl", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
    {"com/tolvari/engine/EngineRenderer", "nativeInit", "(II)V"},
    {"com/tolvari/engine/EngineRenderer", "nativeRender", "()V"},
    {"com/tolvari/engine/EngineRenderer", "nativeOnPause", "()V"},
    {"com/tolvari/engine/EngineRenderer", "nativeOnResume", "()V"},
    {"com/tolvari/engine/EngineRenderer", "nativeTouchesBegin", "(IFF)V"},
    {"com/tolvari/engine/EngineRenderer", "nativeTouchesMove", "(IFF)V"},
    {"com/tolvari/engine/EngineRenderer", "nativeTouchesEnd", "(IFF)V"},
    {"com/tolvari/engine/EngineRenderer", "nativeTouchesCancel", "(IFF)V"},
    {"com/tolvari/engine/EngineRenderer", "nativeKeyBack", "()V"},
    {"com/tolvari/engine/EngineRenderer", "nativeCopyFrame", "(Ljava/nio/ByteBuffer;)Z"},
    {"com/tolvari/engine/EngineHelper", "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"com/tolvari/engine/EngineHelper", "terminateProcess", "()V"},
};

constexpr const char* kU = "com/tolvari/util/U";

// What the host handed to the natives of C bound below (the host calls them on one thread at a time).
struct Received {
    // Guards every field below, since the natives write them while the test reads them. The values
    // last as long as the process and the fixture does not clear them, so each waiting test
    // watches a field that only its own kind of host call fills: paymentJson for a purchase, token
    // for a login.
    std::mutex mutex;
    std::string data, signature, paymentJson, token;
    int failedLogins = 0;
    std::string verifyUrl;  // answered by getGooglePayUrl
};

// The natives are plain functions with no place for test state, so they reach it through this
// function. The object is built on the first call, and C++ makes that initialisation thread-safe.
Received& received() {
    static Received r;
    return r;
}

// Plays the library's part in a purchase: the host passes in the purchase data and signature and
// gets back the address to verify them at. Both are kept so the test can compare them with what
// its server receives.
jstring JNICALL googlePayUrl(JNIEnv*, jclass, jstring data, jstring signature) {
    Received& r = received();
    // Held to the end of the function because verifyUrl is set by the test and the answer is built
    // from the shared fields.
    std::lock_guard<std::mutex> lock(r.mutex);
    r.data = JniHelper::jstring2string(data);
    r.signature = JniHelper::jstring2string(signature);
    // Verbatim values, as the library builds the URL.
    return JniHelper::string2jstring(r.verifyUrl + "?playerId=p42&data=" + r.data +
                                     "&signature=" + r.signature + "&key=0123abc&appId=quorvelmarigan");
}

// A non-empty paymentJson is the signal the purchase test waits for, so this call marks the end of
// the whole flow.
void JNICALL paymentSucceed(JNIEnv*, jclass, jstring json) {
    std::lock_guard<std::mutex> lock(received().mutex);
    received().paymentJson = JniHelper::jstring2string(json);
}

// A non-empty token ends the wait in the login test.
void JNICALL loginSucceeded(JNIEnv*, jclass, jstring token) {
    std::lock_guard<std::mutex> lock(received().mutex);
    received().token = JniHelper::jstring2string(token);
}

// Only counts, as the host passes no reason; the login test expects the count to stay at zero.
void JNICALL loginFailed(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(received().mutex);
    ++received().failedLogins;
}

// A test calls a static method of U. The host queues its result, drainUntil runs the queue on the
// test's thread, and the natives bound to C store what they are given in received(). No engine
// fixture is involved, so nothing here depends on an application or a view.
class HostServicesTest : public ::testing::Test {
  protected:
    // The natives must be bound before a test makes the host answer, because calling an unbound
    // native throws UnsatisfiedLinkError in Java. JNI allows binding again, so repeating this
    // before every test does no harm. Only the four natives of C that these tests exercise are
    // bound.
    void SetUp() override {
        ASSERT_TRUE(enginetest::bootHostJvm());
        const std::vector<JNINativeMethod> natives = {
            {const_cast<char*>("getGooglePayUrl"),
             const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
             reinterpret_cast<void*>(googlePayUrl)},
            {const_cast<char*>("androidPaymentSucceed"), const_cast<char*>("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(paymentSucceed)},
            {const_cast<char*>("fbloginsuccess"), const_cast<char*>("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(loginSucceeded)},
            {const_cast<char*>("fbloginfailed"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(loginFailed)},
        };
        ASSERT_TRUE(TestJvm::registerNatives("com/tolvari/util/C", natives));
    }
    // Deletes the ids and other files a test left behind, so the next one does not find them. A
    // directory that was never created is not an error for remove_all.
    void TearDown() override { std::filesystem::remove_all(enginetest::hostDataDir()); }

    // For methods of U that take no arguments and return a String; any other signature needs its
    // own call.
    std::string callString(const char* name) {
        return TestJvm::callStaticString(kU, name, "()Ljava/lang/String;");
    }

    // The outcome is saved before the argument's local reference is released. Releasing it here
    // matters because native test code has no returning Java call to free it. The returned flag
    // tells whether the call went through, not what the host did with the text.
    bool callWithText(const char* name, const std::string& text) {
        jstring argument = JniHelper::string2jstring(text);
        const bool ok = TestJvm::callStaticVoid(kU, name, "(Ljava/lang/String;)V", argument);
        TestJvm::env()->DeleteLocalRef(argument);
        return ok;
    }

    // Runs the host's queued results on this thread, the way the render thread does, until the
    // condition holds (within a generous bound).
    bool drainUntil(const std::function<bool()>& condition) {
        // The steady clock keeps the 15 seconds unaffected by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (;;) {
            // Must run without the mutex: the queued results call the natives on this same thread,
            // and those lock it themselves. As std::mutex is not recursive, draining under the
            // lock would hang or worse.
            TestJvm::callStaticInt("com/tolvari/desktop/DesktopServices", "drainPendingEvents", "()I");
            {
                // The condition runs under this lock, so it may read received() but must not lock
                // again. The inner block frees the mutex before the sleep, letting a native on
                // another thread store its data meanwhile.
                std::lock_guard<std::mutex> lock(received().mutex);
                if (condition()) return true;
            }
            // Checked after the condition, so a result that arrives in the last round still counts
            // and the condition is tried at least once.
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(HostServicesTest, EveryMethodOfTheSeamExistsWithItsSignature) {
    // This only looks the methods up and calls none of them. EXPECT lets the loop go on after a
    // miss, so one run lists every entry that is absent or has a different signature.
    for (const Method& m : kSeam) {
        JniMethodInfo info;
        EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, m.className, m.name, m.signature))
            << m.className << "." << m.name << m.signature;
    }
}

TEST_F(HostServicesTest, DeviceIdIsStableAndKeptInTheDataDirectory) {
    const std::string first = callString("getUUID");
    // A UUID in text form has 32 hex digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(first.size(), 36u) << first;
    EXPECT_EQ(callString("getUUID"), first);
    // Read after the calls above, since asking for the id is what puts it on disk. getline drops a
    // line ending, so the comparison holds with or without one in the file.
    std::ifstream stored(enginetest::hostDataDir() + "/device-id");
    std::string content;
    std::getline(stored, content);
    EXPECT_EQ(content, first);
}

TEST_F(HostServicesTest, AdvertisingIdIsKeptAndDiffersFromTheDeviceId) {
    const std::string adid = callString("getADID");
    EXPECT_FALSE(adid.empty());
    // Asking twice shows that the id is kept and not made anew for every call.
    EXPECT_EQ(callString("getADID"), adid);
    EXPECT_NE(adid, callString("getUUID"));
    EXPECT_TRUE(std::filesystem::exists(enginetest::hostDataDir() + "/advertising-id"));
}

TEST_F(HostServicesTest, AvatarPathIsADirectoryEndingInASlash) {
    const std::string path = callString("getAvatarPath");
    // Has to stop the test when the path is empty, because back() on an empty string is undefined.
    ASSERT_FALSE(path.empty());
    // With the slash in place a file name can be appended directly to the path.
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
}

TEST_F(HostServicesTest, CallOutsTheGameNeverReachesLogAndReturn) {
    // These getters answer with fixed text: empty for the first two and the word NONE for the
    // third.
    EXPECT_EQ(callString("getImei"), "");
    EXPECT_EQ(callString("getEmails"), "");
    EXPECT_EQ(callString("getExtPath"), "NONE");
    const std::string keep = enginetest::hostDataDir() + "/keep.txt";
    // An ofstream does not create missing directories, and nothing earlier in this test guarantees
    // that this one exists.
    std::filesystem::create_directories(enginetest::hostDataDir());
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before the host is asked to delete it.
    std::ofstream(keep) << "keep";
    EXPECT_TRUE(callWithText("deleteFile", keep));
    // Aims at the directory that holds the file, so the check below covers both ways of removing
    // it.
    EXPECT_TRUE(callWithText("emptyDir", enginetest::hostDataDir()));
    EXPECT_TRUE(std::filesystem::exists(keep));  // the desktop never deletes on the library's word
    for (const char* name :
         {"inviteFriend", "showUploadAvatar", "removeAvatars", "initTapjoy", "stopVibrateEffect"}) {
        EXPECT_TRUE(TestJvm::callStaticVoid(kU, name, "()V")) << name;
    }
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "buyProduct", "(I)V", 3));
    EXPECT_TRUE(callWithText("playVibrateEffect", "SlotBounce"));
    EXPECT_TRUE(callWithText("addDNAEvent", "{\"key\":\"transaction\"}"));
}

TEST_F(HostServicesTest, GameCallOutsRunWithoutAWindow) {
    // These checks ask only that each call returns successfully without a window; what it logs or
    // shows is not examined.
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "initAppLovin", "()V"));
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "showAppLovin", "()V"));
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "bonusNotify", "(I)V", 3600));
    EXPECT_TRUE(callWithText("openURL", "https://example.invalid/policy"));
    EXPECT_TRUE(callWithText("updateUrl", "file:///etc/passwd"));  // logged, never opened
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "feedback", "()V"));
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "rate", "()V"));
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "updateMe", "()V"));
    EXPECT_TRUE(TestJvm::callStaticVoid(kU, "logoutFacebook", "()V"));
}

// Follows one purchase through all its stages: buyItem starts it, googlePayUrl supplies an address
// on a local server, the host fetches that address, and the server's answer comes back through
// paymentSucceed.
TEST_F(HostServicesTest, SimulatedPurchaseIsVerifiedAndHandedBackThroughC) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    // Written by the handler on the server's thread and not covered by the mutex. Reading them is
    // valid because the checks come after serving.join().
    std::string seenData, seenSignature, seenKey;
    const std::string answer =
        R"({"status":"ok","newCredits":150000,"newGems":3,"newTickets":1,"sku":"coins_1"})";
    server.Get("/pay/verifyGooglePayReskin", [&](const httplib::Request& req, httplib::Response& res) {
        seenData = req.get_param_value("data");
        seenSignature = req.get_param_value("signature");
        seenKey = req.get_param_value("key");
        res.set_content(answer, "application/json");
    });
    // The system picks a free port, so parallel runs do not collide. Binding comes before the
    // thread starts because the port is needed for the address below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    {
        // The block ends the lock before buyItem and the wait, both of which may lead to natives
        // that need the mutex.
        std::lock_guard<std::mutex> lock(received().mutex);
        received().verifyUrl = "http://127.0.0.1:" + std::to_string(port) + "/pay/verifyGooglePayReskin";
    }

    // The text joins two values with "||": the checks below find coins_1 as the productId and p42
    // as the developerPayload of the purchase data.
    ASSERT_TRUE(callWithText("buyItem", "coins_1||p42"));
    // The outcome is kept in a variable so that the server is stopped and its thread joined before
    // a failed wait can leave the test. Destroying a thread that is still joinable would terminate
    // the whole process.
    const bool delivered = drainUntil([] { return !received().paymentJson.empty(); });
    server.stop();
    serving.join();
    ASSERT_TRUE(delivered);

    // No host call follows, so the lock can be held for all remaining checks.
    std::lock_guard<std::mutex> lock(received().mutex);
    // The answer must arrive unchanged, character for character, not parsed and written out again.
    EXPECT_EQ(received().paymentJson, answer);
    EXPECT_NE(received().data.find("\"productId\":\"coins_1\""), std::string::npos) << received().data;
    EXPECT_NE(received().data.find("\"developerPayload\":\"p42\""), std::string::npos) << received().data;
    EXPECT_EQ(seenData, received().data);  // the JSON survived the percent-encoding on the way
    // The server sees the decoded parameter, so equality shows that the signature too came through
    // the URL intact.
    EXPECT_EQ(seenSignature, received().signature);
    EXPECT_EQ(seenKey, "0123abc");
}

TEST_F(HostServicesTest, SimulatedFacebookLoginAnswersThroughC) {
    ASSERT_TRUE(TestJvm::callStaticVoid(kU, "loginFacebook", "()V"));
    ASSERT_TRUE(drainUntil([] { return !received().token.empty(); }));
    // This lock is still held while getUUID runs in the next line, so that call must not lead into
    // a bound native. Any call that does belongs before this line.
    std::lock_guard<std::mutex> lock(received().mutex);
    // The simulated token is derived from the device id, 8 + 36 = 44 characters, which ties the
    // login to this data directory.
    EXPECT_EQ(received().token, "desktop-" + callString("getUUID"));
    EXPECT_EQ(received().failedLogins, 0);
}

}  // namespace
