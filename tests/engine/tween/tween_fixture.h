#pragma once
// Shared by the tween tests: a clean tween manager per test and a clock to step it with.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"

namespace hl::test {

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    TweenManager::Instance().Reset();
    Tween::SetDefaultEase(Ease::OutQuad);
  }
  // `frames` updates of `dt` seconds each.
  static void Step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) TweenManager::Instance().Update(dt, dt);
  }
};

}  // namespace hl::test
