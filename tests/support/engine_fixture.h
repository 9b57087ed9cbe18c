// A clean engine for each test: every object, routine and clock is reset afterwards.
#pragma once
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Engine::Reset(); }
  // Runs frames of a fixed real duration.
  static void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine::Engine::Tick(dt);
  }
};

// Collects log lines at or above a level while alive.
class LogCapture {
 public:
  explicit LogCapture(engine::LogType min = engine::LogType::Warning) : min_(min) {
    token_ = engine::Log::Subscribe([this](engine::LogType t, std::string_view s) {
      if (t >= min_) lines.emplace_back(s);
    });
  }
  ~LogCapture() { engine::Log::Unsubscribe(token_); }
  bool Contains(std::string_view text) const {
    for (auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::LogType min_;
  int token_;
};
