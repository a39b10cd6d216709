/*
 * Decides for each request whether its answer is spoiled and how. The shares are fixed at
 * construction; draw() leaves out paths that applies() rejects, then takes two random numbers, one
 * for lateness and one for the kind of damage. Request threads share one generator, so the mutex
 * covers both draws.
 */
#include "http/Faults.h"

#include "util/CommaList.h"

namespace slotsrv {

const char* faultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::None:
            return "none";
        case FaultKind::Error500:
            return "500";
        case FaultKind::Maintenance:
            return "maintance";
        case FaultKind::Truncated:
            return "truncated";
        case FaultKind::Malformed:
            return "malformed";
    }
    return "none";
}

// A seed setting of 0 starts the generator from entropy; another value is passed on as the seed.
Faults::Faults(const Settings& s)
    : late_(s.share(SettingKey::FaultLate)),
      error500_(s.share(SettingKey::Fault500)),
      maintenance_(s.share(SettingKey::FaultMaintenance)),
      truncated_(s.share(SettingKey::FaultTruncated)),
      malformed_(s.share(SettingKey::FaultMalformed)),
      lateMs_(s.integer(SettingKey::FaultLateMs)),
      maintenanceSeconds_(s.integer(SettingKey::MaintenanceTime)),
      prefixes_(commaItems(s.text(SettingKey::FaultPaths))),
      random_(s.integer(SettingKey::FaultSeed) ? Random(uint64_t(s.integer(SettingKey::FaultSeed)))
                                               : Random::fromEntropy()) {}

bool Faults::any() const {
    return late_ + error500_ + maintenance_ + truncated_ + malformed_ > 0;
}

bool Faults::applies(const std::string& path) const {
    // Without prefixes, only the exact path "/ping" is spared. Prefixes are compared as plain
    // text, so "/user" also covers "/username".
    if (prefixes_.empty()) return path != "/ping";
    for (const std::string& prefix : prefixes_) {
        if (path.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

FaultPlan Faults::draw(const std::string& path) {
    FaultPlan plan;
    if (!any() || !applies(path)) return plan;
    std::lock_guard<std::mutex> lock(mutex_);
    plan.late = random_.unit() < late_;
    double u = random_.unit();
    const std::pair<double, FaultKind> shares[] = {{error500_, FaultKind::Error500},
                                                   {maintenance_, FaultKind::Maintenance},
                                                   {truncated_, FaultKind::Truncated},
                                                   {malformed_, FaultKind::Malformed}};
    // The shares lie end to end on one scale. With 0.1 for 500 and 0.2 for maintenance, u = 0.25
    // fails the first test, drops to 0.15 and selects Maintenance.
    for (const auto& share : shares) {
        if (u < share.first) {
            plan.kind = share.second;
            break;
        }
        u -= share.first;
    }
    return plan;
}

}  // namespace slotsrv
