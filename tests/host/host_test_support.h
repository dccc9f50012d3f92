#pragma once
// Shared pieces of the engine tests: a headless engine per test with its own preference
// folder, and a behaviour that writes what happens to it into a shared journal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/engine.h"
#include "host/headless/headless_backend.h"
#include "host/log.h"

namespace host_test {

using Journal = std::vector<std::string>;

// A scratch folder removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string(info ? info->test_suite_name() : "t") + "_" + (info ? info->name() : "x");
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("upturn_host_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline host::HeadlessOptions OptionsIn(const TempFolder& folder) {
  host::HeadlessOptions o;
  o.config.screenWidth = 1080;
  o.config.screenHeight = 1920;
  o.config.prefsFolder = folder.str();
  o.config.assetsFolder = folder.str();
  return o;
}

// Every test gets a fresh engine; log lines are kept instead of printed.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : h(OptionsIn(folder)) {
    host::Log::SetStderrEnabled(false);
    sink = host::Log::AddSink([this](host::LogLevel level, const std::string& m) {
      logs.push_back((level == host::LogLevel::Error ? "error: " : "info: ") + m);
    });
  }
  ~EngineTest() override {
    host::Log::RemoveSink(sink);
    host::Log::SetStderrEnabled(true);
  }

  // A node under the scene root (or under parent).
  host::Node* MakeNode(const std::string& name, host::Node* parent = nullptr) {
    auto n = host::Node::Create(name);
    return (parent ? parent : h.engine().sceneRoot())->AddChild(std::move(n));
  }

  TempFolder folder;
  Journal j;  // outlives the engine, whose teardown still reports OnDestroy
  host::HeadlessBackend h;
  std::vector<std::string> logs;
  int sink = 0;
};

// Writes "<label>.<Hook>" for each life-cycle hook into the journal.
class Recorder : public host::Behaviour {
 public:
  Recorder(Journal* j, std::string name) : journal(j), label(std::move(name)) {}
  Journal* journal;
  std::string label;

 protected:
  void Note(const std::string& what) { journal->push_back(label + "." + what); }
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordUpdates) Note("Update");
  }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 public:
  bool recordUpdates = true;
};

}  // namespace host_test
