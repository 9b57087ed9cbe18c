/*
 * Sends impacts through the static Haptics calls and reads the counts back from the installed
 * backend, which can be replaced while running.
 */
#include "platform/services/haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HapticsTest, CountingBackendCountsEachImpact) {
  auto owned = std::make_unique<CountingHaptics>();
  // Taken before the move, because ownership passes to Haptics.
  CountingHaptics* counter = owned.get();
  Haptics::SetBackend(std::move(owned));
  Haptics::Medium();
  Haptics::Medium();
  Haptics::Heavy();
  Haptics::Default();
  EXPECT_EQ(counter->Count(HapticImpact::Light), 0);
  EXPECT_EQ(counter->Count(HapticImpact::Medium), 2);
  EXPECT_EQ(counter->Count(HapticImpact::Heavy), 1);
  EXPECT_EQ(counter->Count(HapticImpact::Default), 1);

  // Null installs a new CountingHaptics, so later calls still have a target.
  Haptics::SetBackend(nullptr);
  Haptics::Light();
  auto* fresh = dynamic_cast<CountingHaptics*>(&Haptics::Backend());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Count(HapticImpact::Light), 1);
}

}  // namespace
}  // namespace engine
