// The dim layers: pointer blocking on at once when darkening and off only once the light
// fade has ended; fades on real time, so they run behind a popup's pause; the general
// layer keeps its top edge below the top bar.

#include "assist/dim_screen.h"
#include "assist/hint_dim_screen.h"
#include "game_fixture.h"
#include "host/fade_group.h"
#include "host/node.h"
#include "host/time.h"
#include "ui/behaviour_settings.h"

namespace {

class DimScreenTest : public GameTest {
 protected:
  template <class Dim>
  Dim* AddDim(const char* name) {
    host::Node* n = Node("UIManager")->AddChild(host::Node::Create(name));
    n->SetSizeDelta({400, 600});
    auto* cg = n->AddComponent<host::FadeGroup>();
    cg->alpha = 0;
    cg->blocksPointer = false;
    auto* dim = n->AddComponent<Dim>();
    dim->speed = 0.25f;
    return dim;
  }
};

TEST_F(DimScreenTest, DarkBlocksAtOnceLightUnblocksWhenFadedAndBothRunDuringAPause) {
  auto* dim = AddDim<DimScreen>("Dim");
  EXPECT_EQ(DimScreen::instance, dim);
  host::Time::SetTimeScale(0);
  dim->MakeScreenDark(0.65f);
  EXPECT_TRUE(dim->cg->blocksPointer);
  Wait(0.3);
  EXPECT_FLOAT_EQ(dim->currentDim(), 0.65f);
  dim->MakeScreenLight(0);
  Wait(0.1);
  EXPECT_TRUE(dim->cg->blocksPointer);
  EXPECT_GT(dim->currentDim(), 0);
  Wait(0.2);
  EXPECT_EQ(dim->currentDim(), 0);
  EXPECT_FALSE(dim->cg->blocksPointer);
}

TEST_F(DimScreenTest, TheGeneralLayerKeepsBelowTheTopBarAndTheHintLayerKeepsItsRect) {
  auto* general = AddDim<DimScreen>("Dim");
  auto* hint = AddDim<HintDimScreen>("HintDim");
  ASSERT_NE(general->topCanvas, nullptr);
  EXPECT_EQ(DimScreen::instance, general);
  const host::Vec2 hintSize = hint->node()->sizeDelta();
  const float bottom =
      general->rt->anchoredPosition().y - general->rt->sizeDelta().y * general->rt->pivot().y;
  general->setCurrentDim(0.5f);
  hint->setCurrentDim(0.5f);
  Frames(1);
  const host::Node* rt = general->rt;
  const float top = rt->anchoredPosition().y + rt->sizeDelta().y * (1 - rt->pivot().y);
  EXPECT_FLOAT_EQ(top, -general->topCanvas->localScale().x / ScaleFactor() * 80);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y - rt->sizeDelta().y * rt->pivot().y, bottom);
  EXPECT_EQ(hint->node()->sizeDelta(), hintSize);
}

}  // namespace
