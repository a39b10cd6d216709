// Query parsing as the client writes it, and path routing with captures and doubled slashes.
#include <gtest/gtest.h>

#include "api/Replies.h"
#include "http/QueryText.h"
#include "http/Router.h"

namespace slotsrv {
namespace {

TEST(QueryText, DecodesEscapesKeepsPlusAndTheFirstValue) {
    Params p;
    // One query holds all the cases: escapes are decoded, '+' stays, '=' inside a value belongs to
    // the value, the first uid wins, a name without '=' still gets an entry, and the broken
    // escapes %zz and %4 are kept as written.
    parseQueryText("data=%7B%22a%22%3A1%7D&signature=ab+c/d==&uid=1&uid=2&empty=&flag&bad=%zz%4", p);
    EXPECT_EQ(p["data"], "{\"a\":1}");
    EXPECT_EQ(p["signature"], "ab+c/d==");
    EXPECT_EQ(p["uid"], "1");
    EXPECT_EQ(p["empty"], "");
    EXPECT_TRUE(p.count("flag"));
    EXPECT_EQ(p["bad"], "%zz%4");
}

TEST(QueryText, FormBodyWithTrailingAmpersand) {
    Params p;
    parseQueryText("adid=x&appId=quorvelmarigan&appVer=332&device=1&key=k&uid=quorvelmarigan%20dev&", p);
    // Six pairs give six entries; the '&' at the end must not add one with an empty name.
    EXPECT_EQ(p.size(), 6u);
    EXPECT_EQ(p["uid"], "quorvelmarigan dev");
}

TEST(Router, MatchesExactPathsPatternsAndCollapsesSlashes) {
    Router router;
    router.add("/player/create", [](const ApiRequest&) { return okReply(Json::Value(Json::objectValue)); });
    router.add("/user/getUserInfo/playerId/{playerId}/token/{token}", [](const ApiRequest& r) {
        Json::Value out(Json::objectValue);
        out["who"] = r.param("playerId") + ":" + r.param("token");
        return okReply(out);
    });
    ApiRequest user;
    // The doubled slash has to be collapsed before matching. The segments in braces then capture
    // "42" and "t0k", which the handler reads by name and joins to "42:t0k".
    user.path = "//user/getUserInfo/playerId/42/token/t0k";
    const Reply reply = router.dispatch(user);
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("\"who\":\"42:t0k\""), std::string::npos) << reply.body;

    ApiRequest create;
    create.path = "/player//create";
    EXPECT_EQ(router.dispatch(create).status, 200);

    // A pattern must match the whole path. One segment too many, a bare prefix, a path that stops
    // before the token and an unknown path all get 404 with code 1012.
    for (const char* path :
         {"/player/create/extra", "/player", "/user/getUserInfo/playerId/42", "/nothing"}) {
        ApiRequest other;
        other.path = path;
        const Reply missing = router.dispatch(other);
        EXPECT_EQ(missing.status, 404) << path;
        EXPECT_NE(missing.body.find("\"code\":1012"), std::string::npos) << missing.body;
    }
}

TEST(Router, CollapseSlashes) {
    // Each run of slashes becomes one, but a slash at the end is kept.
    EXPECT_EQ(collapseSlashes("//a///b/"), "/a/b/");
    EXPECT_EQ(collapseSlashes("/app/x.spin"), "/app/x.spin");
}

}  // namespace
}  // namespace slotsrv
