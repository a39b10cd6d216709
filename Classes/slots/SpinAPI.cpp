/*
 * Builds the address of a spin request from the server and player data held at that moment; later
 * changes to them do not reach a request already created.
 */
#include "slots/SpinAPI.h"

#include "app/AppIdentity.h"
#include "data/DataCenter.h"
#include "network/RequestText.h"
#include "slots/SlotsType.h"

// Type 1 with bet 100 and 50 lines asks for quorvelTypeB.spin?bet=100&lineCount=50, followed by
// the player's values, which pass through queryValue() first.
SpinAPI* SpinAPI::create(KVHTTPRequestDelegate* delegate, int bet, int lineCount, int slotsType) {
    const DataCenter* data = Singleton<DataCenter>::getInstance();
    const std::string url = formatText("%s/app/%s.spin?bet=%d&lineCount=%d&uid=%s&token=%s&device=%d",
                                       data->gameServerUrl.c_str(), slotsTypePathWord(slotsType), bet,
                                       lineCount, queryValue(data->playerId).c_str(),
                                       queryValue(data->token).c_str(), app_identity::kDeviceCode);
    return engine::createRef<SpinAPI>(delegate, url, kMethodGet, kSpinTimeoutSeconds);
}
