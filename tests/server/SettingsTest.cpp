// Settings: defaults by mode, config file under command line, typed validation.
#include <gtest/gtest.h>

#include <fstream>

#include "config/Settings.h"
#include "support/ProtocolFixture.h"

namespace slotsrv {
namespace {

TEST(Settings, DemoModeShortensTimersAndAddsBotsUnlessSetExplicitly) {
    // Demo mode is on in a fresh Settings object.
    Settings demo;
    EXPECT_TRUE(demo.flag(SettingKey::Demo));
    EXPECT_EQ(demo.integer(SettingKey::BonusInterval), 120);
    EXPECT_EQ(demo.integer(SettingKey::TourBots), 12);

    Settings real;
    ASSERT_TRUE(real.set("demo", "false").ok());
    // Switching the mode changes values that were never set: the interval goes from 120 to 10800
    // and the bots from 12 to 0. A default therefore depends on the mode and is not fixed when the
    // object is built.
    EXPECT_EQ(real.integer(SettingKey::BonusInterval), 10800);
    EXPECT_EQ(real.integer(SettingKey::TourBots), 0);

    // An explicit value wins over the demo default, although demo mode is still on.
    ASSERT_TRUE(demo.set("bonus_interval", "7").ok());
    EXPECT_EQ(demo.integer(SettingKey::BonusInterval), 7);
}

TEST(Settings, DefaultsMatchTheClientsDevelopmentValues) {
    Settings s;
    EXPECT_EQ(s.integer(SettingKey::Port), 8080);
    EXPECT_EQ(s.text(SettingKey::Bind), "127.0.0.1");
    EXPECT_EQ(s.text(SettingKey::ApiSecret), test::kTestSecret);
    // A plain start from any working directory finds the same database in the build tree.
    const std::string db = s.text(SettingKey::Db);
    // An absolute path is what makes the database independent of the working directory.
    EXPECT_EQ(db.front(), '/');
    EXPECT_EQ(db.substr(db.rfind('/') + 1), "slots-server.db");
}

TEST(Settings, CommandLineWinsOverConfigFileWhateverTheOrder) {
    test::TempDir dir;
    const std::string path = dir.file("server.conf");
    {
        std::ofstream out(path);
        // The file covers what the parser must accept: comment lines, empty lines, blanks around
        // '=', a comment after a value, and a hyphen where the setting's name has an underscore.
        out << "# comment\n\nport = 9100\nbonus-interval = 30   # seconds\nmaintenance = true\n";
    }
    Settings s;
    // --port stands before --config, so a plain left-to-right reading would let the file's 9100
    // replace 9200. The arguments also mix "--name=value", "--name value" and a bare flag, where
    // --demo at the end means true.
    ASSERT_TRUE(s.applyArguments({"--port=9200", "--config", path, "--threads", "3", "--demo"}).ok());
    EXPECT_EQ(s.integer(SettingKey::Port), 9200);
    EXPECT_EQ(s.integer(SettingKey::BonusInterval), 30);
    EXPECT_TRUE(s.flag(SettingKey::Maintenance));
    EXPECT_EQ(s.integer(SettingKey::Threads), 3);
    EXPECT_TRUE(s.flag(SettingKey::Demo));
}

TEST(Settings, RejectsUnknownNamesBadValuesAndStrayArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // 1.5 and -0.1 are valid numbers and must be refused for their range, unlike "eighty", which
    // is no number at all. A name at the end with nothing after it is reported as a missing value.
    const Case cases[] = {
        {{"--no_such_setting=1"}, "unknown setting"},
        {{"--port=eighty"}, "port"},
        {{"--fault_500=1.5"}, "fault_500"},
        {{"--jackpot_rate=-0.1"}, "jackpot_rate"},
        {{"--demo=maybe"}, "demo"},
        {{"serve-now"}, "unexpected argument"},
        {{"--port"}, "missing value"},
        {{"--config", "/nonexistent/file.conf"}, "cannot read"},
    };
    for (const Case& c : cases) {
        // Each case gets fresh settings, so nothing from an earlier one can affect it.
        Settings s;
        Status status = s.applyArguments(c.args);
        ASSERT_FALSE(status.ok()) << c.args[0];
        EXPECT_NE(status.error().message.find(c.mentions), std::string::npos) << status.error().message;
    }
}

TEST(Settings, ConfigFileErrorsNameTheLine) {
    test::TempDir dir;
    const std::string path = dir.file("bad.conf");
    {
        std::ofstream out(path);
        // The first line is valid, so the error has to point at the second, which has no '='; the
        // message carries the number as ":2:".
        out << "port = 1\njust words\n";
    }
    Settings s;
    Status status = s.loadFile(path);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find(":2:"), std::string::npos) << status.error().message;
}

TEST(Settings, HelpListsEverySettingButNeverTheSecret) {
    const std::string help = Settings::describe();
    for (const char* name :
         {"--port", "--db", "--api_secret", "--bonus_interval", "--fault_truncated", "--tour_bots"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
    // The setting --api_secret is listed by name, but its default value must not be printed with
    // it.
    EXPECT_EQ(help.find(test::kTestSecret), std::string::npos);
}

}  // namespace
}  // namespace slotsrv
