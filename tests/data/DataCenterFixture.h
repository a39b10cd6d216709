// A data centre of its own per test over the fixture's fresh user-default store, and a "restart":
// the store is dropped and read again from its file, and a new data centre starts from its defaults.
#pragma once

#include <memory>

#include "data/DataCenter.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

class DataCenterTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dc_ = std::make_unique<DataCenter>();
    }

    void restart() {
        engine::UserDefault::destroyInstance();
        dc_ = std::make_unique<DataCenter>();
    }

    engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }
    DataCenter& dc() { return *dc_; }

  private:
    std::unique_ptr<DataCenter> dc_;
};
