// The compact undo history gives back exactly the snapshots it was given, in every order of
// pushes and pops, through its stored form too, and refuses stored bytes that do not read.

#include <random>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/stock.h"
#include "game_fixture.h"
#include "interaction/card.h"
#include "undo/undo_history.h"

namespace {

class UndoHistoryTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (host::Node* n : board().cardsPool) cards_.push_back(n->GetComponent<Card>());
    for (const char* name :
         {"Stock", "Waste", "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Tableau0",
          "Tableau1", "Tableau2", "Tableau3", "Tableau4", "Tableau5", "Tableau6"})
      piles_.push_back(Node(name));
  }

  // A dealt-looking board: every card somewhere, in card-set order within each pile.
  SaveState Start() {
    SaveState s;
    s.stockLimit = 3;
    s.vegasScore = -52;
    for (size_t i = 0; i < cards_.size(); ++i) {
      Parametres p;
      p.lastParent = piles_[i < 28 ? 6 + i % 7 : 0];
      p.lastChildOrder = static_cast<int>(i < 28 ? i / 7 : i - 28);
      p.isReverse = i >= 7;
      p.lastPosition = {0, -44.0f * static_cast<float>(p.lastChildOrder), 0};
      s.cardsInfo.emplace(cards_[i], CardInfo(p, cards_[i]));
    }
    return s;
  }

  // A field-for-field copy (a snapshot's own copy puts tableau cards on their steps).
  static SaveState Clone(const SaveState& from) {
    SaveState s;
    s.score = from.score;
    s.vegasScore = from.vegasScore;
    s.moves = from.moves;
    s.stockState = from.stockState;
    s.stockLimit = from.stockLimit;
    for (const auto& [card, info] : from.cardsInfo) {
      CardInfo copy = CardInfo(Parametres{}, card);
      copy.reversed = info.reversed;
      copy.pos = info.pos;
      copy.childOrder = info.childOrder;
      copy.parentTransform = info.parentTransform;
      copy.cardAbove = info.cardAbove;
      s.cardsInfo.emplace(card, std::move(copy));
    }
    return s;
  }

  // The next snapshot: what a move does, at random: the whole stock shifts, a few cards
  // change pile, facing, position or card above, counters move, now and then an entry
  // comes or goes.
  SaveState Next(const SaveState& from, std::mt19937& random) {
    SaveState s = Clone(from);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    s.moves += 1;
    if (pick(2)) s.score += pick(30) - 10;
    if (pick(3) == 0) s.vegasScore += 5;
    if (pick(5) == 0) s.stockState = !s.stockState;
    if (pick(7) == 0) s.stockLimit -= 1;
    if (pick(2)) {
      const int by = 1 + pick(3);
      for (auto& [card, info] : s.cardsInfo)
        if (info.GetParent() == piles_[0]) info.childOrder -= by;
    }
    for (int i = pick(5); i > 0; --i) {
      Card* card = cards_[static_cast<size_t>(pick(52))];
      auto it = s.cardsInfo.find(card);
      if (it == s.cardsInfo.end()) {
        Parametres p;
        p.lastParent = piles_[1];
        s.cardsInfo.emplace(card, CardInfo(p, card));
        continue;
      }
      if (pick(40) == 0) {
        s.cardsInfo.erase(it);
        continue;
      }
      CardInfo& info = it->second;
      if (pick(2)) info.parentTransform = piles_[static_cast<size_t>(pick(13))];
      if (pick(2)) info.childOrder = pick(20);
      if (pick(2)) info.reversed = !info.reversed;
      if (pick(2)) info.pos = {static_cast<float>(pick(4)) * 23.5f, -0.1f * pick(9), 0};
      if (pick(3) == 0) info.cardAbove = pick(2) ? cards_[static_cast<size_t>(pick(52))] : nullptr;
      if (pick(50) == 0) info.parentTransform = host::NodeRef{};
    }
    return s;
  }

  static void ExpectSame(const SaveState& got, const SaveState& want, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(got.score, want.score);
    EXPECT_EQ(got.vegasScore, want.vegasScore);
    EXPECT_EQ(got.moves, want.moves);
    EXPECT_EQ(got.stockState, want.stockState);
    EXPECT_EQ(got.stockLimit, want.stockLimit);
    EXPECT_EQ(got.exp, 0);
    ASSERT_EQ(got.cardsInfo.size(), want.cardsInfo.size());
    for (const auto& [card, info] : want.cardsInfo) {
      auto it = got.cardsInfo.find(card);
      ASSERT_NE(it, got.cardsInfo.end()) << card->node()->name();
      const CardInfo& g = it->second;
      EXPECT_EQ(g.reversed, info.reversed) << card->node()->name();
      EXPECT_EQ(g.pos, info.pos) << card->node()->name();
      EXPECT_EQ(g.childOrder, info.childOrder) << card->node()->name();
      EXPECT_EQ(g.GetParent(), info.GetParent()) << card->node()->name();
      EXPECT_EQ(g.card, card);
      EXPECT_EQ(g.cardAbove, info.cardAbove) << card->node()->name();
    }
  }

  std::vector<Card*> cards_;
  std::vector<host::Node*> piles_;
};

TEST_F(UndoHistoryTest, GivesBackEverySnapshotThroughPushesPopsAndItsStoredForm) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    UndoHistory history;
    std::vector<SaveState> reference;
    SaveState at = Start();
    for (int step = 0; step < 300; ++step) {
      const bool pop = !reference.empty() && std::uniform_int_distribution<int>(0, 3)(random) == 0;
      if (pop) {
        history.pop_back();
        reference.pop_back();
        if (!reference.empty()) at = Clone(reference.back());
      } else {
        at = Next(at, random);
        history.push_back(at, cards_);
        reference.push_back(Clone(at));
      }
      ASSERT_EQ(history.size(), reference.size());
      if (!reference.empty())
        ExpectSame(history.back(), reference.back(),
                   "round " + std::to_string(round) + " step " + std::to_string(step));
      if (HasFatalFailure() || HasFailure()) return;
    }
    UndoHistory restored;
    ASSERT_TRUE(restored.Restore(history.Store()));
    ASSERT_EQ(restored.size(), reference.size());
    while (!reference.empty()) {
      ExpectSame(restored.back(), reference.back(), "restored, round " + std::to_string(round));
      if (HasFailure()) return;
      restored.pop_back();
      reference.pop_back();
    }
    EXPECT_TRUE(restored.empty());
  }
}

TEST_F(UndoHistoryTest, StoredBytesThatDoNotReadAreRefused) {
  std::mt19937 random(3);
  UndoHistory history;
  SaveState at = Start();
  for (int i = 0; i < 20; ++i) history.push_back(at = Next(at, random), cards_);
  const UndoHistory::Stored good = history.Store();
  UndoHistory restored;
  ASSERT_TRUE(restored.Restore(good));

  std::vector<std::pair<const char*, UndoHistory::Stored>> damaged;
  auto with = [&](const char* what, auto change) {
    UndoHistory::Stored s = good;
    change(s);
    damaged.emplace_back(what, s);
  };
  with("older records cut short", [](auto& s) { s.older.pop_back(); });
  with("bytes after the last record", [](auto& s) { s.older.push_back(0); });
  with("newest cut short", [](auto& s) { s.newest.resize(s.newest.size() / 2); });
  with("one snapshot more than recorded", [](auto& s) { s.count += 1; });
  with("one snapshot fewer than recorded", [](auto& s) { s.count -= 1; });
  with("a pile table too short", [](auto& s) { s.piles.resize(1); });
  with("a position table too short", [](auto& s) { s.positions.clear(); });
  with("an unknown counter bit", [](auto& s) { s.newest[0] |= 0x80; });
  with("a missing card", [](auto& s) { s.cards[5] = nullptr; });
  with("a card named twice", [](auto& s) { s.cards[1] = s.cards[0]; });
  with("no snapshots but bytes", [](auto& s) { s.count = 0; });
  for (const auto& [what, stored] : damaged) {
    EXPECT_FALSE(restored.Restore(stored)) << what;
    EXPECT_TRUE(restored.empty()) << what;
  }
  // Random damage never reads past the bytes or crashes; what still reads is for the saved
  // game's checks to judge.
  for (int i = 0; i < 2000; ++i) {
    UndoHistory::Stored s = good;
    auto& bytes = (i % 2) ? s.older : s.newest;
    bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] ^=
        static_cast<uint8_t>(1u << (i % 8));
    if (restored.Restore(s))
      while (!restored.empty()) {
        (void)restored.back();
        restored.pop_back();
      }
  }
}

}  // namespace
