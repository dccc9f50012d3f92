#include "bench_game.h"

#include <filesystem>
#include <stdexcept>

#include <stdlib.h>

#include "app/data_folder.h"
#include "app/visible_point.h"
#include "host/random.h"
#include "host/scene_manager.h"
#include "ui/scenes.h"

BenchGame::BenchGame(uint32_t seed) {
  // A folder of its own: benchmarks of two checkouts may run at once.
  prefsFolder_ = (std::filesystem::temp_directory_path() / "upturn_bench_prefs-XXXXXX").string();
  if (!mkdtemp(prefsFolder_.data())) throw std::runtime_error("mkdtemp failed");
  host::HeadlessOptions options;
  options.config.prefsFolder = prefsFolder_;
  options.config.assetsFolder = app::FindDataFolder();  // the locale files, as the game loads them
  options.frameDt = kFrame;
  backend_ = std::make_unique<host::HeadlessBackend>(options);
  host::Random::FixSeed(seed);
  RegisterScenes();
  host::SceneManager::LoadSceneNow(kGameScene);
  backend_->Step();
}

BenchGame::~BenchGame() {
  backend_.reset();
  std::filesystem::remove_all(prefsFolder_);
}

size_t BenchGame::Frame() {
  engine().Step(kFrame);
  return engine().CollectDrawList().size();
}

void BenchGame::TapPlay() {
  host::Node* play = Node("PlayButton");
  if (!play) throw std::runtime_error("the game scene has no PlayButton");
  backend_->Tap(app::VisiblePoint(*play));
}

void BenchGame::TapAt(host::Vec2 screen) {
  backend_->Tap(screen);
}

void BenchGame::Deal() {
  TapPlay();
  backend_->Advance(kDealTime);
}

host::Node* BenchGame::Node(const std::string& name) {
  return engine().Find(name, false);
}
