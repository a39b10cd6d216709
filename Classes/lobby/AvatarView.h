// AvatarView: a player's picture at a fixed size. It shows the default picture, then the player's
// avatar: the stored file when the picture's address was downloaded before, else after one download,
// which is kept as a file and remembered in the user-default store under the address. A finished
// download posts "AVATAR_UPDATE" with the uid, so every view of that player shows the new file.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

class AvatarView : public engine::Sprite {
  public:
    static constexpr const char* kDefaultPicture = "ui/avatar_default.png";
    static constexpr const char* kUpdateNotification = "AVATAR_UPDATE";

    static AvatarView* create(const engine::Size& size);
    using Sprite::init;
    bool init(const engine::Size& size);
    ~AvatarView() override;

    // Scales the current picture to the size.
    void setAvatarSize(const engine::Size& size);
    const engine::Size& getAvatarSize() const { return size_; }
    void setAvatarUrl(const std::string& uid, const std::string& url);
    const std::string& getUid() const { return uid_; }
    const std::string& getUrl() const { return url_; }
    // The file the view shows, empty while it shows the default picture.
    const std::string& getShownFile() const { return shownFile_; }
    bool isDownloading() const { return static_cast<bool>(request_); }

    void getImageFinish(engine::HttpClient* client, engine::HttpResponse* response);
    // The path written, or empty when the bytes are no picture or cannot be written.
    std::string saveAvatarData(const std::string& uid, const std::vector<char>& bytes);
    // "AVATAR_UPDATE": `uid` is the text object posted with it, or null.
    void onAvatarUpdate(engine::Ref* uid);

    void onEnter() override;
    void onExit() override;

  private:
    void showDefault();
    // False (picture unchanged) when the file cannot be read as a picture.
    bool showFile(const std::string& path);
    void download();

    engine::Size size_;
    std::string uid_;
    std::string url_;
    std::string shownFile_;
    engine::RefPtr<engine::HttpRequest> request_;  // the pending download, owned
};
