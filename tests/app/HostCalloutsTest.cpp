// Every call-out reaches its host method by name and signature, with the pattern's log lines.
#include <string>
#include <vector>

#include "HostSeamFixture.h"
#include "app/HostCallouts.h"

namespace {

// The lines a successful void call must log, in this order: the method's name, that the method
// exists, and that it has finished.
const std::vector<std::string> kFoundVoidLines(const std::string& name) {
    return {"jni:" + name, "jni:此函数存在", "jni-java函数执行完毕"};
}

TEST_F(HostSeamTest, EveryVoidCalloutCallsItsHostMethod) {
// The list macro applies this check to each name it holds, so a name added there is tested without
// a change here. #name turns the identifier into the expected text. The logs are cleared at the
// end because each comparison expects the lines of a single call.
#define SLOTS_CHECK_VOID(name)                          \
    javaVoidM##name();                                  \
    EXPECT_EQ(takeCalls(), #name "()");                 \
    EXPECT_EQ(logs(), kFoundVoidLines(#name)) << #name; \
    clearLogs();
    SLOTS_HOST_VOID_METHODS(SLOTS_CHECK_VOID)
#undef SLOTS_CHECK_VOID
}

TEST_F(HostSeamTest, EveryTextCalloutPassesItsTextWhole) {
    // Holds a blank, a possible separator, and characters of two, three and four bytes in UTF-8,
    // so cutting or re-encoding on the way would show.
    const std::string text = "a b||ü€😀";
#define SLOTS_CHECK_TEXT(name)                          \
    javaSetM##name(text);                               \
    EXPECT_EQ(takeCalls(), #name "(" + text + ")");     \
    EXPECT_EQ(logs(), kFoundVoidLines(#name)) << #name; \
    clearLogs();
    SLOTS_HOST_TEXT_METHODS(SLOTS_CHECK_TEXT)
#undef SLOTS_CHECK_TEXT
}

TEST_F(HostSeamTest, EveryIntCalloutPassesItsNumber) {
#define SLOTS_CHECK_INT(name)                           \
    javaSetM##name(-3600);                              \
    EXPECT_EQ(takeCalls(), #name "(-3600)");            \
    EXPECT_EQ(logs(), kFoundVoidLines(#name)) << #name; \
    clearLogs();
    SLOTS_HOST_INT_METHODS(SLOTS_CHECK_INT)
#undef SLOTS_CHECK_INT
}

TEST_F(HostSeamTest, EveryStringCalloutReturnsTheHostsAnswer) {
// A call that returns text logs two lines, without the finishing line of the void calls. The
// vector stands in parentheses because the comma inside its braces would otherwise split the
// arguments of EXPECT_EQ.
#define SLOTS_CHECK_STRING(name)                                                            \
    answer(#name, "answer of " #name " ✓");                                                 \
    EXPECT_EQ(javaGetM##name(), "answer of " #name " ✓");                                   \
    EXPECT_EQ(takeCalls(), #name "()");                                                     \
    EXPECT_EQ(logs(), (std::vector<std::string>{"jni:" #name, "jni:此函数存在"})) << #name; \
    clearLogs();
    SLOTS_HOST_STRING_METHODS(SLOTS_CHECK_STRING)
#undef SLOTS_CHECK_STRING
}

TEST_F(HostSeamTest, ANullOrEmptyHostStringReadsAsEmptyText) {
    answer("getADID", nullptr);
    EXPECT_EQ(javaGetMgetADID(), "");
    answer("getADID", "");
    EXPECT_EQ(javaGetMgetADID(), "");
    // Both calls must have reached the host, so the empty results are its answers and not a
    // skipped call.
    EXPECT_EQ(takeCalls(), "getADID()\ngetADID()");
}

}  // namespace
