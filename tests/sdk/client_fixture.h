#pragma once
// A clean set of clients per test, and frames that tick them after the updates as the app
// loop does.
#include <gtest/gtest.h>

#include <string_view>

#include "sdk/admob/test_network.h"
#include "sdk/runtime/sdk_runtime.h"
#include "tests/support/frame_driver.h"

namespace hl::test {

class ClientTest : public ::testing::Test {
 protected:
  ClientTest() {
    sdk::ResetClients();
    frames.loop.AddPlatformTick([](double seconds) { sdk::TickClients(seconds); });  // as the app does
  }
  ~ClientTest() override { sdk::ResetClients(); }

  // Network settings from the command-line form, plus what the app would add.
  void UseNetwork(std::string_view text, bool autoClose = false, uint64_t seed = 7) {
    std::string error;
    auto settings = sdk::admob::ParseTestNetworkSettings(text, error);
    ASSERT_TRUE(settings) << error;
    settings->seed = seed;
    settings->autoCloseFullScreen = autoClose;
    sdk::admob::SetTestNetworkSettings(*settings);
  }

  FrameDriver frames;
};

}  // namespace hl::test
