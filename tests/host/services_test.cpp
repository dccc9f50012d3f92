// The small services behind the facades: random numbers, device, resources, audio, logging.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "host/audio_source.h"
#include "host/device.h"
#include "host/random.h"
#include "host/resources.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using Services = EngineTest;

TEST_F(Services, RandomRangeStaysInItsHalfOpenRangeAndReseedingRepeats) {
  host::Random::InitState(42);
  std::set<int> seen;
  std::vector<int> first;
  for (int i = 0; i < 2000; ++i) {
    const int v = host::Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
    if (i < 20) first.push_back(v);
  }
  // The values -3 to 3 make seven; 2000 draws are enough to expect each at least once, both ends
  // of the range included.
  EXPECT_EQ(seen.size(), 7u);
  host::Random::InitState(42);
  // The first 20 draws must come back in the same order, so nothing else may draw between the
  // reseeding and this loop.
  for (int v : first) EXPECT_EQ(host::Random::Range(-3, 4), v);
  // An empty range gives its lower bound.
  EXPECT_EQ(host::Random::Range(5, 5), 5);
  const float f = host::Random::Value();
  EXPECT_GE(f, 0);
  EXPECT_LT(f, 1);
}

TEST_F(Services, IdentifierHashesAreFreshUntilTheSeedIsFixed) {
  EXPECT_FALSE(host::Random::isSeedFixed());
  EXPECT_NE(host::Random::NewIdentifierHash(), host::Random::NewIdentifierHash());
  host::Random::FixSeed(7);
  EXPECT_TRUE(host::Random::isSeedFixed());
  const uint32_t a = host::Random::NewIdentifierHash();
  // Drawn after the hash, and repeated below in the same order: the test holds for the sequence of
  // calls after FixSeed, not for each kind of call alone.
  const int next = host::Random::Range(0, 1000000);
  host::Random::FixSeed(7);
  EXPECT_EQ(host::Random::NewIdentifierHash(), a);
  EXPECT_EQ(host::Random::Range(0, 1000000), next);
}

TEST_F(Services, DeviceReportsItsConfigurationAndRecordsRequests) {
  EXPECT_EQ(host::Device::screenWidth(), 1080);
  EXPECT_EQ(host::Device::screenHeight(), 1920);
  EXPECT_EQ(host::Device::platform(), host::Platform::Desktop);
  EXPECT_EQ(host::Device::systemLanguage(), "English");
  host::Device::SetFullScreen(true);
  EXPECT_TRUE(host::Device::fullScreen());
  EXPECT_THAT(h.fullScreenChanges(), ElementsAre(true));

  EXPECT_TRUE(host::Device::OpenURL("https://example.org/app?id=1"));
  // Other schemes, something that looks like an option, an address without a host, and ones with a
  // space or a line break: each must be refused.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://",
                          "http://a b", "market://details?id=x", "https://x\n--help"})
    EXPECT_FALSE(host::Device::OpenURL(bad)) << bad;
  // Only the accepted address reached the backend.
  EXPECT_THAT(h.openedUrls(), ElementsAre("https://example.org/app?id=1"));

  EXPECT_FALSE(host::Device::quitRequested());
  host::Device::Quit();
  EXPECT_TRUE(host::Device::quitRequested());
}

// The desktop opener gets the address as one argument, untouched by any shell.
TEST_F(Services, TheDesktopOpenerGetsTheAddressAsOneArgument) {
  const auto bin = folder.path() / "bin";
  std::filesystem::create_directories(bin);
  const auto out = folder.path() / "opened.txt";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied before PATH changes, as the pointer from getenv may not stay valid.
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", bin.c_str(), 1);
  // Holds a command substitution, a semicolon, an ampersand and quotes. A shell would split or
  // rewrite it, and the recorded argument would no longer match.
  const std::string url = "https://example.org/?q=$(touch%20x);echo&b='c'";
  const bool opened = host::OpenUrlInBrowser(url);
  const bool refused = host::OpenUrlInBrowser("ftp://example.org");
  ::setenv("PATH", (folder.path() / "empty").c_str(), 1);
  // PATH now names a folder that does not exist, so no opener can be found and the call has to
  // report it.
  const bool missing = host::OpenUrlInBrowser("https://example.org");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(missing);
  // The opener runs on its own; wait for its answer.
  std::string got;
  // Waits at most about 3 s, 300 times 10 ms. The file can exist while still empty, so the loop
  // goes on until there is text in it.
  for (int i = 0; i < 300 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    got.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(got, "1|" + url + "|");
}

TEST_F(Services, TextAssetsLoadFromTheAssetsFolderOnly) {
  std::ofstream(folder.path() / "locale_en.json") << "{\"a\": 1}";
  std::ofstream(folder.path() / "notes.txt") << "plain";
  // Assets are named without their extension: this one is found as .json, the next as .txt.
  EXPECT_EQ(host::Resources::LoadText("locale_en"), "{\"a\": 1}");
  EXPECT_EQ(host::Resources::LoadText("notes"), "plain");
  EXPECT_FALSE(host::Resources::LoadText("missing"));
  // A path that climbs out of the folder and an absolute one are both refused, like a missing
  // asset.
  EXPECT_FALSE(host::Resources::LoadText("../locale_en"));
  EXPECT_FALSE(host::Resources::LoadText("/etc/hostname"));
}

TEST_F(Services, TemplatesAndSpritesAreRegisteredByPath) {
  host::Resources::RegisterSprite("Cards/covers/Cover4", {120, 168});
  auto s = host::Resources::LoadSprite("Cards/covers/Cover4");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->size, (host::Vec2{120, 168}));
  // The same object is returned again, not an equal copy.
  EXPECT_EQ(host::Resources::LoadSprite("Cards/covers/Cover4"), s);
  EXPECT_EQ(host::Resources::LoadSprite("Cards/none"), nullptr);
  // Watches the sprite without keeping it alive. Once `s` is reset, no one outside Resources holds
  // it, so unloading has to free it.
  std::weak_ptr<const host::Sprite> weak = s;
  s.reset();
  host::Resources::UnloadUnusedAssets();
  EXPECT_TRUE(weak.expired());

  // A template is a function that builds a new node each time it is instantiated.
  host::Resources::RegisterTemplate("RaycastHelper", [] { return host::Node::Create("helper"); });
  host::Node* made = host::Instantiate(host::Resources::LoadTemplate("RaycastHelper"), nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "helper");
  EXPECT_FALSE(host::Resources::LoadTemplate("Nope"));
  // The empty template from a failed lookup can be passed straight on and gives a null node.
  EXPECT_EQ(host::Instantiate(host::Resources::LoadTemplate("Nope"), nullptr), nullptr);

  host::Resources::SetSpritePainter([](const host::Sprite& sp) {
    auto img = std::make_shared<host::PixelImage>();
    img->width = static_cast<int>(sp.size.x);
    return img;
  });
  EXPECT_EQ(host::Resources::PaintSprite({"x", {7, 7}})->width, 7);
  // This test sets a painter for sprites but nothing that makes clips, so the result is null.
  EXPECT_EQ(host::Resources::SynthesizeClip({"drop"}), nullptr);
}

TEST_F(Services, OneShotsReachTheAudioSinkUnlessMuted) {
  auto* src = MakeNode("sound")->AddComponent<host::AudioSource>();
  src->PlayOneShot({"drop"});
  src->PlayOneShot({"drop"});
  // The flag holds for the shots played after it is set; the two before it are still reported, and
  // equal clips are not merged.
  src->mute = true;
  src->PlayOneShot({"error"});
  EXPECT_THAT(h.TakePlayedClips(), ElementsAre("drop", "drop"));
  // Taking the clips also empties the list.
  EXPECT_TRUE(h.TakePlayedClips().empty());
}

TEST_F(Services, LogLinesReachEverySinkUntilRemoved) {
  std::vector<std::string> mine;
  const int id =
      host::Log::AddSink([&](host::LogLevel, const std::string& m) { mine.push_back(m); });
  host::Log::Info("No hints!");
  // The sink refers to the local `mine`, so it must be removed before the test returns. The error
  // after it reaches only the fixture's own log.
  host::Log::RemoveSink(id);
  host::Log::Error("No moves to undo");
  EXPECT_THAT(mine, ElementsAre("No hints!"));
  EXPECT_THAT(logs, ElementsAre("info: No hints!", "error: No moves to undo"));
}

// Uses no fixture and relies on output to standard error being switched on.
TEST(LogOutput, GoesToStandardErrorWithItsLevel) {
  ::testing::internal::CaptureStderr();
  host::Log::Info("hello");
  host::Log::Error("bad");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] hello\n[error] bad\n");
}

}  // namespace
}  // namespace host_test
