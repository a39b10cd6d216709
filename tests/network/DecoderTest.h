// The fixture of the decoder tables: the data centre filled with sentinels before each case, and the
// check that an answer changed exactly the fields the case names.
#pragma once

#include <functional>
#include <string>

#include "DataSnapshot.h"
#include "engine/testing/EngineTest.h"

namespace nettest {

using Change = std::function<void(DataSnapshot&)>;

class DecoderTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataSnapshot::sentinels().apply();
    }

    // Resets the data centre to the sentinels.
    static void resetData() { DataSnapshot::sentinels().apply(); }

    // The fields that differ from "sentinels with `change` applied"; empty when the answer did exactly that.
    static std::string unexpectedChanges(const Change& change) {
        DataSnapshot expected = DataSnapshot::sentinels();
        if (change) change(expected);
        return DataSnapshot::differences(expected, DataSnapshot::capture());
    }
};

}  // namespace nettest
