// TournamentDialog: the result of an ended match for a player who scored in it. It names the place
// reached; places 1 to 3 also show the prize and refresh the coin balance. It closes by its button
// or by itself after 30 s.
#pragma once

#include <string>

#include "dialogs/Dialog.h"
#include "engine/base/RefPtr.h"
#include "network/KVHTTPRequestDelegate.h"

class GetUserInfoAPI;
struct QuickMatchInfo;
namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class TournamentDialog : public Dialog, public KVHTTPRequestDelegate {
  public:
    static constexpr float kAutoCloseSeconds = 30;

    // Null when the player has no row with a score above 0 in the store of `type`.
    static TournamentDialog* create(int type);
    using Dialog::init;
    bool init(int type);
    ~TournamentDialog() override;

    void closeAction();

    void requestFinished(KVHTTPRequest* request) override;
    void requestFailed(KVHTTPRequest* request) override;
    void onExit() override;

    // The congratulation for a place: a text of its own for 1 to 3, an English ordinal otherwise.
    static std::string messageFor(int rank);
    // "st", "nd", "rd" or "th".
    static const char* ordinalEnding(int rank);

    engine::LabelTTF* getMessageLabel() const { return message_; }
    engine::Sprite* getFrame() const { return frame_; }
    bool isRefreshingBalance() const { return static_cast<bool>(userInfo_); }

  private:
    void addPrize(engine::Node* panel, const engine::Size& size, const QuickMatchInfo& top);
    void cancelRequest();

    int type_ = 0;
    bool closing_ = false;
    engine::RefPtr<GetUserInfoAPI> userInfo_;  // the running balance refresh, or none
    engine::LabelTTF* message_ = nullptr;      // owned by the panel
    engine::Sprite* frame_ = nullptr;          // owned by the panel
};
