// The headless backend's clock and scripted input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/image.h"
#include "host/pointer_events.h"
#include "host/time.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using HeadlessBackendTest = EngineTest;

TEST_F(HeadlessBackendTest, AdvanceRunsWholeFramesOfTheVirtualClock) {
  EXPECT_EQ(h.Advance(0.5), 30);
  EXPECT_NEAR(host::Time::time(), 0.5, 1e-9);
  h.SetFrameDt(0.1);
  EXPECT_EQ(h.Advance(0.25), 3);
  h.StepBy(0.05);
  EXPECT_NEAR(h.elapsed(), 0.85, 1e-9);
  EXPECT_EQ(host::Time::frameCount(), 34u);
}

TEST_F(HeadlessBackendTest, ScreenPointOfHitsTheNode) {
  host::Node* n = MakeNode("target");
  n->SetSizeDelta({50, 50});
  n->SetPosition({100, 1800, 0});
  n->AddComponent<host::Image>();
  const host::Vec2 p = host::HeadlessBackend::ScreenPointOf(n);
  EXPECT_EQ(p, (host::Vec2{100, 120}));
  EXPECT_EQ(host::EventSystem::RaycastTop(p), n);
}

TEST_F(HeadlessBackendTest, BackKeyIsDownForOneFrame) {
  h.Back();
  h.Step();
  EXPECT_TRUE(host::Input::GetKeyDown(host::Key::Back));
  h.Step();
  EXPECT_FALSE(host::Input::GetKeyDown(host::Key::Back));
}

}  // namespace
}  // namespace host_test
