// The keys the data centre keeps in the user-default store.
#pragma once

namespace persisted {

inline constexpr char kGuestPlayerId[] = "guestPlayerId";
inline constexpr char kFacebookPlayerId[] = "facebookPlayerId";
inline constexpr char kIsFacebookUser[] = "is_facebook_user";
inline constexpr char kSpinCount[] = "spin_count";
inline constexpr char kRateCount[] = "rate_count";
inline constexpr char kIsRate[] = "is_rate";
inline constexpr char kIsUpdateRatePrefix[] = "is_update_rate_";  // followed by the app version
inline constexpr char kIsPayUser[] = "is_pay_user";

}  // namespace persisted
