// Tournament standings (game server): the fast match and the regular match. The request carries
// only the asking player's uid, no token: standings are public, and the answer holds nothing
// beyond the public profiles of the ranked players.
#pragma once

#include "game/Tournaments.h"
#include "http/Router.h"

namespace slotsrv {

class MatchApi {
  public:
    explicit MatchApi(Tournaments& tournaments);
    void addRoutes(Router& router);

  private:
    Reply rankInfo(TourKind kind, const ApiRequest& request);

    Tournaments& tournaments_;
};

}  // namespace slotsrv
