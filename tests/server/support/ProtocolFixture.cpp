/*
 * Gives each test a temporary directory, quiet settings and an in-process server with a connected
 * client, which can be rebuilt in mid-test on the same database.
 */
#include "support/ProtocolFixture.h"

#include <cstdlib>
#include <filesystem>

namespace slotsrv::test {

TempDir::TempDir() {
    char pattern[] = "/tmp/slots-server-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    // mkdtemp fills in the pattern in place; on failure the path stays empty, which SetUp asserts
    // against and the destructor skips.
    path_ = made ? made : "";
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

Settings testSettings(const std::string& dbPath) {
    Settings s;
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"demo", "false"}, {"port", "0"}, {"access_log", "off"}, {"threads", "8"}}) {
        EXPECT_TRUE(s.set(name, value).ok());
    }
    EXPECT_TRUE(s.set("db", dbPath).ok());
    return s;
}

void ProtocolFixture::SetUp() {
    ASSERT_FALSE(dir_.path().empty());
    settings_ = testSettings(dir_.file("server.db"));
    configure(settings_);
    restartServer();
}

void ProtocolFixture::restartServer() {
    // The old client and server go before the new server opens the same database; clock_ and
    // stops_ carry over unchanged.
    client_.reset();
    app_.reset();
    Result<std::unique_ptr<ServerApp>> app = ServerApp::create(settings_, clock_, &stops_);
    ASSERT_TRUE(app.ok()) << app.error().message;
    app_ = std::move(app.value());
    Result<int> port = app_->start();
    ASSERT_TRUE(port.ok()) << port.error().message;
    client_.reset(new TestClient(port.value()));
}

void ProtocolFixture::TearDown() {
    client_.reset();
    app_.reset();
}

}  // namespace slotsrv::test
