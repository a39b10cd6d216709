// Faults on demand, for the client's reliability tests: each answer on a faulty path may come
// late (independently), and at most one of: replaced by HTTP 500, replaced by "maintance", cut
// off mid-transfer (the connection closes), or given a body that is not JSON. 500 and
// "maintance" replace the answer before the request is handled (nothing happens on the server);
// a cut or malformed answer is the damaged answer of a request that was handled.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "util/Random.h"

namespace slotsrv {

enum class FaultKind { None, Error500, Maintenance, Truncated, Malformed };

struct FaultPlan {
    bool late = false;
    FaultKind kind = FaultKind::None;
};

const char* faultName(FaultKind kind);

class Faults {
  public:
    explicit Faults(const Settings& settings);

    bool any() const;
    FaultPlan draw(const std::string& path);
    int64_t lateMilliseconds() const { return lateMs_; }
    int64_t maintenanceSeconds() const { return maintenanceSeconds_; }

  private:
    bool applies(const std::string& path) const;

    double late_, error500_, maintenance_, truncated_, malformed_;
    int64_t lateMs_;
    int64_t maintenanceSeconds_;
    std::vector<std::string> prefixes_;
    std::mutex mutex_;
    Random random_;
};

}  // namespace slotsrv
