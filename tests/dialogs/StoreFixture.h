// The fixture of the store, offer and daily-bonus tests: the data centre's store and daily-bonus
// fields set by each test and cleared again afterwards, and a random source the test chooses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "data/PayInfo.h"
#include "engine/core/Scene.h"

namespace dialogtest {

class StoreFixture : public DialogTest {
  public:
    // `count` packages "coins_<i>" of (i + 1) x 100000 coins, bonus (i + 1) x 50000, "$<i>.99".
    static std::vector<PayInfo> packages(int count);
    // Five offers "first_<i>" priced "F<i>.99", and the ones listed as bought.
    static void setOffers(const std::vector<int>& bought);
    // From now on the random source yields these values in turn, then repeats the last.
    static void randomValues(std::vector<uint32_t> values);

  protected:
    void SetUp() override;
    void TearDown() override;

    // The scene's dialogs of a type, in drawing order.
    template <typename T>
    std::vector<T*> dialogsOnScreen() const;
};

template <typename T>
std::vector<T*> StoreFixture::dialogsOnScreen() const {
    std::vector<T*> found;
    for (engine::Node* child : scene_->getChildren()) {
        if (T* dialog = dynamic_cast<T*>(child)) found.push_back(dialog);
    }
    return found;
}

}  // namespace dialogtest
