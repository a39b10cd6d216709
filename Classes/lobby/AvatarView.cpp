/*
 * Shows a stored avatar file at once or fetches it over HTTP. setAvatarUrl looks the address up in
 * UserDefault and otherwise shows the default picture and starts a download. getImageFinish saves
 * the bytes under the uid that travelled as the request's tag, records the path under the address,
 * and notifies the views. The current uid_ decides whether a finished download or a notification
 * may change this view's picture. Views listen only between onEnter and onExit.
 */
#include "lobby/AvatarView.h"

#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "lobby/AvatarFiles.h"

AvatarView* AvatarView::create(const engine::Size& size) {
    return engine::createRef<AvatarView>(size);
}

bool AvatarView::init(const engine::Size& size) {
    if (!Sprite::initWithFile(kDefaultPicture)) return false;
    setAvatarSize(size);
    return true;
}

AvatarView::~AvatarView() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void AvatarView::setAvatarSize(const engine::Size& size) {
    // The size is remembered because each newly loaded picture has its own content size:
    // showDefault and showFile apply it again. A picture 200 wide shown at 50 gets a scale of
    // 0.25.
    size_ = size;
    const engine::Size picture = getContentSize();
    if (picture.width > 0) setScaleX(size.width / picture.width);
    if (picture.height > 0) setScaleY(size.height / picture.height);
}

void AvatarView::setAvatarUrl(const std::string& uid, const std::string& url) {
    // A list refreshed while the picture is still on its way asks for it once.
    if (request_ && uid == uid_ && url == url_) return;
    uid_ = uid;
    url_ = url;
    if (url.empty()) {
        showDefault();
        return;
    }
    const std::string cached = engine::UserDefault::getInstance()->getStringForKey(url, "");
    // A recorded path is used only if its file still exists and loads; otherwise the picture is
    // downloaded again.
    if (!cached.empty() && engine::FileUtils::getInstance()->isFileExist(cached) && showFile(cached)) return;
    showDefault();
    download();
}

void AvatarView::download() {
    if (!AvatarFiles::isFetchableUrl(url_)) {
        engine::log("AvatarView: not downloading \"%s\": only http(s) addresses are fetched", url_.c_str());
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url_);
    // The uid travels with the request, since uid_ may name another player by the time the answer
    // arrives.
    request->setTag(uid_);
    request->setResponseCallback(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
        getImageFinish(client, response);
    });
    // Stored before sending, so the answer can be matched to it. This replaces the reference to an
    // earlier request without cancelling that download.
    request_.reset(request);
    engine::HttpClient::getInstance()->send(request);
}

void AvatarView::getImageFinish(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    // A later download of this view replaces the request it waits for; an earlier one still stores
    // its picture for its own player.
    if (response && request_ == response->getHttpRequest()) request_.reset(nullptr);
    if (!response || !response->isSucceed()) return;
    const std::string& url = response->getUrl();
    const std::string& tag = response->getTag();
    if (url.empty() || tag.empty()) return;
    const std::string path = saveAvatarData(tag, response->getResponseData());
    if (path.empty()) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(url, path);
    store->flush();
    if (tag != uid_) return;
    // The path depends on the uid alone, so a new picture overwrites the old one under the same
    // path. The cached texture has to go first, or the old picture could be shown again.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    engine::NotificationCenter::getInstance()->postNotification(kUpdateNotification,
                                                                engine::String::create(tag));
    // A view that has not entered the scene is not registered for the notification, so it loads
    // the file directly.
    showFile(path);
}

std::string AvatarView::saveAvatarData(const std::string& uid, const std::vector<char>& bytes) {
    const std::string path = AvatarFiles::save(uid, bytes);
    if (path.empty()) engine::log("AvatarView: the avatar of %s is no readable picture", uid.c_str());
    return path;
}

void AvatarView::onAvatarUpdate(engine::Ref* object) {
    engine::log("onAvatarUpdate");
    const auto* uid = dynamic_cast<const engine::String*>(object);
    if (!uid) {
        engine::log("onAvatarUpdate UID IS NULL");
        return;
    }
    if (uid->getString() != uid_) {
        engine::log("onAvatarUpdate NOT UID");
        return;
    }
    const std::string path = AvatarFiles::pathFor(uid_);
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    engine::log("INIT AA %s", path.c_str());
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    engine::log("INIT %s", path.c_str());
    showFile(path);
}

void AvatarView::onEnter() {
    Sprite::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, kUpdateNotification, [this](engine::Ref* object) { onAvatarUpdate(object); });
}

void AvatarView::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kUpdateNotification);
    Sprite::onExit();
}

void AvatarView::showDefault() {
    if (initWithFile(kDefaultPicture)) shownFile_.clear();
    setAvatarSize(size_);
}

bool AvatarView::showFile(const std::string& path) {
    if (!initWithFile(path)) return false;
    // Set only after a successful load, so a failed one leaves the name of the file still on show.
    shownFile_ = path;
    setAvatarSize(size_);
    return true;
}
