// The banner and the interstitial against the simulated SDK: what is created, requested,
// recycled and shown, and the interstitial every few counted games.

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "host/scene_manager.h"
#include "services_fixture.h"
#include "ui/ui_manager.h"

namespace {

using State = SimulatedAdSdk::State;

// Matches a whole line exactly, not a part of one. It suits a log that may hold other lines too;
// the tests that know the full log compare the vector instead.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ServicesTest, WithBothIdsEmptyNoAdIsCreatedAndTheCountStillWraps) {
  ServicesConfig c = SimulatedAds();
  c.bannerId.clear();
  c.interstitialId.clear();
  Start(c);
  Frames(3);
  ASSERT_NE(sdk(), nullptr);
  EXPECT_EQ(sdk()->bannersCreated, 0);
  EXPECT_EQ(sdk()->interstitialsCreated, 0);
  EXPECT_FALSE(ads().bannerView);
  EXPECT_FALSE(ads().interstitial);
  EXPECT_FALSE(ads().IsReadyInterstitialAds());
  ads().ShowInterstitial();  // nothing to show: nothing happens
  EXPECT_EQ(sdk()->interstitialsShown, 0);

  // The play button itself counts a game, so the list starts at 1. The six calls that follow give
  // 2, 0, 1, 2, 0, 1: the count wraps on every third game although there is no ad to show.
  Tap("PlayButton");
  std::vector<int> counts{UIManager::instance->playCount};
  for (int game = 2; game <= 7; ++game) {
    UIManager::instance->UpdateGameCount();
    counts.push_back(UIManager::instance->playCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
  EXPECT_EQ(sdk()->interstitialsCreated, 0);
}

// With no SDK, sdk() is null, so this test must not read counters through it. Checking that the
// banner id is set shows that the missing SDK, not an empty id, is what keeps the views from being
// created.
TEST_F(ServicesTest, WithoutAnSdkConfiguredIdsCreateNothing) {
  ServicesConfig c = SimulatedAds();
  c.ads = ServicesConfig::Ads::none;
  Start(c);
  Frames(3);
  EXPECT_EQ(sdk(), nullptr);
  EXPECT_EQ(ads().aosBannerId, "banner-unit") << "the ad units are configured";
  EXPECT_FALSE(ads().bannerView);
  EXPECT_FALSE(ads().interstitial);
  EXPECT_EQ(engine_->Find(SimulatedAdSdk::kStripName), nullptr);
}

// One banner request is allowed for the whole run. Removing the banner does not lift that limit,
// so the created count stays at 1 through both later requests.
TEST_F(ServicesTest, TheBannerIsRequestedOnceAlsoAfterItWasRemoved) {
  Start(SimulatedAds());
  ASSERT_EQ(sdk()->bannersCreated, 1) << "requested at start-up";
  EXPECT_EQ(sdk()->bannerState(), State::loaded) << "a frame after the request";
  ASSERT_NE(engine_->Find(SimulatedAdSdk::kStripName), nullptr);

  ads().RequestBanner();
  EXPECT_EQ(sdk()->bannersCreated, 1);
  ads().RemoveBanner();
  Frames(1);
  EXPECT_EQ(sdk()->bannerState(), State::destroyed);
  EXPECT_EQ(engine_->Find(SimulatedAdSdk::kStripName), nullptr) << "the strip goes with it";
  ads().RequestBanner();
  // The first banner was loaded after one frame, so two frames would be enough for a second one to
  // load and bring its strip back.
  Frames(2);
  EXPECT_EQ(sdk()->bannersCreated, 1);
  EXPECT_EQ(sdk()->bannerState(), State::destroyed);
  EXPECT_EQ(engine_->Find(SimulatedAdSdk::kStripName), nullptr);
}

TEST_F(ServicesTest, AFailedBannerIsOnlyLogged) {
  ServicesConfig c = SimulatedAds();
  c.simulatedAds = SimulatedOutcome::fail;
  // The fail outcome would hit the interstitial as well, and that one starts a new load after each
  // failure. Without its id only the banner is left to fail.
  c.interstitialId.clear();
  c.debugMode = true;  // the banner's handlers write to the debug log
  Start(c);
  Frames(5);
  const auto log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "HandleFailedToReceiveAd event received with message: No fill (simulated)"),
            1);
  EXPECT_EQ(sdk()->bannersCreated, 1) << "never reloaded by the game";
  EXPECT_EQ(engine_->Find(SimulatedAdSdk::kStripName), nullptr);
}

TEST_F(ServicesTest, ClosingAnInterstitialStartsTheNextLoadAtOnce) {
  Start(SimulatedAds());
  Frames(1);
  // Keeps the ad open after it is shown, so that the shown state can be examined and the close
  // triggered by hand below.
  sdk()->closeShownAtOnce = false;
  ASSERT_TRUE(ads().IsReadyInterstitialAds());
  // Log() hands over the lines gathered since the last call. This bare call drops the start-up
  // lines, so the exact comparison below sees only what showing the ad writes.
  Log();
  ads().ShowInterstitial();
  Frames(1);
  EXPECT_EQ(sdk()->interstitialState(), State::shown);
  EXPECT_FALSE(ads().IsReadyInterstitialAds());
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"[Vantor Ads]HandleInterstitialOpened event received"}));

  sdk()->CloseShownInterstitial();
  // Within the close itself, before any frame has run.
  EXPECT_EQ(sdk()->interstitialsCreated, 2);
  // The replacement exists at once but is still loading. It becomes ready only in the next frame,
  // which is why the loaded event is missing from the log just below and appears after Frames(1).
  EXPECT_EQ(sdk()->interstitialState(), State::loading);
  EXPECT_EQ(sdk()->requests.size(), 3u) << "banner, first and second interstitial";
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"[Vantor Ads]HandleInterstitialClosed event received"}));
  Frames(1);
  EXPECT_TRUE(ads().IsReadyInterstitialAds());
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"[Vantor Ads]HandleInterstitialLoaded event received"}));
}

TEST_F(ServicesTest, AFailedInterstitialIsReplacedByANewLoadAtOnce) {
  ServicesConfig c = SimulatedAds();
  c.bannerId.clear();
  Start(c);
  // Must be set before the request, because each load takes the next outcome in the list: the one
  // requested here fails, and the one the failure starts succeeds. The created count goes from 1
  // at start-up to 2 with the request and 3 with the replacement.
  sdk()->nextOutcomes = {SimulatedOutcome::fail, SimulatedOutcome::succeed};
  ads().RequestInterstitial();  // replaces the start-up one, which had its outcome already
  ASSERT_EQ(sdk()->interstitialsCreated, 2);
  Log();
  Frames(1);
  EXPECT_EQ(sdk()->interstitialsCreated, 3);
  EXPECT_FALSE(ads().IsReadyInterstitialAds());
  const auto failed = Log();
  EXPECT_TRUE(Has(failed,
                  "[Vantor Ads]HandleInterstitialFailedToLoad event received with message: "
                  "No fill (simulated)"));
  // The frame before delivered the failure and began the third load; this one completes it. The
  // count staying at 3 shows that a success starts no further load.
  Frames(1);
  EXPECT_TRUE(ads().IsReadyInterstitialAds());
  EXPECT_EQ(sdk()->interstitialsCreated, 3);
}

TEST_F(ServicesTest, APendingLoadKeepsTheInterstitialUnready) {
  ServicesConfig c = SimulatedAds();
  c.simulatedAds = SimulatedOutcome::pending;
  // The "not ready yet" line goes to the debug log only, so without this flag the comparison below
  // would find an empty log.
  c.debugMode = true;
  Start(c);
  Frames(30);
  EXPECT_EQ(sdk()->interstitialState(), State::loading);
  EXPECT_FALSE(ads().IsReadyInterstitialAds());
  Log();
  ads().ShowInterstitial();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Interstitial is not ready yet"}));
  EXPECT_EQ(sdk()->interstitialsShown, 0);
  // Completes every load still waiting, the banner's as well as the interstitial's, within the
  // call. No frame runs before the states are checked.
  sdk()->FinishPendingLoads(SimulatedOutcome::succeed);
  EXPECT_TRUE(ads().IsReadyInterstitialAds());
  EXPECT_EQ(sdk()->bannerState(), State::loaded);
}

// An unready ShowInterstitial writes a line when debugMode is set, as the pending-load test shows;
// here the flag is left alone. HandleAdLoaded is called directly because the pending banner never
// reports a load by itself.
TEST_F(ServicesTest, TheReleaseBuildsDebugLogIsSilent) {
  ServicesConfig c = SimulatedAds();
  c.simulatedAds = SimulatedOutcome::pending;
  Start(c);
  Log();
  ads().ShowInterstitial();
  ads().HandleAdLoaded();
  EXPECT_TRUE(Log().empty());
}

struct RequestCase {
  std::string name;
  bool debugMode;
  // The exact list each request must carry, in order. It is empty for the release case although a
  // device id is configured there too.
  std::vector<std::string> testDevices;
};

// TEST_P needs a fixture that also provides GetParam(); adding WithParamInterface gives it that
// while keeping the ServicesTest helpers.
class AdRequestTest : public ServicesTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AdRequestTest, EveryRequestCarriesTheKeywordAndTheExtra) {
  ServicesConfig c = SimulatedAds();
  c.debugMode = GetParam().debugMode;
  c.testDeviceId = "device-42";
  Start(c);
  Frames(1);
  ads().ShowInterstitial();
  Frames(3);  // shown, closed, reloaded
  // The three are the banner, the first interstitial and the one loaded after the close. Stopping
  // here on a wrong count keeps the loop below from passing over an empty list.
  ASSERT_EQ(sdk()->requests.size(), 3u);
  for (const AdRequest& r : sdk()->requests) {
    EXPECT_EQ(r.testDevices, GetParam().testDevices);
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.extras, (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
  }
}

// The last argument takes each test's suffix from the case's name, so names must be unique and
// free of spaces and punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Requests, AdRequestTest,
                         ::testing::Values(RequestCase{"Release", false, {}},
                                           RequestCase{"Debug", true, {"SIMULATOR", "device-42"}}),
                         [](const auto& param) { return param.param.name; });

// Which counted games showed an interstitial, of the first `games`.
std::vector<int> ShownAt(ServicesTest& t, int games) {
  std::vector<int> shown;
  for (int game = 1; game <= games; ++game) {
    // The total is compared around the call itself, before any frame runs, so an ad is credited to
    // the game whose count triggered it.
    const int before = t.sdk()->interstitialsShown;
    UIManager::instance->UpdateGameCount();
    if (t.sdk()->interstitialsShown > before) shown.push_back(game);
    t.Frames(3);  // opened, closed and the next one loaded
  }
  return shown;
}

// The frame before counting lets the first interstitial load. Ten games give three full rounds,
// and the tenth only opens the next round with a count of 1.
TEST_F(ServicesTest, EveryThirdCountedGameShowsALoadedInterstitial) {
  Start(SimulatedAds());
  Frames(1);
  EXPECT_EQ(ShownAt(*this, 10), (std::vector<int>{3, 6, 9}));
}

// With a limit of 2 the count runs 1, 0, 1, 0, so each even game shows an ad.
TEST_F(ServicesTest, TheCountFollowsMaxAdPlayCount) {
  ServicesConfig c = SimulatedAds();
  c.maxAdPlayCount = 2;
  Start(c);
  Frames(1);
  EXPECT_EQ(ads().MaxAdPlayCount(), 2);
  EXPECT_EQ(ShownAt(*this, 6), (std::vector<int>{2, 4, 6}));
}

TEST_F(ServicesTest, ATurnWithoutALoadedInterstitialIsLost) {
  ServicesConfig c = SimulatedAds();
  c.simulatedAds = SimulatedOutcome::pending;
  Start(c);
  // The count goes 1, 2, 0 while the ad is still loading, so the third game has its turn with
  // nothing to show.
  for (int game = 1; game <= 3; ++game) UIManager::instance->UpdateGameCount();
  EXPECT_EQ(UIManager::instance->playCount, 0) << "the turn is used up";
  EXPECT_EQ(sdk()->interstitialsShown, 0);
  // This settles the load already waiting, while the next line sets the outcome for later ones.
  // The ad is now ready, yet it appears at the third game from here and not at the first, because
  // a missed turn is not made up.
  sdk()->FinishPendingLoads(SimulatedOutcome::succeed);
  sdk()->outcome = SimulatedOutcome::succeed;
  EXPECT_EQ(ShownAt(*this, 3), (std::vector<int>{3})) << "counting started again";
}

TEST_F(ServicesTest, TheGamesOwnButtonsCountGames) {
  Start(SimulatedAds());
  Frames(1);
  Tap("PlayButton");  // the first counted game
  Wait(kDealTime);
  // Together with the tap this makes three counted games: the third shows the ad and returns the
  // count to 0. Each Wait gives the deal its time before the next new game is asked for.
  for (int game = 2; game <= 3; ++game) {
    board().NewGame();
    Wait(kDealTime);
  }
  EXPECT_EQ(sdk()->interstitialsShown, 1);
  EXPECT_EQ(UIManager::instance->playCount, 0);
}

TEST_F(ServicesTest, TheManagersSurviveASceneLoadAndSignInOnce) {
  ServicesConfig c = SimulatedAds();
  c.signIn = ServicesConfig::SignIn::simulated;
  Start(c);
  Frames(2);
  AdManager* adsBefore = &ads();
  SocialManager* socialBefore = SocialManager::instance();
  // This pointer is read again after the scene load, so the test relies on the service object
  // surviving the load as the managers do.
  auto* services = host::FindObjectOfType<SimulatedGameServices>(true);
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->authenticateCalls, 1);
  EXPECT_TRUE(socialBefore->IsAuthenticated());

  host::SceneManager::LoadScene("Game");
  Frames(3);
  EXPECT_EQ(&ads(), adsBefore);
  EXPECT_EQ(SocialManager::instance(), socialBefore);
  // Equal pointers alone would not rule out a second manager brought in by the loaded scene; the
  // count does.
  EXPECT_EQ(host::Engine::Current().FindObjectsOfType<AdManager>(true).size(), 1u);
  EXPECT_EQ(sdk()->bannersCreated, 1) << "the banner is not requested again";
  EXPECT_EQ(services->authenticateCalls, 1);
}

TEST_F(ServicesTest, AFailedSignInIsNeverRetried) {
  ServicesConfig c;
  c.signIn = ServicesConfig::SignIn::simulated;
  c.simulatedSignIn = SimulatedOutcome::fail;
  Start(c);
  Frames(2);
  // Loading the scene again is the moment at which a retry would show up as a second authenticate
  // call.
  host::SceneManager::LoadScene("Game");
  Frames(3);
  auto* services = host::FindObjectOfType<SimulatedGameServices>(true);
  EXPECT_EQ(services->authenticateCalls, 1);
  EXPECT_FALSE(SocialManager::instance()->IsAuthenticated());
}

TEST_F(ServicesTest, WithoutGameServicesThePlayerIsNotSignedIn) {
  Start(ServicesConfig{});
  Frames(2);
  EXPECT_FALSE(SocialManager::instance()->IsAuthenticated());
  EXPECT_EQ(host::FindObjectOfType<GameServices>(true), nullptr);
  EXPECT_EQ(host::FindObjectOfType<AdSdk>(true), nullptr);
}

TEST_F(ServicesTest, TheBannerStripSpansTheTopOfTheScreenAboveTheGame) {
  Start(SimulatedAds());
  Frames(1);
  host::Node* strip = engine_->Find(SimulatedAdSdk::kStripName);
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->sizeDelta().x, 1080);
  EXPECT_FLOAT_EQ(strip->sizeDelta().y, 150);
  // The position is the strip's centre and y grows upwards: a strip 150 high that touches the top
  // of a 1920 high screen has its centre 75 below the edge, at 1845.
  EXPECT_FLOAT_EQ(strip->position().y, 1920 - 75);
  const auto drawn = engine_->CollectDrawList();
  ASSERT_FALSE(drawn.empty());
  // Items are listed in drawing order, so the last one lies on top of everything drawn before it.
  const host::DrawItem& last = drawn.back();  // over the top bar
  EXPECT_FLOAT_EQ(last.center.y, 1920 - 75);
  EXPECT_FLOAT_EQ(last.size.y, 150);
  EXPECT_FLOAT_EQ(last.size.x, 1080);
}

}  // namespace
