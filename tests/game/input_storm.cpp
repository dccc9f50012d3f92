/*
 * Plays a game of solitaire with random pointer and key input and reports the first thing that
 * goes wrong. Input travels as short text commands: NextInput makes them up from the seeded
 * generator, Execute turns them into engine events and frames, and Run records them, so that a
 * recorded list can be played again or shrunk. After a command that completes, the board is
 * checked for faults. A storm that got through without a failure or a quit is then settled,
 * checked at rest and undone back to the deal. BeginGame has to run first, because the other
 * methods lean on the engine, nodes and baselines it sets.
 */
#include "input_storm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "animation/animation_queue_controller.h"
#include "app/board_landing_point.h"
#include "app/visible_point.h"
#include "assist/autocomplete.h"
#include "assist/hint_manager.h"
#include "board/board_manager.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "host/device.h"
#include "host/engine.h"
#include "host/fade_group.h"
#include "host/input.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/ui_manager.h"
#include "undo/save_manager.h"

namespace storm {

namespace inv = board_invariants;

// Consecutive seeds cycle through three rule sets: seed 7 gives 7 % 3 = 1, the second. Replaying
// with the same seed therefore also brings back the same rules.
GameRules RulesOf(uint32_t seed) {
  switch (seed % 3) {
    case 0:
      return {false, false};
    case 1:
      return {true, false};
    default:
      return {true, true};
  }
}

namespace {

// Coordinates are cut to whole numbers before anything is executed, so the first run and a replay
// press exactly the same spot: (540.7, 99.2) becomes "tap 540 99".
std::string Point(const char* word, host::Vec2 at) {
  std::ostringstream out;
  out << word << ' ' << static_cast<int>(at.x) << ' ' << static_cast<int>(at.y);
  return out.str();
}

// The keys a storm presses, in the driver's words, with what each stands for.
struct StormKey {
  // Must hold no spaces, since Execute reads the name as a single word.
  const char* name;
  host::Key key;
  bool ctrl = false, shift = false;
};
// NextInput picks a row evenly, so the doubled "space" row gives that key 2 chances in 15. Execute
// takes the first row whose name matches, which is why rows sharing a name must mean the same key.
const StormKey kKeys[] = {
    {"back", host::Key::Back},
    {"ctrl+n", host::Key::N, true},
    {"ctrl+z", host::Key::Z, true},
    {"h", host::Key::H},
    {"tab", host::Key::Tab},
    {"shift+tab", host::Key::Tab, false, true},
    {"enter", host::Key::Enter},
    {"space", host::Key::Space},
    {"space", host::Key::Space},
    {"left", host::Key::Left},
    {"right", host::Key::Right},
    {"up", host::Key::Up},
    {"down", host::Key::Down},
    {"7", host::Key::Digit7},
    {"backspace", host::Key::Backspace},
};

// NextInput draws an index below 13 into this table, so a pile added or removed here has to change
// that number too.
const char* const kPiles[] = {
    "Stock",    "Waste",    "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
    "Tableau1", "Tableau2", "Tableau3",    "Tableau4",    "Tableau5",    "Tableau6"};

}  // namespace

void InputStorm::BeginGame(uint32_t seed, const Options& options) {
  options_ = options;
  // Clears the previous run, since Shrink replays many storms.
  outcome_ = {};
  frameTime_ = options.frames.frame;
  rng_.seed(seed);
  // Frame hitches have their own generator. A replay draws no inputs, so with a shared one the
  // hitches would fall on other frames than in the recorded run and a failure might not come back.
  frameRng_.seed(seed * 7919u + 1u);
  StartEngine(seed);
  const GameRules rules = RulesOf(seed);
  // The rules go in once the engine is up and before the deal.
  stats().isDraw3 = rules.draw3;
  stats().scoreType = rules.vegas ? ScoreType::vegas : ScoreType::normal;
  StartGame();
  undoHolder_ = Node("UndoHolder");
  dimLayer_ = Node("HintDimScreen");
  // Taken right after the deal: UndoEverything expects the Vegas score and the stock limit to
  // return to these values, not to zero.
  vegasAtDeal_ = stats().vegasScore();
  // Being set is enough; the value is not read, so even 0 turns tracing on.
  trace_ = std::getenv("UPTURN_STORM_TRACE") != nullptr;
  stockLimitAtDeal_ = stock().stockLimit;
}

// UPTURN_STORM_TRACE=1 prints the queue and the piles after every command, to read a
// shrunk storm by.
void InputStorm::Trace(const std::string& command) {
  std::ostringstream out;
  out << command << " | \"" << queue().lastRunAnimation << "\" moving " << queue().cardsInMove
      << " undo " << SaveManager::instance->saveList.size() << " |";
  for (const auto& [pile, cards] : inv::CurrentPosition(board())) {
    out << ' ' << pile << ':';
    for (const std::string& card : cards) out << ' ' << card;
  }
  out << " | air:";
  // Cards in flight hang under this node and not under a pile, so they are missing from the pile
  // lists above.
  for (const host::Node* n : undoHolder_->Children()) out << ' ' << n->name();
  std::fprintf(stderr, "%s\n", out.str().c_str());
}

void InputStorm::Step() {
  const FramePattern& p = options_.frames;
  double dt = p.frame;
  // Without a hitch chance nothing is drawn and the frames have one even length. A hitch replaces
  // the frame's length; it is not added to it.
  if (p.hitchChance > 0 && std::uniform_real_distribution<double>(0, 1)(frameRng_) < p.hitchChance)
    dt = std::uniform_real_distribution<double>(p.hitchMin, p.hitchMax)(frameRng_);
  engine_->Step(dt);
  ++outcome_.frames;
}

// A rest begins when the finger leaves the screen; a release with no press is nothing.
void InputStorm::LiftFinger() {
  host::InputEvent e;
  e.type = host::InputEvent::Type::PointerUp;
  // The finger is lifted where it last was, as Execute keeps the position of the latest pointer
  // command.
  e.screen = finger_;
  engine_->PushInput(e);
  Step();
}

// Goes straight to Execute and so is not recorded in the outcome. The taps made while undoing thus
// stay out of the command list, and a replay makes them afresh.
void InputStorm::TapAt(host::Vec2 at) {
  Execute(Point("tap", at));
}

// Runs one command and the frames it takes. False comes back only from a "rest" that did not
// settle; an unknown word does nothing and counts as done.
bool InputStorm::Execute(const std::string& command) {
  std::istringstream in(command);
  std::string word;
  in >> word;
  auto pointer = [&](host::InputEvent::Type type) {
    host::InputEvent e;
    e.type = type;
    in >> e.screen.x >> e.screen.y;
    finger_ = e.screen;
    engine_->PushInput(e);
    Step();
  };
  if (word == "press") {
    pointer(host::InputEvent::Type::PointerDown);
  } else if (word == "move") {
    pointer(host::InputEvent::Type::PointerMove);
  } else if (word == "release") {
    pointer(host::InputEvent::Type::PointerUp);
  } else if (word == "tap") {
    host::Vec2 at;
    in >> at.x >> at.y;
    finger_ = at;
    // Down and up get a frame of their own, so a tap lasts two frames and the game can change
    // between them.
    for (auto type : {host::InputEvent::Type::PointerDown, host::InputEvent::Type::PointerUp}) {
      host::InputEvent e;
      e.type = type;
      e.screen = at;
      engine_->PushInput(e);
      Step();
    }
  } else if (word == "key") {
    std::string name;
    in >> name;
    for (const StormKey& k : kKeys) {
      if (name != k.name) continue;
      host::InputEvent e;
      e.type = host::InputEvent::Type::KeyDown;
      e.key = k.key;
      e.ctrl = k.ctrl;
      e.shift = k.shift;
      engine_->PushInput(e);
      break;
    }
    // Runs even when the name matched no row, so a key command costs one frame either way.
    Step();
  } else if (word == "frames") {
    int n = 0;
    in >> n;
    for (int i = 0; i < n; ++i) Step();
  } else if (word == "newgame") {
    board().NewGame();
    Step();
  } else if (word == "rest") {
    LiftFinger();
    return SettleWithin(options_.settleBound);
  }
  return true;
}

// The uncovered strip at the top of a card: the cards lying on it cover the rest.
host::Vec2 InputStorm::CardPoint(const host::Node& card) const {
  const host::WorldRect r = card.worldRect();
  // World y grows upwards, so this lies 15 percent below the top edge: a card from y 2 to y 4 is
  // touched at 4 - 2 * 0.15 = 3.7.
  const float y = r.max.y - (r.max.y - r.min.y) * 0.15f;
  return app::ScreenPointOf({r.Center().x, y, 0});
}

host::Vec2 InputStorm::PilePoint(const host::Node& pile) const {
  // Aims where a dropped card would land if the pile has such a point, otherwise at the middle of
  // the pile.
  if (auto world = app::BoardLandingPoint(pile)) return app::ScreenPointOf(*world);
  return app::ScreenPointOf({pile.worldRect().Center().x, pile.worldRect().Center().y, 0});
}

// An unknown name gives the point (0, 0). Whether the button is showing is not asked, so the tap
// may hit whatever else lies there.
host::Vec2 InputStorm::ButtonPoint(const std::string& name) {
  const host::Node* n = Node(name);
  if (!n) return {0, 0};
  const host::WorldRect r = n->worldRect();
  return app::ScreenPointOf({r.Center().x, r.Center().y, 0});
}

// The moves the rules allow on the board as it lies now: a face-up tableau card or the top
// of the waste, with a pile that takes it. Cards in the air are in no pile and make none.
std::vector<std::pair<const host::Node*, const host::Node*>> InputStorm::LegalMoves() {
  std::vector<const Card*> movable;
  for (const Tableau* t : board().tableaus)
    for (const host::Node* child : t->node()->Children())
      if (const Card* c = child->GetComponent<Card>(); c && !c->isReversed()) movable.push_back(c);
  if (const auto top = board().GetCurrentWasteCards(false); !top.empty()) movable.push_back(top[0]);
  std::vector<std::pair<const host::Node*, const host::Node*>> moves;
  auto rank = [](const Card* c) { return static_cast<int>(c->cardValue); };
  for (const Card* c : movable) {
    // A card with others on top of it is not the last child of its pile; it can go to a tableau
    // with its run but not to a foundation.
    const bool single = c->node()->GetSiblingIndex() + 1 == c->node()->parent()->childCount();
    for (const Foundation* f : board().foundations) {
      const Card* top = f->LastCard();
      // An empty foundation takes an ace (rank 1); otherwise the card must match the top card's
      // cardColor and be one higher, such as a five on a four.
      if (single &&
          (top ? top->cardColor == c->cardColor && rank(top) + 1 == rank(c) : rank(c) == 1))
        moves.push_back({c->node(), f->node()});
    }
    for (const Tableau* t : board().tableaus) {
      if (t->node() == c->node()->parent()) continue;
      const Card* top = t->LastCard();
      // An empty tableau takes a king (rank 13); otherwise the colours must differ and the card be
      // one lower, such as a red six on a black seven. Moving a king from the bottom of one pile
      // to an empty one counts as legal too.
      if (top ? top->isRed() != c->isRed() && rank(top) == rank(c) + 1 : rank(c) == 13)
        moves.push_back({c->node(), t->node()});
    }
  }
  return moves;
}

// Makes up one input as a list of commands without running them. Points are worked out from the
// board as it lies now, so a card may have moved on by the time a later command reaches it. The
// order of the draws is part of what a seed means: adding or moving one changes the storm that
// each seed plays.
std::vector<std::string> InputStorm::NextInput() {
  auto pick = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); };
  auto anyCard = [&]() -> const host::Node& { return *board().cardsPool[pick(52)]; };
  auto anyPile = [&]() -> const host::Node& { return *Node(kPiles[pick(13)]); };
  // Half the taps and drags play a legal move, so that games get somewhere.
  std::pair<const host::Node*, const host::Node*> legal{nullptr, nullptr};
  // Drawn before the kind of input is known, so it also uses up numbers when a button or a rest
  // follows.
  if (pick(2) == 0) {
    const auto moves = LegalMoves();
    if (!moves.empty()) legal = moves[static_cast<size_t>(pick(static_cast<int>(moves.size())))];
  }
  std::vector<std::string> out;
  // Drawn only with keys on, so that a storm without them plays as it always has.
  if (options_.keys && pick(3) == 0) {
    const int count = static_cast<int>(std::size(kKeys));
    out.push_back(std::string("key ") + kKeys[pick(count)].name);
    // A gap of 0 to 20 frames; 0 adds no command, so the next input follows at once.
    if (const int gap = pick(21)) out.push_back("frames " + std::to_string(gap));
    return out;
  }
  // The limits below are running totals out of 100: a stray pointer event covers 44 to 53, which
  // is 10 percent, and the final branch 91 to 99, which is 9 percent.
  const int roll = pick(100);
  if (roll < 22) {
    out.push_back(Point("tap", CardPoint(legal.first ? *legal.first : anyCard())));
  } else if (roll < 44) {
    const host::Node& card = legal.first ? *legal.first : anyCard();
    const host::Vec2 from = CardPoint(card);
    // Without a legal move, one drag in five aims at a random card and the others at a random
    // pile.
    const host::Vec2 to = legal.second   ? PilePoint(*legal.second)
                          : pick(5) == 0 ? CardPoint(anyCard())
                                         : PilePoint(anyPile());
    out.push_back(Point("press", from));
    const int steps = 1 + pick(8);
    for (int s = 1; s <= steps; ++s) {
      // Steps divide the way evenly, and the last one, with s equal to steps, lies on the target
      // itself, where the release follows.
      out.push_back(Point("move", from + (to - from) * (static_cast<float>(s) / steps)));
      if (const int pause = pick(3)) out.push_back("frames " + std::to_string(pause));
    }
    out.push_back(Point("release", to));
  } else if (roll < 54) {
    // A lone event breaks the usual press, move, release order: a second press with no release, or
    // a release with no press.
    static const char* const kWords[] = {"press", "move", "release"};
    const int where = pick(3);
    const host::Vec2 at =
        where == 0   ? CardPoint(anyCard())
        : where == 1 ? PilePoint(anyPile())
                     : host::Vec2{static_cast<float>(pick(1080)), static_cast<float>(pick(1920))};
    out.push_back(Point(kWords[pick(3)], at));
  } else if (roll < 68) {
    out.push_back(Point("tap", ButtonPoint("Stock")));
  } else if (roll < 75) {
    out.push_back(Point("tap", ButtonPoint("HintButton")));
  } else if (roll < 83) {
    out.push_back(Point("tap", ButtonPoint("UndoButton")));
  } else if (roll < 87) {
    out.push_back(
        Point("tap", ButtonPoint(pick(2) ? "AutocompleteButton" : "AutocompleteCloseButton")));
  } else if (roll < 90) {
    out.push_back(Point("tap", ButtonPoint(pick(2) ? "ContinueButton" : "NoMovesNewGameButton")));
  } else if (roll < 91) {
    out.push_back(pick(2) ? "rest" : "newgame");  // about one new game in two storms
  } else {
    out.push_back("rest");
  }
  if (const int gap = pick(21)) out.push_back("frames " + std::to_string(gap));
  return out;
}

void InputStorm::Check(const char* when) {
  // Keeps the first failure, since later ones may merely follow from it.
  if (!outcome_.failure.empty()) return;
  const auto faults = inv::Faults(board(), true);
  if (!faults.empty()) outcome_.failure = std::string(when) + ": " + faults.front();
}

// An offer or the no-more-moves panel counts as rest, because the game then waits for the player.
// Otherwise nothing may be queued, held, flying, hinting, autocompleting, dimmed or locked, and
// time must be running.
bool InputStorm::AtRest() {
  const bool panel = board().noMoreMovesPopup && board().noMoreMovesPopup->activeSelf();
  if (Autocomplete::instance->IsOfferShown() || panel) return true;
  const AnimationQueueController& q = queue();
  return q.IsSettled() && !q.IsHeldBy(BoardHold::deal) && !q.IsHeldBy(BoardHold::newGameRequest) &&
         undoHolder_->childCount() == 0 && !HintManager::instance->isInHintMode &&
         !Autocomplete::instance->IsRunning() &&
         !dimLayer_->GetComponent<host::FadeGroup>()->blocksPointer && !board().IsBoardLocked() &&
         host::Time::timeScale() > 0;
}

bool InputStorm::SettleWithin(double seconds) {
  // Measured in unscaled time, so a game stuck in a pause still runs into the deadline.
  const double end = host::Time::unscaledTime() + seconds;
  while (host::Time::unscaledTime() < end) {
    // A panel a stray press opened from the bottom menu (settings, statistics) pauses the
    // game; the player closes it with the back key.
    if (!UIManager::instance->listPanel.empty()) {
      host::InputEvent back;
      back.type = host::InputEvent::Type::KeyDown;
      back.key = host::Key::Back;
      engine_->PushInput(back);
    }
    if (AtRest()) {
      Step();  // the position check runs a frame after a landing
      Step();
      // Asked again because those two frames may have started something new, in which case the
      // wait goes on.
      if (AtRest()) return true;
    }
    Step();
  }
  // Reports the state behind the conditions in AtRest, so the message shows which of them held the
  // board back.
  const AnimationQueueController& q = queue();
  std::ostringstream out;
  out << "did not settle within " << seconds << " s: operation \"" << q.lastRunAnimation
      << "\", status " << static_cast<int>(q.animationStatus) << ", cards in move " << q.cardsInMove
      << ", waiting " << q.actionQueue.size() << ", in the air " << undoHolder_->childCount()
      << ", locked " << board().IsBoardLocked() << ", time scale " << host::Time::timeScale()
      << ", hint mode " << HintManager::instance->isInHintMode << ", dim "
      << dimLayer_->GetComponent<host::FadeGroup>()->blocksPointer;
  for (const host::Node* n : undoHolder_->Children()) out << " [" << n->name() << "]";
  if (outcome_.failure.empty()) outcome_.failure = out.str();
  return false;
}

// AtRest accepts a board with an offer or a panel open, so both have to be closed before undoing
// goes on. The panel is looked at after the offer has gone, as it may be open by then.
void InputStorm::DismissModal() {
  if (Autocomplete::instance->IsOfferShown()) {
    TapAt(ButtonPoint("AutocompleteCloseButton"));
    SettleWithin(options_.settleBound);
  }
  if (board().noMoreMovesPopup && board().noMoreMovesPopup->activeSelf()) {
    TapAt(ButtonPoint("ContinueButton"));
    SettleWithin(options_.settleBound);
  }
}

void InputStorm::UndoEverything() {
  // A reference to the live list, so its size below follows what the undo taps do.
  auto& history = SaveManager::instance->saveList;
  // A won game cannot be undone: one tap on undo has to leave both the piles and the snapshots as
  // they were, and the way back to the deal is not tried.
  if (board().isGameWon) {
    const auto position = inv::CurrentPosition(board());
    const size_t snapshots = history.size();
    TapAt(ButtonPoint("UndoButton"));
    SettleWithin(options_.settleBound);
    if (inv::CurrentPosition(board()) != position || history.size() != snapshots)
      outcome_.failure = "an undo changed a won game";
    return;
  }
  // Bounds the taps, since one may undo nothing: 10 snapshots allow 10 * 2 + 8 = 28. Whatever is
  // left after that is reported as a failure.
  for (int bound = static_cast<int>(history.size()) * 2 + 8; bound > 0; --bound) {
    DismissModal();
    if (history.empty() || !outcome_.failure.empty()) break;
    const size_t before = history.size();
    TapAt(ButtonPoint("UndoButton"));
    SettleWithin(options_.settleBound);
    if (history.size() < before) ++outcome_.undone;
  }
  DismissModal();
  if (!outcome_.failure.empty()) return;
  std::ostringstream out;
  // Leftover snapshots, piles and counters are gathered into one message, so a single run shows
  // how they differ together.
  const std::string difference =
      inv::Difference(inv::DealtPosition(board()), inv::CurrentPosition(board()));
  if (!history.empty()) out << history.size() << " snapshots left; ";
  if (!difference.empty()) out << "not the dealt position:\n" << difference;
  if (stats().score() != 0 || stats().moves() != 0 || stats().vegasScore() != vegasAtDeal_ ||
      stock().stockLimit != stockLimitAtDeal_)
    out << "counters after undoing everything: score " << stats().score() << ", moves "
        << stats().moves() << ", Vegas " << stats().vegasScore() << ", stock limit "
        << stock().stockLimit;
  if (!out.str().empty()) outcome_.failure = "undo all: " + out.str();
}

// Plays the script if there is one, otherwise makes up inputs, and then puts both through the same
// final checks.
Outcome InputStorm::Run(uint32_t seed, const std::vector<std::string>* script,
                        const Options& options) {
  BeginGame(seed, options);
  auto play = [this](const std::string& command) {
    // Recorded before it runs, so the command that fails is the last in the list and a replay
    // includes it.
    outcome_.commands.push_back(command);
    const size_t snapshots = SaveManager::instance->saveList.size();
    if (!Execute(command)) return false;
    // A move shows as a longer undo history; a command that adds several snapshots still counts
    // once.
    if (SaveManager::instance->saveList.size() > snapshots) ++outcome_.moves;
    if (trace_) Trace(command);
    Check(command.c_str());
    // The quit question answered (Escape opens it): the application ends there.
    return outcome_.failure.empty() && !host::Device::quitRequested();
  };
  if (script) {
    for (const std::string& command : *script)
      if (!play(command)) break;
  } else {
    for (int step = 0; step < options.steps && outcome_.failure.empty(); ++step) {
      ++outcome_.inputs;
      for (const std::string& command : NextInput())
        if (!play(command)) break;
      // Goes through play like the other commands, so the forced rests are recorded too. With
      // restEvery at 10 they follow inputs 10, 20 and so on; it must not be 0.
      if ((step + 1) % options.restEvery == 0 && outcome_.failure.empty()) play("rest");
    }
  }
  // After a quit there is no game left to settle or undo, so the outcome goes back as it stands.
  if (host::Device::quitRequested()) return outcome_;
  // The storm may stop in the middle of a drag, and a held card would keep the board from
  // settling.
  if (outcome_.failure.empty()) LiftFinger();
  if (outcome_.failure.empty() && SettleWithin(options.settleBound)) {
    for (const std::string& fault : inv::Faults(board(), false)) {
      outcome_.failure = "at rest: " + fault;
      break;
    }
  }
  // Read before undoing starts, while the final position still stands.
  outcome_.won = board().isGameWon;
  if (outcome_.failure.empty()) UndoEverything();
  return outcome_;
}

Outcome InputStorm::Play(uint32_t seed, const Options& options) {
  return Run(seed, nullptr, options);
}

// The seed and options must be those of the recorded run, because the rules, the deal and the
// hitches come from them and not from the commands.
Outcome InputStorm::Replay(uint32_t seed, const std::vector<std::string>& commands,
                           const Options& options) {
  return Run(seed, &commands, options);
}

// Zeller's ddmin on the command list, removing complements of ever smaller chunks, with a
// bound on the replays it may spend.
std::vector<std::string> InputStorm::Shrink(uint32_t seed, std::vector<std::string> commands,
                                            const Options& options) {
  auto fails = [&](const std::vector<std::string>& list) {
    // A different failure from the first one counts as well, so the shrunk list may end up showing
    // another fault.
    return !Replay(seed, list, options).failure.empty();
  };
  size_t n = 2;
  for (int replays = 0; commands.size() >= 2 && replays < 600;) {
    // Rounded up so that n chunks cover the list: 10 commands with n = 4 give (10 + 3) / 4 = 3,
    // that is chunks of 3, 3, 3 and 1.
    const size_t chunk = (commands.size() + n - 1) / n;
    bool reduced = false;
    for (size_t start = 0; start < commands.size(); start += chunk) {
      std::vector<std::string> rest(commands.begin(), commands.begin() + start);
      // The last chunk may be short, and the min keeps its end inside the list.
      rest.insert(rest.end(), commands.begin() + std::min(commands.size(), start + chunk),
                  commands.end());
      ++replays;
      if (fails(rest)) {
        commands = std::move(rest);
        // One chunk is gone, so one fewer keeps the chunk size about the same; below 2 the only
        // chunk would be the whole list.
        n = std::max<size_t>(n - 1, 2);
        reduced = true;
        break;
      }
    }
    if (reduced) continue;
    // Chunks are down to one command here and none could be left out, so the list is as short as
    // this method gets it.
    if (n >= commands.size()) break;
    n = std::min(commands.size(), n * 2);
  }
  return commands;
}

// Gives one quoted line per command, with \n spelled out inside the quotes, ready to paste into
// C++, where neighbouring literals join into one string. Nothing is escaped, which suits commands
// made of plain words and numbers.
std::string InputStorm::AsLiteral(const std::vector<std::string>& commands) {
  std::string out;
  for (const std::string& c : commands) out += "\"" + c + "\\n\"\n";
  return out;
}

}  // namespace storm
