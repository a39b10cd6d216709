// The HTTP front against hostile peers: a busy port, methods the protocol does not use, clients
// that send their request head slowly, control bytes and hidden tokens in targets, and answers
// that echo bytes which are not UTF-8.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/ChildServer.h"
#include "support/ProtocolFixture.h"
#include "util/JsonText.h"
#include "util/Utf8Text.h"

namespace slotsrv {
namespace {

using test::Answer;
using test::Player;

// A raw TCP connection to the server, for what no well-behaved client sends.
class RawSocket {
  public:
    // Connects to the loopback address at once. A failed connection does not throw; it shows only
    // in connected(), so a test should check that before relying on the socket.
    explicit RawSocket(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawSocket() { close(fd_); }
    // The destructor closes the descriptor, so a copy would close it a second time, perhaps after
    // the number had been given to another socket.
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool connected() const { return connected_; }
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would
    // end the whole test program. A partial write also counts as failure.
    bool send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // True once the server closed the connection, within `bound`.
    bool closedWithin(std::chrono::milliseconds bound) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            // Waiting in steps of 50 ms lets the loop look at the deadline again even when the
            // server stays silent.
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset; both count
            // as closed. Bytes that arrive before that are read and dropped.
            if (n <= 0) return true;
        }
        return false;
    }
    // Everything the server sends until it closes (bounded).
    std::string readAll() {
        std::string out;
        char buffer[4096];
        pollfd p{fd_, POLLIN, 0};
        // The bound is 5 seconds of silence for each wait, not for the whole answer.
        while (poll(&p, 1, 5000) > 0) {
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            out.append(buffer, size_t(n));
        }
        return out;
    }

  private:
    int fd_;
    bool connected_ = false;
};

// A file that cannot be opened gives an empty string, so a test that expects a text to be absent
// should also look for one that is present.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

class HttpFront : public test::ProtocolFixture {
  protected:
    void configure(Settings& s) override {
        ASSERT_TRUE(s.set("access_log", dir_.file("access.log")).ok());
        // Short enough to run out within a test, and still ample for the ordinary requests.
        ASSERT_TRUE(s.set("head_timeout_ms", "800").ok());
    }
    int port() const { return app_->port(); }
    std::string accessLog() const { return readFile(dir_.file("access.log")); }
};

TEST_F(HttpFront, MethodsTheProtocolDoesNotUseNeverReachTheHandlers) {
    Player p = client_->guest("quorvelmariganHead");
    const int64_t before = client_->credits(p);
    ASSERT_GT(before, 0);
    // Everything but the method is valid here, down to the token, so a handler that was reached
    // would play the spin and change the balance.
    const std::string spin = "/app/quorvelTypeA.spin?bet=100&lineCount=30&uid=" + p.id + "&token=" + p.token;
    httplib::Client http("127.0.0.1", port());
    for (const char* method : {"HEAD", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        SCOPED_TRACE(method);
        httplib::Request req;
        req.method = method;
        req.path = spin;
        httplib::Result res = http.send(req);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 405);
        EXPECT_EQ(res->get_header_value("Allow"), "GET, POST");
    }
    EXPECT_EQ(client_->credits(p), before) << "no spin was played";
    // This spin comes after the balance check because it does change the credits.
    EXPECT_EQ(client_->spin(p, 'A', 100, 30).status, 200) << "GET still spins";
}

TEST_F(HttpFront, SlowClientsGetABoundedTimeForTheirHeadAndOthersAreAnswered) {
    // Held by pointer because a RawSocket can be neither copied nor moved, which a growing vector
    // would need.
    std::vector<std::unique_ptr<RawSocket>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.emplace_back(new RawSocket(port()));
        ASSERT_TRUE(slow.back()->connected());
        // One byte opens a request head and leaves it unfinished, so all 200 connections are
        // waiting at the same time.
        ASSERT_TRUE(slow.back()->send("G"));
    }
    // While the slow heads trickle in, a whole request is answered at once.
    httplib::Client quick("127.0.0.1", port());
    // If the slow connections held up the server, this limit would turn the wait into a failed
    // request and not a hanging test.
    quick.set_read_timeout(3, 0);
    for (int round = 0; round < 3; ++round) {
        // The result is ignored on purpose, since the server may already have closed some of
        // these.
        for (auto& s : slow) s->send("E");
        httplib::Result res = quick.Get("/ping");
        ASSERT_TRUE(res) << "round " << round;
        EXPECT_EQ(res->status, 200);
    }
    // A head still unfinished when its time is up loses the connection, however busy it is.
    RawSocket trickler(port());
    // The request line is complete, but the empty line that ends a head never follows.
    ASSERT_TRUE(trickler.send("GET /ping HTTP/1.1\r\n"));
    bool closed = false;
    // Up to 60 rounds of 100 ms give 6 seconds against a bound of 800 ms. A byte goes out in each
    // round, so a timeout that started again with every read would never fire; only a limit on the
    // whole head closes this.
    for (int i = 0; i < 60 && !closed; ++i) {
        trickler.send("X");
        closed = trickler.closedWithin(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(closed) << "a trickled head is cut off";
    for (auto& s : slow) EXPECT_TRUE(s->closedWithin(std::chrono::milliseconds(3000)));
}

TEST_F(HttpFront, AKeptAliveConnectionGetsTheSameBoundForItsNextHead) {
    RawSocket s(port());
    // One write carries a whole request and the start of a second, so the server finds the next
    // head already begun when it has answered the first. closedWithin reads that answer and drops
    // it.
    ASSERT_TRUE(s.send("GET /ping HTTP/1.1\r\nHost: x\r\n\r\nGET /ping HTTP/1.1\r\n"));
    bool closed = false;
    for (int i = 0; i < 60 && !closed; ++i) {
        s.send("X");
        closed = s.closedWithin(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(closed);
}

TEST_F(HttpFront, TheLogRedactsTheTokenTheRouterReads) {
    Player p = client_->guest("quorvelmariganLog");
    // "%2f" is a slash once decoded: the router sees ".../token/<token>" and authenticates.
    Answer a = client_->get("/user/getUserInfo/playerId/" + p.id + "/token%2f" + p.token);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.json["status"].asString(), "ok");
    // "%74" decodes to "t", so this hides the word "token" itself where the request before hid the
    // slash.
    Answer b = client_->get("/user/getUserInfo/playerId/" + p.id + "/%74oken/" + p.token);
    ASSERT_EQ(b.status, 200) << b.body;
    // The log is read only after the stop, when no request can still be adding lines to it.
    app_->stop();
    const std::string log = accessLog();
    EXPECT_EQ(log.find(p.token), std::string::npos) << log;
    // The mask must be there as well: an empty log would also contain no token.
    EXPECT_NE(log.find("/token/***"), std::string::npos) << log;
}

TEST_F(HttpFront, ControlBytesInTheTargetAreEscapedInTheLog) {
    // The first target tries to start a second, made-up log line with an encoded line feed. The
    // second sends a raw escape byte that a terminal would obey, and the third mixes a raw control
    // byte with an encoded line end.
    for (const std::string target : {"/ping%0a2026-01-01T00:00:00Z%2010.0.0.1%20GET%20/forged%20200",
                                     "/ping\x1b[31m", "/x?a=1\x01%0d%0a"}) {
        RawSocket s(port());
        // Asking for the connection to be closed lets readAll return when the answer is over, not
        // after its 5 seconds of silence.
        ASSERT_TRUE(s.send("GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
        s.readAll();
    }
    app_->stop();
    const std::string log = accessLog();
    std::istringstream lines(log);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Read as unsigned, because bytes from 0x80 up would be negative where char is signed and
        // the message would show the wrong number.
        for (unsigned char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in " << line;
    }
    EXPECT_EQ(count, 3) << "one line per request, none forged:\n" << log;
    EXPECT_NE(log.find("/ping%0A2026"), std::string::npos) << log;
}

TEST_F(HttpFront, AnswersThatEchoRequestBytesAreValidUtf8) {
    Player p = client_->guest("quorvelmariganUtf8");
    // Bytes ff and fe never occur in UTF-8, and c3 opens a two-byte sequence that the quote after
    // it breaks off.
    const std::string data = "{\"orderId\":\"GPA.9\",\"productId\":\"quorvel.\xff\xfe\xc3\"}";
    Answer a = client_->googlePurchase(p, data, "x");
    EXPECT_EQ(a.status, 400);
    EXPECT_TRUE(isValidUtf8(a.body)) << a.body;
    EXPECT_TRUE(a.isJson) << a.body;
    // The answer must still parse and carry its error code, so the bad bytes may not cost the
    // client the reason for the refusal.
    EXPECT_EQ(a.json["code"].asInt(), 1010);
}

TEST(JsonText, WritesValidUtf8WhateverTheStringsHold) {
    // Valid text passes unchanged, and each byte that cannot be part of a valid sequence becomes
    // U+FFFD, written ef bf bd. An encoded surrogate such as ed a0 80 therefore gives three of
    // them, and the overlong slash c0 af gives two.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xff", "\xef\xbf\xbd"},
        {"a\xc3", "a\xef\xbf\xbd"},
        {"\xed\xa0\x80x", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdx"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xf0\x9f\x8e\xb0", "\xf0\x9f\x8e\xb0"},
    };
    for (const auto& [in, want] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(validUtf8(in), want);
        Json::Value v(Json::objectValue);
        // The text goes in once as a list item and once as a member, so both ways through the
        // writer are covered.
        v["list"].append(in);
        v["name"] = in;
        const std::string text = writeJson(v);
        EXPECT_TRUE(isValidUtf8(text)) << text;
        Result<Json::Value> back = parseJson(text);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back.value()["name"].asString(), want);
        EXPECT_EQ(back.value()["list"][0].asString(), want);
    }
}

TEST(ServeCommand, ABusyPortStopsTheStartWithItsReason) {
    test::TempDir dir;
    test::ChildServer first;
    // The first server has to be running before its port is read, since the second is started on
    // that same port.
    ASSERT_TRUE(first.start({"--db", dir.file("a.db"), "--access_log", "off"}, dir.path()));
    const std::string port = std::to_string(first.port());
    // A database of its own leaves the port as the only thing the two servers compete for.
    test::CommandResult second =
        test::runServerCommand({"--port", port, "--db", dir.file("b.db"), "--access_log", "off"}, dir.path());
    EXPECT_NE(second.exitCode, 0) << second.out;
    EXPECT_NE(second.err.find(port), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
    // The start must fail before the server announces that it is listening, or whoever waits for
    // that word would be misled.
    EXPECT_EQ(second.out.find("listening"), std::string::npos) << second.out;
}

}  // namespace
}  // namespace slotsrv
