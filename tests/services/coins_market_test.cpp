// The top-left panel's coins button opens the scene's coins market through the panel's event.
#include "services/coins_market.h"

#include "editing/top_left_panel.h"
#include "tests/support/engine_fixture.h"

namespace game::test {
namespace {

class CoinsMarketTest : public EngineTest {};

TEST_F(CoinsMarketTest, CoinsButtonOpensTheMarketWhileItLives) {
  auto* panel = (new GameObject("TopLeftPanel"))->AddComponent<TopLeftPanel>();
  auto* content = new GameObject("CoinsContent");
  content->SetActive(false);
  auto* marketObject = new GameObject("CoinsMarket");
  marketObject->SetActive(false);
  auto* market = marketObject->AddComponent<CoinsMarket>();
  market->content = content;
  marketObject->SetActive(true);
  Frames(1);

  panel->OpenCoinsPanel();
  EXPECT_TRUE(market->IsOpen());
  EXPECT_TRUE(content->activeSelf());

  DestroyImmediate(marketObject);
  EXPECT_TRUE(TopLeftPanel::OnOpenCoinsPanel.Empty()) << "a destroyed market stops listening";
  panel->OpenCoinsPanel();  // nothing left to open; must not reach the destroyed market
}

}  // namespace
}  // namespace game::test
