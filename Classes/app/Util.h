// Util: the game's shared static helpers.
//   formatting   int2Str, formatNumber/Coins/Coins2, smartFormatCoins, formatScore, float2Str, times
//   clock/random getCurrentTime, randNum, randSeed
//   scenes       replaceScene and its slide variants, gameExit, the lobby-side scene tags
//   addresses    http2https, transformIpv4toIpv6, encodeIpv6Adress, urlencode
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

class Util {
  public:
    // Tag of the lobby-side scenes, and the tag backTheSceneNoExit gives them.
    static constexpr int kLobbySceneTag = 8888;
    static constexpr int kBackedSceneTag = 6666;

    static std::string int2Str(long long value);
    static std::string formatNumber(long long value);
    static std::string formatCoins(long long value);
    static std::string formatCoins2(long long value);
    static std::string smartFormatCoins(long long value);
    static std::string formatScore(long long value);
    static std::string float2Str(double value);
    static std::string formatTimeout(int seconds);
    static std::string formatTimeoutWithoutHour(int seconds);
    static std::string formatTimeWithDay(int seconds);

    // Milliseconds since the Unix epoch.
    static int64_t getCurrentTime();
    // Uniform 32 bits from a generator seeded once from the session's entropy.
    static uint32_t randNum();
    // Seeds the 48-bit generator RandomVector draws from with the current time in seconds.
    static void randSeed();

    static void replaceScene(engine::Scene* scene);
    static void replaceSceneGameList2Lobby(engine::Scene* scene);
    static void replaceSceneLobby2GameList(engine::Scene* scene);
    static void replaceSceneLobby2Fun(engine::Scene* scene);
    static void replaceSceneFun2Lobby(engine::Scene* scene);
    static void gameExit();
    static void backTheSceneNoExit(engine::Scene* scene);
    static void backSceneNoExit();

    static std::string http2https(const std::string& url);
    static std::string transformIpv4toIpv6(const std::string& url);
    // Textual address of the host, an IPv6 result preferred; empty when resolution fails.
    static std::string encodeIpv6Adress(const std::string& host, int port);
    static std::string urlencode(const std::string& text);
};
