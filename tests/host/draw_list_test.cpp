// What the renderer is asked to draw.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "host/button.h"
#include "host/fade_group.h"
#include "host/image.h"
#include "host/particle_system.h"
#include "host/text_label.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::DrawItem;
using host::Node;

using DrawList = EngineTest;

TEST_F(DrawList, ImagesAndLabelsInTreeOrderWithScaleTurnAndFade) {
  Node* parent = MakeNode("parent");
  parent->SetLocalPosition({500, 500, 0});
  parent->SetLocalScale({2, 2, 1});
  auto* fade = parent->AddComponent<host::FadeGroup>();
  fade->alpha = 0.5f;
  Node* card = MakeNode("card", parent);
  card->SetSizeDelta({100, 150});
  card->SetPivot({0, 0});
  card->SetLocalEulerAngles({0, 60, 30});
  auto* img = card->AddComponent<host::Image>();
  img->color = host::Color::FromRgb(0xff0000, 0.8f);
  Node* label = MakeNode("label", parent);
  auto* text = label->AddComponent<host::TextLabel>();
  text->text = "12:34";
  text->fontSize = 20;

  const auto items = h.engine().CollectDrawList();
  ASSERT_EQ(items.size(), 2u);
  const DrawItem& a = items[0];
  EXPECT_EQ(a.kind, DrawItem::Kind::Image);
  EXPECT_FLOAT_EQ(a.size.x, 200);
  EXPECT_FLOAT_EQ(a.size.y, 300);
  EXPECT_FLOAT_EQ(a.rotation, 30);
  EXPECT_NEAR(a.squashX, 0.5f, 1e-5);
  EXPECT_NEAR(a.color.a, 0.4f, 1e-5);
  EXPECT_FLOAT_EQ(a.color.r, 1);
  // The centre lies half the (squashed) rectangle from the pivot, turned by 30 degrees.
  const float ox = 100 * 0.5f, oy = 150;
  const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
  EXPECT_NEAR(a.center.x, 500 + ox * c - oy * s, 1e-3);
  EXPECT_NEAR(a.center.y, 500 + ox * s + oy * c, 1e-3);

  const DrawItem& b = items[1];
  EXPECT_EQ(b.kind, DrawItem::Kind::Text);
  EXPECT_EQ(b.text, "12:34");
  EXPECT_FLOAT_EQ(b.fontSize, 40);
  EXPECT_FLOAT_EQ(b.center.x, 500);
}

TEST_F(DrawList, MirroringNegatesTheSquash) {
  Node* n = MakeNode("n");
  n->SetLocalScale({-1, 1, 1});
  n->AddComponent<host::Image>();
  EXPECT_FLOAT_EQ(h.engine().CollectDrawList()[0].squashX, -1);
}

TEST_F(DrawList, InactiveAndInvisibleItemsAreSkipped) {
  Node* hidden = MakeNode("hidden");
  hidden->AddComponent<host::Image>();
  MakeNode("under", hidden)->AddComponent<host::Image>();
  hidden->SetActive(false);
  MakeNode("clear")->AddComponent<host::Image>()->color.a = 0;
  Node* faded = MakeNode("faded");
  faded->AddComponent<host::FadeGroup>()->alpha = 0;
  faded->AddComponent<host::Image>();
  MakeNode("off")->AddComponent<host::Image>()->SetEnabled(false);
  MakeNode("shown")->AddComponent<host::Image>();
  EXPECT_EQ(h.engine().CollectDrawList().size(), 1u);
}

// A switched-off button fades with its label; a panel's fade group switching the pointer off
// in passing leaves it drawn as it is.
TEST_F(DrawList, ASwitchedOffControlDrawsFadedWithWhatIsOnIt) {
  Node* button = MakeNode("button");
  button->AddComponent<host::Image>();
  auto* control = button->AddComponent<host::Button>();
  MakeNode("label", button)->AddComponent<host::TextLabel>()->text = "New";
  Node* panel = MakeNode("panel");
  panel->AddComponent<host::FadeGroup>()->interactable = false;
  Node* inPanel = MakeNode("inPanel", panel);
  inPanel->AddComponent<host::Image>();
  inPanel->AddComponent<host::Button>();
  const auto alphas = [&] {
    std::vector<float> out;
    for (const DrawItem& it : h.engine().CollectDrawList()) out.push_back(it.color.a);
    return out;
  };
  EXPECT_THAT(alphas(), testing::ElementsAre(1, 1, 1));
  control->interactable = false;
  const float off = host::Selectable::kSwitchedOffAlpha;
  EXPECT_THAT(alphas(), testing::ElementsAre(off, off, 1));
  control->interactable = true;
  EXPECT_THAT(alphas(), testing::ElementsAre(1, 1, 1));
}

TEST_F(DrawList, ParticlesAdvanceOnlyWhenSimulated) {
  Node* n = MakeNode("confetti");
  n->SetLocalPosition({540, 900, 0});
  auto* ps = n->AddComponent<host::ParticleSystem>();
  ps->burstCount = 30;
  ps->lifetime = 1;
  ps->palette = {host::Color::FromRgb(0x00ff00)};
  auto* nested = MakeNode("more", n)->AddComponent<host::ParticleSystem>();
  ps->Play();
  nested->Play();
  ASSERT_EQ(ps->particles.size(), 30u);
  EXPECT_TRUE(ps->isPlaying());
  h.Step(10);
  EXPECT_EQ(ps->particles[0].age, 0);

  const auto start = ps->particles[0];
  ps->Simulate(0.5f);
  const auto& p = ps->particles[0];
  EXPECT_NEAR(p.age, 0.5f, 1e-4);
  EXPECT_GT(p.position.y, 0);                 // thrown upwards
  EXPECT_LT(p.velocity.y, start.velocity.y);  // and pulled down
  EXPECT_EQ(p.color, host::Color::FromRgb(0x00ff00));
  EXPECT_GT(nested->particles[0].age, 0.4f);  // children advance with it

  const auto items = h.engine().CollectDrawList();
  const auto particles = std::count_if(items.begin(), items.end(), [](const DrawItem& d) {
    return d.kind == DrawItem::Kind::Particle;
  });
  EXPECT_EQ(particles, static_cast<long>(ps->particles.size() + nested->particles.size()));

  ps->Simulate(1.0f, false);  // past every lifetime
  EXPECT_FALSE(ps->isPlaying());
  ps->Simulate(0.1f, false, true);  // restart: a fresh burst
  EXPECT_EQ(ps->particles.size(), 30u);
  ps->Stop();
  EXPECT_TRUE(ps->particles.empty());
}

}  // namespace
}  // namespace host_test
