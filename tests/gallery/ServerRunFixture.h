// The fixture of the end-to-end runs: a folder of each test's own under the temporary directory (the
// server's data in "server/") and a real slots-server to start there, stopped after the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "ServerProcess.h"

namespace gallery_test {

class ServerRunFixture : public ::testing::Test {
  protected:
    explicit ServerRunFixture(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (folderPrefix_ + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "server");
    }
    void TearDown() override {
        server_.stop();
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    ServerProcess server_;

  private:
    std::string folderPrefix_;
};

}  // namespace gallery_test
