// The PlatformAPI operations that forward one call to the host.
#include "BuildSettings.h"
#include "app/HostCallouts.h"
#include "app/PlatformAPI.h"

void PlatformAPI::initAppLovin() {
    javaVoidMinitAppLovin();
}
void PlatformAPI::loginFacebook() {
    javaVoidMloginFacebook();
}
void PlatformAPI::logoutFacebook() {
    javaVoidMlogoutFacebook();
}
void PlatformAPI::feedback() {
    javaVoidMfeedback();
}
void PlatformAPI::rate() {
    javaVoidMrate();
}
void PlatformAPI::openURL(const std::string& url) {
    javaSetMopenURL(url);
}
// Goes through openURL, so the host sees an ordinary openURL call with the build's policy address.
void PlatformAPI::showPolicy() {
    openURL(settings::kPrivacyPolicyUrl);
}
std::string PlatformAPI::getADID() {
    return javaGetMgetADID();
}
// Passes a product number through buyProduct. Unlike buyItem, it leaves purchaseInProgress
// untouched.
void PlatformAPI::buyIAP(int product) {
    javaSetMbuyProduct(product);
}
// The key is the host's getImei answer, asked for on each call and empty when the host lacks the
// method.
std::string PlatformAPI::getKey() {
    return javaGetMgetImei();
}
// Makes the same host call as openGallary but registers no observer, so a result reaches only one
// that an earlier openGallary left waiting.
void PlatformAPI::showUploadAvatar() {
    javaVoidMshowUploadAvatar();
}
void PlatformAPI::initTapjoy() {
    javaVoidMinitTapjoy();
}
void PlatformAPI::showTapjoy() {
    javaVoidMshowTapjoy();
}
// Same host call as showTapjoy.
void PlatformAPI::showTapjoyOfferWall() {
    javaVoidMshowTapjoy();
}
// The host's methods for this pair are named initSponsor and showSponsor.
void PlatformAPI::initFyber() {
    javaVoidMinitSponsor();
}
void PlatformAPI::showFyberOfferWall() {
    javaVoidMshowSponsor();
}
void PlatformAPI::initSupersonicads() {
    javaVoidMinitSupersonicads();
}
void PlatformAPI::showSupersonicadsOfferWall() {
    javaVoidMshowSupersonicads();
}
void PlatformAPI::initAppflood() {
    javaVoidMinitAppflood();
}
void PlatformAPI::initDNA() {
    javaVoidMinitDNA();
}
// The host's method name is singular, uploadDNAEvent.
void PlatformAPI::uploadDNAEvents() {
    javaVoidMuploadDNAEvent();
}
void PlatformAPI::addDNAEvent(const std::string&, const std::string& json) {
    javaSetMaddDNAEvent(json);
}
void PlatformAPI::emptyDir(const std::string& path) {
    javaSetMemptyDir(path);
}
void PlatformAPI::removeFileAtPath(const std::string& path) {
    javaSetMdeleteFile(path);
}
