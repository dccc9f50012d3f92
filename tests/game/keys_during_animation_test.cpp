// Every key at every moment the pointer is tested at (the deal, a flight, a drag held by the
// mouse, a hint, an undo, a stock turn, the new-game request, the autocomplete offer and its
// run, the result): the board stays sound and settles, and the key does exactly what a click
// at that moment does. Each case is played twice on the same game: once with the key, once
// with the click it stands for, landing in the same frames (or with nothing, where a click
// could not reach its control or the key stands for none); the two must end alike.

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "assist/autocomplete.h"
#include "board/board_manager.h"
#include "board_invariants.h"
#include "game_fixture.h"
#include "host/engine.h"
#include "host/pointer_events.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/base_panel.h"
#include "ui/keyboard_play.h"
#include "ui/start_panel.h"
#include "ui/ui_manager.h"
#include "undo/save_manager.h"

namespace {

namespace inv = board_invariants;

class KeysDuringAnimation;

struct Moment {
  const char* name;
  std::function<void(KeysDuringAnimation&)> reach;  // plays up to the moment
  bool mouseHolds = false;                          // a card is held by the mouse then
};

// What a key stands for: a click on a control, the board's pick-up (Space, and Enter with no
// control focused), the back key, or nothing on the board (the focus walks, F11, plain N
// and Z).
enum class Meaning { control, board, back, nothing };

struct KeyCase {
  const char* name;
  host::Key key;
  bool ctrl = false;
  bool shift = false;
  Meaning meaning = Meaning::nothing;
  const char* control = nullptr;
};

void PrintTo(const Moment& m, std::ostream* os) {
  *os << m.name;
}
void PrintTo(const KeyCase& k, std::ostream* os) {
  *os << k.name;
}

// How a case ended.
struct Outcome {
  inv::Position position;
  int score = 0, moves = 0, vegas = 0;
  size_t undo = 0;
  std::vector<std::string> panels;
  bool won = false, offer = false;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  os << "score " << o.score << ", moves " << o.moves << ", vegas " << o.vegas << ", undo " << o.undo
     << ", won " << o.won << ", offer " << o.offer << ", panels [";
  for (const std::string& p : o.panels) os << ' ' << p;
  os << " ]";
  for (const auto& [pile, cards] : o.position) {
    os << "\n  " << pile << ':';
    for (const std::string& c : cards) os << ' ' << c;
  }
  return os;
}

class KeysDuringAnimation : public GameTest,
                            public ::testing::WithParamInterface<std::tuple<Moment, KeyCase>> {
 public:
  const Moment& moment() const { return std::get<0>(GetParam()); }
  const KeyCase& keyCase() const { return std::get<1>(GetParam()); }

  // One play of the case: the moment, then the key or its click in the frame after it, a
  // second of play, the hands let go, and the board left to settle.
  Outcome Play(bool withTheKey) {
    StartEngine(1);
    moment().reach(*this);
    const KeyCase& k = keyCase();
    if (withTheKey) {
      Key(k.key, k.ctrl, k.shift);
      Frames(2);
    } else {
      Frames(1);  // the key's own frame: a key's click is pressed in the next
      Click();
    }
    Frames(60);
    if (k.meaning == Meaning::back) {
      ExpectTheStackIsWhatShows();
      while (!UIManager::instance->listPanel.empty()) Back();  // the player closes what it opened
    }
    LetGo(withTheKey);
    ExpectSettledAndSoundBoard();
    return Record();
  }

  // Every panel whose node is active is on the stack, every one on it is active, and the
  // board is paused exactly while one is (or the offer is shown).
  void ExpectTheStackIsWhatShows() {
    const auto& stack = UIManager::instance->listPanel;
    for (host::Node* n : UIManager::instance->PanelNodes()) {
      const BasePanel* panel = n->GetComponent<BasePanel>();
      if (!panel || n == UIManager::instance->startPanel->node()) continue;
      const bool stacked = std::find(stack.begin(), stack.end(), panel) != stack.end();
      EXPECT_EQ(n->activeSelf(), stacked) << n->name();
    }
    EXPECT_EQ(host::Time::timeScale() == 0,
              !stack.empty() || Autocomplete::instance->IsOfferShown())
        << "time scale " << host::Time::timeScale();
  }

  // The moments.
  void HoldTheMouse() {
    const std::string top = Node("Tableau3")->Children().back()->name();
    held_ = VisiblePointOf(top);
    Press(held_);
    for (int step = 1; step <= 4; ++step) MoveTo(held_ + host::Vec2{0, 20.0f * step});
    held_ = held_ + host::Vec2{0, 80};
  }
  // Every card home but the spades king, which is on its way, the result to follow.
  void NearlyWon() {
    Arrange({{"Foundation0", Suit("clubs", 13)},
             {"Foundation1", Suit("diamonds", 13)},
             {"Foundation2", Suit("hearts", 13)},
             {"Foundation3", Suit("spades", 12)},
             {"Tableau0", {"spades_King"}}});
  }
  void AtTheOffer() {
    Arrange({{"Foundation0", Suit("clubs", 12)},
             {"Foundation1", Suit("diamonds", 12)},
             {"Foundation2", Suit("hearts", 12)},
             {"Foundation3", Suit("spades", 11)},
             {"Tableau0", {"diamonds_King", "spades_Queen"}},
             {"Tableau1", {"clubs_King"}},
             {"Tableau2", {"hearts_King"}},
             {"Tableau3", {"spades_King"}}});
    Autocomplete::instance->canShowAgain = true;
    board().CheckIfGameCanBeAutocomplete();
    ASSERT_TRUE(Autocomplete::instance->IsOfferShown());
  }

 private:
  // The click a key stands for, where a click could press its control now: nothing covers
  // the point, and no gesture holds the one pointer. It takes the two frames a key's click
  // takes, pressed or not.
  void Click() {
    if (const std::optional<host::Vec2> at = ClickPoint()) {
      Press(*at);
      if (keyCase().meaning == Meaning::board) {
        MoveTo(*at + host::Vec2{0, host::EventSystem::DragThreshold() + 6});
        fingerHolds_ = true;
      } else {
        Release(*at);
      }
      return;
    }
    Frames(2);
  }

  std::optional<host::Vec2> ClickPoint() {
    const KeyCase& k = keyCase();
    if (moment().mouseHolds) return std::nullopt;
    host::Node* target = nullptr;
    if (k.meaning == Meaning::control) {
      target = engine_->Find(k.control);
    } else if (k.meaning == Meaning::board) {
      // The board's focus starts on Tableau0's top card; a face-down card is not picked up.
      host::Node* pile = Node("Tableau0");
      if (pile->childCount() > 0 && !CardNamed(pile->Children().back()->name())->isReversed())
        target = pile->Children().back();
    }
    if (!target || !target->activeInHierarchy()) return std::nullopt;
    const host::Vec2 at = VisiblePointOf(target->name());
    const host::Node* top = host::EventSystem::RaycastTop(at);
    if (!top || !top->IsChildOf(target)) return std::nullopt;
    return at;
  }

  // The mouse lets go where it held; a card picked up is put down on its own pile (the key
  // run's Space, the finger's release at the same place and frames).
  void LetGo(bool withTheKey) {
    if (moment().mouseHolds) Release(held_);
    const KeyboardPlay* play = host::FindObjectOfType<KeyboardPlay>();
    if (withTheKey && play && play->holding()) {
      Key(host::Key::Space);
      Frames(2);
    } else if (fingerHolds_) {
      Frames(1);
      const host::Vec2 at = LandingPointOf("Tableau0");
      MoveTo(at);
      Release(at);
    } else {
      Frames(3);
    }
    fingerHolds_ = false;
  }

  Outcome Record() {
    Outcome o;
    o.position = inv::CurrentPosition(board());
    o.score = stats().score();
    o.moves = stats().moves();
    o.vegas = stats().vegasScore();
    o.undo = SaveManager::instance->saveList.size();
    for (const BasePanel* p : UIManager::instance->listPanel) o.panels.push_back(p->node()->name());
    o.won = board().isGameWon;
    o.offer = Autocomplete::instance->IsOfferShown();
    return o;
  }

  host::Vec2 held_{};
  bool fingerHolds_ = false;
};

TEST_P(KeysDuringAnimation, LeaveASoundBoardAndDoWhatTheirClickDoes) {
  const Outcome byKey = Play(true);
  if (HasFailure()) return;
  if (keyCase().meaning == Meaning::back) return;  // no click stands for the back key
  const Outcome byClick = Play(false);
  EXPECT_EQ(byKey, byClick) << "by the key:\n" << byKey << "\nby the click:\n" << byClick;
}

const Moment kMoments[] = {
    {"deal",
     [](KeysDuringAnimation& t) {
       t.Tap("PlayButton");
       t.Wait(0.9);
     }},
    {"newGameRequest",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.Tap("Stock");
       t.Wait(0.8);
       t.Tap("NewGameButton");
       t.Frames(3);
     }},
    {"stockTurn",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.Tap("Stock");
       t.Frames(2);
     }},
    {"flight",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.EmptyBoard();
       t.Put("Tableau0", {"hearts_Three"});
       t.Put("Tableau1", {"spades_Two"});
       t.Put("Tableau2", {"clubs_Ace"});
       t.Drag("spades_Two", "Tableau0");
     }},
    {"drag",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.Tap("Stock");
       t.Wait(0.8);
       t.HoldTheMouse();
     },
     true},
    {"hint",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.Tap("HintButton");
       t.Frames(4);
     }},
    {"undo",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.Tap("Stock");
       t.Wait(0.8);
       t.Tap("Stock");
       t.Wait(0.8);
       t.Tap("UndoButton");
       t.Frames(2);
     }},
    {"offer",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.AtTheOffer();
     }},
    {"autocomplete",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.AtTheOffer();
       t.Tap("AutocompleteButton");
       t.Frames(8);
     }},
    {"result",
     [](KeysDuringAnimation& t) {
       t.StartGame();
       t.NearlyWon();
       t.Tap("spades_King");
       t.Wait(1);
     }},
};

using K = host::Key;
const KeyCase kKeys[] = {
    {"back", K::Back, false, false, Meaning::back},
    {"n", K::N},
    {"ctrlN", K::N, true, false, Meaning::control, "NewGameButton"},
    {"z", K::Z},
    {"ctrlZ", K::Z, true, false, Meaning::control, "UndoButton"},
    {"h", K::H, false, false, Meaning::control, "HintButton"},
    {"f11", K::F11},
    {"tab", K::Tab},
    {"shiftTab", K::Tab, false, true},
    {"enter", K::Enter, false, false, Meaning::board},
    {"space", K::Space, false, false, Meaning::board},
    {"left", K::Left},
    {"right", K::Right},
    {"up", K::Up},
    {"down", K::Down},
    {"digit7", K::Digit7, false, false, Meaning::control, "Digit7"},
    {"backspace", K::Backspace, false, false, Meaning::control, "DigitDeleteButton"},
};

INSTANTIATE_TEST_SUITE_P(Moments, KeysDuringAnimation,
                         ::testing::Combine(::testing::ValuesIn(kMoments),
                                            ::testing::ValuesIn(kKeys)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) + "_" +
                                  std::get<1>(param.param).name;
                         });

}  // namespace
