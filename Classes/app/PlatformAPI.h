// PlatformAPI: the static operations that reach the host.
//   forwarders      one call-out each (HostCallouts.h)
//   logic           cached identifiers, gating by player data, the purchase hand-over
//   purchase        the signed verification URLs, purchase completion, the analytics record
//   host events     what the exports of host class C turn into (notifications, data-centre changes)
//   this platform   operations of other platforms: no-ops and constant answers
#pragma once

#include <string>

class PickImageObserver;

class PlatformAPI {
  public:
    // Forwarders
    static void initAppLovin();
    static void loginFacebook();
    static void logoutFacebook();
    static void feedback();
    static void rate();
    static void openURL(const std::string& url);
    static void showPolicy();
    static std::string getADID();  // asked on every call
    static void buyIAP(int product);
    static std::string getKey();
    static void showUploadAvatar();
    static void initTapjoy();
    static void showTapjoy();
    static void showTapjoyOfferWall();
    static void initFyber();
    static void showFyberOfferWall();
    static void initSupersonicads();
    static void showSupersonicadsOfferWall();
    static void initAppflood();
    static void initDNA();
    static void uploadDNAEvents();
    // Passes the JSON text only; the name is for the other platforms.
    static void addDNAEvent(const std::string& name, const std::string& json);
    static void emptyDir(const std::string& path);
    static void removeFileAtPath(const std::string& path);

    // Logic
    static std::string getUUID();
    static std::string getAvatarDir();
    static std::string getExtpath();
    static void showUpdate();
    static void bonusNotify(int seconds);
    static void showAppLovin();
    static void buyItem(const std::string& productId, const std::string& playerId);
    // The observer is not owned; it must outlive the pick or be replaced by a later openGallary.
    static void openGallary(PickImageObserver* observer);
    static std::string getUserId();
    static std::string getClickRate();
    static std::string getActiveRate();

    // Purchase
    static std::string getGooglePayUrl(const std::string& data, const std::string& signature);
    static std::string getAmazonPayUrl(const std::string& data, const std::string& userId);
    // Applies the verification server's answer; anything but an object with the three integer
    // balances changes nothing and is logged.
    static void googlePayFinish(const std::string& json);
    static void createDNAEvent(const std::string& transactionName, int amount, double realPrice, bool isGems);
    static std::string storePublicKey();

    // Host events
    static void uplodAvatar(int status, const std::string& path);
    static void facebookLoginSuccess(const std::string& token);
    static void facebookLoginFailed();

    // This platform: nothing to do
    static void initUMENG() {}
    static void initStore() {}
    static void adApplovin() {}
    static void playVibrateEffect(const std::string&) {}
    static void stopVibrateEffect() {}
    static void inviteFriend() {}
    static void showRateDlg(int) {}
    static void eventLog(const std::string&) {}
    static void startChartboostSDK() {}
    static void showChartboostAds() {}
    static void iosPayFinish(const std::string&, const std::string&) {}
    static void doIosPayFinish(const std::string&) {}
    static void idleTimerDisabled(bool) {}
    static void uploadAvatrFinish() {}
    static void autoRemoveAvatars() {}
    static void logError(const std::string&) {}
    static void saveUDID2Keychain(const std::string&, const std::string&) {}
    static void doTapjoy() {}
    static void showAppfloodOfferWall() {}
    static void matPurchase(double) {}
    static void adjustPurchase(double) {}
    static bool canGetEmails() { return true; }
    static bool isGetEmailNeedNotify() { return false; }
    static std::string getUDIDFromKeychain(const std::string&) { return std::string(); }
};
