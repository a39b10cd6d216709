// Constants that identify the app to both servers and to the host.
#pragma once

namespace app_identity {

inline constexpr int kVersionCode = 332;  // sent as "appVer"/"version", shown as "3.3.2"
inline constexpr int kDeviceCode = 1;     // Android
inline constexpr char kAppId[] = "quorvelmarigan";

}  // namespace app_identity
