#pragma once
// The engine: the scene tree, the frame loop and every service behaviours reach through the
// static facades (Time, Input, Tweens, Preferences, Resources, Device, Random, Log,
// SceneManager). One engine is current at a time; tests create a fresh one per case.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/device.h"
#include "host/input.h"
#include "host/node.h"

namespace host {

struct EngineConfig {
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 480;
  // How far a press moves, in screen pixels, before it becomes a drag; a shorter slide stays
  // a tap. A backend that knows the size of the device's pixels sets it (the page: 8 CSS
  // pixels, a phone's touch slop).
  float dragThreshold = 10;
  // Screen pixels per point of the device: a CSS pixel on the page, a window's own pixel on a
  // high-density desktop; what a finger's size is measured in.
  float pixelRatio = 1;
  Platform platform = Platform::Desktop;
  std::string systemLanguage = "English";
  std::string storePageUrl;  // the game's page in the platform's store; empty: none
  std::string prefsFolder;   // empty: the user's data folder ($XDG_DATA_HOME/upturn)
  std::string assetsFolder;  // where text assets live
  // Frames are stepped on a clock of their own (the headless driver), not the wall's: work
  // running beside the frames is waited for where a frame needs it, so that a script gives
  // the same frames on any machine.
  bool virtualClock = false;
};

class PrefsStore;

class Engine {
 public:
  explicit Engine(EngineConfig config);
  // Tears the tree down: every behaviour hears OnDisable and OnDestroy while the tree is
  // still whole, then routines, tweens and delayed calls are dropped.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  const EngineConfig& config() const;

  void SetRenderer(Renderer* r);
  void SetAudioSink(AudioSink* a);
  void SetDeviceBackend(DeviceBackend* d);
  // The drag threshold for the presses from now on (the page's pixel ratio changed).
  void SetDragThreshold(float screenPixels);
  // The page moved to a screen of another density.
  void SetPixelRatio(float screenPixelsPerPoint);

  // Input from the backend; dispatched at the start of the next frame, in order.
  void PushInput(const InputEvent& e);

  // One frame of realDt seconds (counted as at most 1/3 s of game time). The order, written once in
  // engine.cpp: input dispatch (pointer events, back key, pause) → Start of new behaviours → Update
  // → frame routines → delayed calls → tweens → layout → deferred destruction and scene loads →
  // draw.
  void Step(double realDt);

  // The tree. Top-level nodes are the scene root's children.
  Node* sceneRoot();
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    for (auto* t : FindObjectsOfType<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Node* top : TopLevelNodes())
      for (auto* t : top->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  Node* FindWithTag(const std::string& tag);                    // active nodes only
  Node* Find(const std::string& name, bool activeOnly = true);  // first in tree order
  std::vector<Node*> TopLevelNodes();  // the scene's and the surviving ones

  // Frame pacing: true while a tween runs, a routine waits for the next frame, or input is
  // queued; otherwise the seconds of real time until something falls due (infinity: none).
  bool NeedsNextFrame() const;
  double SecondsUntilDue() const;

  // The draw list of the current tree (also used by tests to read what is shown).
  std::vector<DrawItem> CollectDrawList();

  // The preference store behind Preferences (created on first use); tests reach its seams.
  PrefsStore& preferencesStore();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Shortcut for FindObjectOfType on the current engine.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace host
