// Tests across the host seam: the engine fixture plus the one JVM of the process, booted with the test
// host classes (com.tolvari.util.U records every call-out; C declares the library's exports, bound
// here to this process's copy of them).
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "data/DataCenter.h"
#include "engine/testing/EngineTest.h"

class HostSeamTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The calls the test host recorded since the last take, one "name(argument)" per line.
    std::string takeCalls();
    // What the test host's string method `method` answers from now on (null when `value` is null).
    void answer(const char* method, const char* value);

    // Calls into the library from Java code (apptest.HostDriver), as the host does.
    std::string driveString(const char* method);
    std::string driveString(const char* method, const std::string& a, const std::string& b);
    void driveVoid(const char* method);
    void driveVoid(const char* method, const std::string& text);
    void driveUploadAvatar(int status, const std::string& path);

    DataCenter& data() { return *Singleton<DataCenter>::getInstance(); }
    // The platform message boxes shown so far, as "title|message".
    const std::vector<std::string>& messageBoxes() const;

  private:
    jstring java(const std::string& text);
};
