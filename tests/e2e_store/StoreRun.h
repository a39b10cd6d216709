// The fixture of the store and daily-bonus runs: a fresh slots-server and device per test, gallery
// runs with an input script, and the figures the gallery logs (balances, store rows, payments).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GalleryHost.h"
#include "ServerProcess.h"

namespace e2e_store {

// Taps in surface pixels (top left origin) on the default 960 x 640 surface.
namespace taps {
inline constexpr const char* kStore = "tap 840 390";
inline constexpr const char* kOffer = "tap 840 435";
inline constexpr const char* kDailyBonus = "tap 840 480";
inline constexpr const char* kStoreClose = "tap 480 540";
// The normal buy button of store row i.
std::string storeBuy(int row);
// Cup k of the daily bonus, and the close button of its summary.
std::string cup(int k);
inline constexpr const char* kSummaryClose = "tap 480 490";
}  // namespace taps

class StoreRun : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A gallery run on this test's device; fails the test when the host does not end cleanly.
    gallery_test::HostRun run(const std::string& script, const std::vector<std::string>& hostOptions = {});
    // <build>/screenshots/e2e_store/<name>.png
    static std::string screenshot(const std::string& name);

    // The balance of "gallery: signed in as ..., balance N" (the server's, at login); -1 if absent.
    static long long loginBalance(const gallery_test::HostRun& run);
    // Every "gallery: payment, balance N", in order.
    static std::vector<long long> payments(const gallery_test::HostRun& run);
    // Coins plus bonus of store row i as the gallery listed it; -1 if absent.
    static long long rowCoins(const gallery_test::HostRun& run, int row);
    static size_t count(const gallery_test::HostRun& run, const std::string& text);

    std::filesystem::path dir_;
    gallery_test::ServerProcess server_;
};

}  // namespace e2e_store
