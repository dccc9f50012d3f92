#pragma once
// The state of one engine. Internal to the engine layer (and its tests).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/engine.h"
#include "host/frame_clock.h"
#include "host/invoke_queue.h"
#include "host/pointer_dispatcher.h"
#include "host/prefs_store.h"
#include "host/resource_registry.h"
#include "host/resources.h"
#include "host/routine_runner.h"
#include "host/tween_runner.h"

namespace host {

struct Engine::Impl {
  explicit Impl(EngineConfig c);

  EngineConfig config;
  std::shared_ptr<Node> root;
  FrameClock clock;

  // Life cycle. While awakeHold > 0 (a scene is being built, or a template is being placed),
  // nodes that become live wait for their Awake.
  int awakeHold = 0;
  bool inFrame = false;  // inside Engine::Step
  std::vector<std::weak_ptr<Behaviour>> pendingStart;
  std::vector<std::shared_ptr<Node>> destroyQueue;

  RoutineRunner routines;
  InvokeQueue invokes;
  TweenRunner tweens;

  std::deque<InputEvent> inputQueue;
  InputState input;
  PointerDispatcher pointer;

  std::map<std::string, std::function<void()>> scenes;
  std::string activeScene;
  std::optional<std::string> pendingScene;

  std::unique_ptr<PrefsStore> prefs;  // created on first use
  ResourceRegistry resources;
  Resources::SpritePainter painter;
  Resources::ClipSynth synth;

  Renderer* renderer = nullptr;
  AudioSink* audio = nullptr;
  DeviceBackend* device = nullptr;
  bool fullScreen = false;
  size_t lastDrawCount = 0;  // items in the last draw list
  bool quitRequested = false;

  std::mt19937 random;
  bool seedFixed = false;

  PrefsStore& Prefs();
  // Phases of the frame (see Engine::Step).
  void DispatchInput();
  void RunStarts();
  void RunUpdates();
  void RunLayout();
  void FinishDestroys();
  void LoadPendingScene();
  // Scene switching.
  void UnloadScene();
  void BuildScene(const std::string& name);
  void NotifyPause(bool paused);
  void NotifyQuit();
  void Resize(Vec2 size);
  bool AnyStartPending() const;
};

}  // namespace host
