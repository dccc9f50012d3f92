// SDL events as engine input: one pointer from mouse or first finger, in virtual-screen
// pixels; Escape as back; focus and minimising as one pause and one resume.

#include <gtest/gtest.h>

#include "host/sdl/sdl_input.h"

namespace {

using host::InputEvent;
using T = host::InputEvent::Type;

class SdlInputTest : public ::testing::Test {
 protected:
  // A 540x960 window with 2 drawable pixels per coordinate showing 1080x1920.
  host::sdl::Letterbox box = host::sdl::Letterbox::Fit({1080, 1920}, {1080, 1920});
  host::sdl::SdlInput input;

  std::optional<InputEvent> Feed(const SDL_Event& e) {
    return input.Translate(e, box, {540, 960}, {2, 2});
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
};

TEST_F(SdlInputTest, MouseIsThePointerInVirtualScreenPixels) {
  auto down = Feed(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, T::PointerDown);
  EXPECT_FLOAT_EQ(down->screen.x, 540);
  EXPECT_FLOAT_EQ(down->screen.y, 960);
  auto move = Feed(Mouse(SDL_MOUSEMOTION, 10, 20));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->type, T::PointerMove);
  EXPECT_FLOAT_EQ(move->screen.y, 40);
  EXPECT_EQ(Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 20))->type, T::PointerUp);
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(Feed(right));
}

TEST_F(SdlInputTest, MouseEventsCopiedFromTouchAreNotCountedTwice) {
  EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(Feed(Mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID)));
}

TEST_F(SdlInputTest, OnlyTheFirstFingerDownIsThePointer) {
  auto down = Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, T::PointerDown);
  EXPECT_FLOAT_EQ(down->screen.x, 540);
  EXPECT_FLOAT_EQ(down->screen.y, 480);
  EXPECT_FALSE(Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
  EXPECT_FALSE(Feed(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.1f)));
  EXPECT_EQ(Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f))->type, T::PointerMove);
  EXPECT_EQ(Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f))->type, T::PointerUp);
  // Once it lifts, the next finger down takes over.
  EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f))->type, T::PointerDown);
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyOncePerPress) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  auto back = Feed(key);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->type, T::KeyDown);
  EXPECT_EQ(back->key, host::Key::Back);
  key.key.repeat = 1;
  EXPECT_FALSE(Feed(key));
  key.key.repeat = 0;
  key.key.keysym.sym = SDLK_a;
  EXPECT_FALSE(Feed(key));
}

TEST_F(SdlInputTest, DesktopKeysCarryTheirModifiersAndOnlyWalkingKeysRepeat) {
  auto press = [&](SDL_Keycode sym, Uint16 mod, Uint8 repeat) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = sym;
    key.key.keysym.mod = mod;
    key.key.repeat = repeat;
    return Feed(key);
  };
  auto undo = press(SDLK_z, KMOD_LCTRL, 0);
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->key, host::Key::Z);
  EXPECT_TRUE(undo->ctrl);
  EXPECT_FALSE(undo->shift);
  auto back = press(SDLK_TAB, KMOD_RSHIFT, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->key, host::Key::Tab);
  EXPECT_TRUE(back->shift);
  EXPECT_EQ(press(SDLK_KP_ENTER, 0, 0)->key, host::Key::Enter);
  EXPECT_EQ(press(SDLK_F11, 0, 0)->key, host::Key::F11);
  EXPECT_FALSE(press(SDLK_h, 0, 1)) << "a held H is one hint";
  ASSERT_TRUE(press(SDLK_LEFT, 0, 1)) << "a held arrow walks on";
  EXPECT_EQ(press(SDLK_LEFT, 0, 1)->key, host::Key::Left);
}

TEST_F(SdlInputTest, FocusLossAndMinimisingPauseOnceAndResumeOnce) {
  auto lost = Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->type, T::Pause);
  EXPECT_FALSE(Feed(Window(SDL_WINDOWEVENT_MINIMIZED))) << "already paused";
  EXPECT_FALSE(Feed(Window(SDL_WINDOWEVENT_RESTORED))) << "still without focus";
  auto back = Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->type, T::Resume);
  EXPECT_FALSE(Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_MINIMIZED))->type, T::Pause);
  EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_RESTORED))->type, T::Resume);
}

TEST_F(SdlInputTest, ClosingTheWindowIsQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Feed(quit)->type, T::Quit);
}

}  // namespace
