// Fuzzes the server's config-file reader: every value it accepts reads back through its type.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "config/SettingTable.h"
#include "config/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    slotsrv::Settings settings;
    const slotsrv::Status loaded =
        settings.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.conf");
    // A refused text must be reported under the file name given above: rfind with position 0
    // matches only at the start of the message.
    if (!loaded) FUZZ_CHECK(loaded.error().message.rfind("fuzz.conf:", 0) == 0);
    // Runs after a refused load too, so the settings must stay readable whatever the text was.
    // Each key is read through the accessor for its declared type.
    for (size_t i = 0; i < size_t(slotsrv::SettingKey::Count); ++i) {
        const auto key = slotsrv::SettingKey(i);
        switch (slotsrv::settingInfo(key).type) {
            case slotsrv::SettingType::Integer:
                (void)settings.integer(key);
                break;
            case slotsrv::SettingType::Share: {
                const double share = settings.share(key);
                // Both ends are allowed, so 0 and 1 pass, while 1.01, an infinity or a NaN stops
                // the run.
                FUZZ_CHECK(std::isfinite(share) && share >= 0 && share <= 1);
                break;
            }
            case slotsrv::SettingType::Flag:
                (void)settings.flag(key);
                break;
            case slotsrv::SettingType::Text:
                (void)settings.text(key);
                break;
        }
    }
    return 0;
}
