/*
 * Writes small store files to check what the reader accepts, then gives hand-made maps to the
 * comparison and checks the exact problem texts.
 */
#include "StoredValues.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(StoredValues, ReadsTheStoresFileAndRefusesABrokenOne) {
    // The process id keeps test processes running side by side from overwriting each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("soak-values-" + std::to_string(::getpid()) + ".xml"))
            .string();
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the read.
    std::ofstream(path)
        << "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n  <entry key=\"guestPlayerId\" value=\"7\" />\n"
           "  <entry key=\"spin_count\" value=\"12\" />\n</userDefaultRoot>\n";
    const auto values = soak::readStoredValues(path);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, (soak::StoredValues{{"guestPlayerId", "7"}, {"spin_count", "12"}}));
    // Opening truncates the file, which now ends inside an attribute value.
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<userDefaultRoot>\n  <entry key=\"guest";
    EXPECT_FALSE(soak::readStoredValues(path).has_value());
    std::filesystem::remove(path);
    EXPECT_FALSE(soak::readStoredValues(path).has_value());
}

TEST(StoredValues, NamesEveryValueLostOrGoneBackwards) {
    const soak::StoredValues before = {
        {"guestPlayerId", "7"}, {"spin_count", "12"}, {"is_pay_user", "true"}, {"rate_count", "3"}};
    EXPECT_TRUE(soak::storedValueProblems(before, before).empty());
    // is_rate is new here and passes, since only keys of the first map are compared.
    const soak::StoredValues later = {{"guestPlayerId", "7"},
                                      {"spin_count", "40"},
                                      {"is_pay_user", "true"},
                                      {"rate_count", "5"},
                                      {"is_rate", "true"}};
    EXPECT_TRUE(soak::storedValueProblems(before, later).empty());
    const soak::StoredValues broken = {
        {"guestPlayerId", "8"}, {"spin_count", "11"}, {"is_pay_user", "false"}};
    // Problems follow the map's sorted keys, not the order of the initializers above.
    EXPECT_EQ(soak::storedValueProblems(before, broken),
              (std::vector<std::string>{"guestPlayerId was 7, is 8", "is_pay_user was true, is false",
                                        "rate_count lost (was 3)", "spin_count was 12, is 11"}));
}

}  // namespace
