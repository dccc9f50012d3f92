#include "solver/search_state.h"

#include <algorithm>

#include "solver/card_mask.h"

namespace solver::detail {
namespace {

constexpr std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

// Random words for each (height, card) in a pile and each face-down count.
struct ZobristTables {
  std::array<std::array<std::uint64_t, kCards>, kMaxPile> card{};
  std::array<std::uint64_t, kMaxPile> down{};
  constexpr ZobristTables() {
    std::uint64_t seed = 0x5eed0f5011a1e5eull;
    for (auto& row : card)
      for (auto& word : row) word = Mix(seed += 0x9e3779b97f4a7c15ull);
    for (auto& word : down) word = Mix(seed += 0x9e3779b97f4a7c15ull);
  }
};
constexpr ZobristTables kZobrist;

std::uint64_t KeyOf(std::uint64_t tableau, std::uint64_t talon) {
  const std::uint64_t key = tableau ^ talon;
  return key == 0 ? 1 : key;
}

constexpr int PartnerSuit(int suit) {
  return 3 - suit;
}  // the other suit of the same colour

// What move generation asks of a card again and again, looked up rather than worked out.
struct CardRelations {
  std::array<CardId, kCards> twin{};  // the other card of the same colour and rank
  // The two cards c may lie on in the tableau, the lower suit first (none for a king).
  std::array<std::array<CardId, 2>, kCards> parents{};
  // [rank][red]: the two cards that may lie on a card of that rank and colour.
  std::array<std::array<std::uint64_t, 2>, kRanks + 1> children{};
  constexpr CardRelations() {
    for (int c = 0; c < kCards; ++c) {
      const auto card = static_cast<CardId>(c);
      twin[c] = MakeCard(PartnerSuit(SuitOf(card)), RankOf(card));
      if (RankOf(card) < kRanks)
        parents[c] = {MakeCard(IsRed(card) ? 0 : 1, RankOf(card) + 1),
                      MakeCard(IsRed(card) ? 3 : 2, RankOf(card) + 1)};
      else
        parents[c] = {kNoCard, kNoCard};
    }
    for (int rank = 2; rank <= kRanks; ++rank)
      for (int red = 0; red < 2; ++red)
        children[rank][red] =
            Bit(MakeCard(red ? 0 : 1, rank - 1)) | Bit(MakeCard(red ? 3 : 2, rank - 1));
  }
};
constexpr CardRelations kRelations;

int OppositeMin(const std::array<std::uint8_t, kSuits>& found, CardId c) {
  return IsRed(c) ? std::min(found[0], found[3]) : std::min(found[1], found[2]);
}

// Ordering weights: uncovering a face-down card first, then foundation plays, waste plays,
// and the moves that only shuffle face-up cards last.
constexpr int kScoreUncover = 100;
constexpr int kScoreTalonHome = 70;
constexpr int kScoreHome = 60;
constexpr int kScoreTalonToTableau = 50;
constexpr int kScoreEmptyPile = 40;
constexpr int kScoreSplit = 10;
constexpr int kScoreBringBack = 5;
constexpr int kRecyclePenalty = 4;

}  // namespace

void SearchState::Load(const Layout& layout, const Rules& rules) {
  *this = SearchState{};
  draw_ = rules.draw == 3 ? 3 : 1;
  recycles_ = rules.recycles < 0 ? kUnlimitedRecycles : rules.recycles;
  for (int s = 0; s < kSuits; ++s) {
    found_[s] = static_cast<std::uint8_t>(layout.foundation[s]);
    home_ += found_[s];
  }
  for (int k = 0; k < kTableaus; ++k) {
    for (CardId c : layout.tableau[k]) Push(k, c);
    down_[k] = static_cast<std::uint8_t>(layout.faceDown[k]);
    pileHash_[k] ^= kZobrist.down[down_[k]];
    hidden_ += down_[k];
    Remix(k);
  }
  talonSlot_.fill(0);
  for (CardId c : layout.waste) talon_[talonLen_++] = c;
  for (CardId c : layout.stock) talon_[talonLen_++] = c;
  for (int i = 0; i < talonLen_; ++i) talonSlot_[talon_[i]] = static_cast<std::uint8_t>(i);
  talonMask_ = talonLen_ == 32 ? ~0u : (1u << talonLen_) - 1;
  waste_ = static_cast<int>(layout.waste.size());
}

void SearchState::Push(int pile, CardId c) {
  pileHash_[pile] ^= kZobrist.card[len_[pile]][c];
  pile_[pile][len_[pile]++] = c;
}

CardId SearchState::Pop(int pile) {
  const CardId c = pile_[pile][--len_[pile]];
  pileHash_[pile] ^= kZobrist.card[len_[pile]][c];
  return c;
}

void SearchState::Remix(int pile) {
  const std::uint64_t mixed = Mix(pileHash_[pile]);
  tableauSum_ += mixed - pileMix_[pile];
  pileMix_[pile] = mixed;
}

void SearchState::SetDown(int pile, int down) {
  pileHash_[pile] ^= kZobrist.down[down_[pile]] ^ kZobrist.down[down];
  hidden_ += down - down_[pile];
  down_[pile] = static_cast<std::uint8_t>(down);
}

std::uint64_t SearchState::TalonKey(std::uint32_t talonMask, int recycles) {
  const std::uint64_t talon = talonMask | (static_cast<std::uint64_t>(recycles + 1) << 29);
  return Mix(talon + 0x2545f4914f6cdd1dull);
}

std::uint64_t SearchState::Key() const {
  return KeyOf(tableauSum_, TalonKey(talonMask_, recycles_));
}

// Apply's changes to the piles' hashes and the talon, on copies.
std::uint64_t SearchState::KeyAfter(const Move& m) const {
  std::uint64_t tableau = tableauSum_;
  auto change = [&](int pile, std::uint64_t hash) { tableau += Mix(hash) - pileMix_[pile]; };
  // The hash of `pile` left with `len` cards, the top one turned up if it was face down.
  auto left = [&](int pile, std::uint64_t hash, int len) {
    const int down = down_[pile];
    return len > 0 && len == down ? hash ^ kZobrist.down[down] ^ kZobrist.down[down - 1] : hash;
  };
  auto laid = [&](int pile, CardId c) { return pileHash_[pile] ^ kZobrist.card[len_[pile]][c]; };
  std::uint32_t talonMask = talonMask_;
  int recycles = recycles_;
  auto takeFromTalon = [&] {
    const CardId c = talon_[m.from - 1];
    talonMask &= ~(1u << talonSlot_[c]);
    if (m.recycle && recycles > 0) --recycles;
    return c;
  };
  switch (m.kind) {
    case MoveKind::TableauToFoundation: {
      const int len = len_[m.from] - 1;
      change(m.from, left(m.from, pileHash_[m.from] ^ kZobrist.card[len][pile_[m.from][len]], len));
      break;
    }
    case MoveKind::TableauToTableau: {
      const int start = len_[m.from] - m.count;
      std::uint64_t from = pileHash_[m.from];
      std::uint64_t to = pileHash_[m.to];
      for (int i = start; i < len_[m.from]; ++i) {
        const CardId c = pile_[m.from][i];
        from ^= kZobrist.card[i][c];
        to ^= kZobrist.card[len_[m.to] + i - start][c];
      }
      change(m.from, left(m.from, from, start));
      change(m.to, to);
      break;
    }
    case MoveKind::TalonToFoundation:
      takeFromTalon();
      break;
    case MoveKind::TalonToTableau:
      change(m.to, laid(m.to, takeFromTalon()));
      break;
    case MoveKind::FoundationToTableau:
      change(m.to, laid(m.to, MakeCard(m.from, found_[m.from])));
      break;
  }
  return KeyOf(tableau, TalonKey(talonMask, recycles));
}

// Taps turn the stock over `draw` cards at a time, so from a boundary they reach the later
// ones of its lane (its place modulo the draw) and the end of the stock; with no end to
// recycling, also the start again and every boundary that a pass from the start stops at.
// So with unlimited recycles a boundary at the start, on a multiple of three or at the end is
// reached from every other (in draw one, every boundary is).
WastePlace SearchState::Place() const {
  const bool unlimited = recycles_ == kUnlimitedRecycles;
  if (waste_ == talonLen_ || (unlimited && (draw_ == 1 || waste_ % 3 == 0)))
    return WastePlace{0, 0, true};
  return WastePlace{static_cast<std::uint8_t>(waste_ % draw_), static_cast<std::uint8_t>(waste_),
                    false};
}

std::uint64_t SearchState::CardsKey() const {
  return tableauSum_ ^ Mix(talonMask_ + 0x7f4a7c159e3779b9ull);
}

bool SearchState::OnlyFinishingLeft() const {
  return hidden_ == 0 && (talonLen_ == 0 || (draw_ == 1 && recycles_ == kUnlimitedRecycles));
}

// Calls f(p, recycle) once for each waste size p at which talon[p - 1] can be played:
// first the boundaries of the current pass, then those after one recycle.
template <typename F>
void SearchState::ForEachTalonPlay(F&& f) const {
  const int n = talonLen_;
  const int w = waste_;
  if (n == 0) return;
  std::uint32_t seen = 0;
  auto offer = [&](int p, bool recycle) {
    if (p == 0 || (seen >> p & 1u)) return;
    seen |= 1u << p;
    f(p, recycle);
  };
  offer(w, false);
  for (int q = w + draw_;; q += draw_) {
    offer(std::min(q, n), false);
    if (q >= n) break;
  }
  if (recycles_ == 0) return;
  for (int q = draw_;; q += draw_) {
    offer(std::min(q, n), true);
    if (q >= n) break;
  }
}

void SearchState::Apply(Move& m) {
  m.flipped = false;
  auto leave = [&](int pile) {
    if (len_[pile] > 0 && len_[pile] == down_[pile]) {
      SetDown(pile, down_[pile] - 1);
      m.flipped = true;
    }
  };
  auto takeFromTalon = [&]() {
    const int index = m.from - 1;
    m.card = talon_[index];
    m.prevWaste = static_cast<std::uint8_t>(waste_);
    std::copy(talon_.begin() + index + 1, talon_.begin() + talonLen_, talon_.begin() + index);
    --talonLen_;
    talonMask_ &= ~(1u << talonSlot_[m.card]);
    waste_ = index;
    if (m.recycle && recycles_ > 0) --recycles_;
  };
  switch (m.kind) {
    case MoveKind::TableauToFoundation:
      m.card = Pop(m.from);
      ++found_[SuitOf(m.card)];
      ++home_;
      leave(m.from);
      Remix(m.from);
      break;
    case MoveKind::TableauToTableau: {
      const int start = len_[m.from] - m.count;
      m.card = pile_[m.from][start];
      for (int i = start; i < len_[m.from]; ++i) Push(m.to, pile_[m.from][i]);
      for (int i = 0; i < m.count; ++i) Pop(m.from);
      leave(m.from);
      Remix(m.from);
      Remix(m.to);
      break;
    }
    case MoveKind::TalonToFoundation:
      takeFromTalon();
      ++found_[SuitOf(m.card)];
      ++home_;
      break;
    case MoveKind::TalonToTableau:
      takeFromTalon();
      Push(m.to, m.card);
      Remix(m.to);
      break;
    case MoveKind::FoundationToTableau:
      m.card = MakeCard(m.from, found_[m.from]);
      --found_[m.from];
      --home_;
      Push(m.to, m.card);
      Remix(m.to);
      break;
  }
}

void SearchState::Undo(const Move& m) {
  auto restore = [&](int pile) {
    if (m.flipped) SetDown(pile, down_[pile] + 1);
  };
  auto putBackInTalon = [&]() {
    const int index = m.from - 1;
    std::copy_backward(talon_.begin() + index, talon_.begin() + talonLen_,
                       talon_.begin() + talonLen_ + 1);
    talon_[index] = m.card;
    ++talonLen_;
    talonMask_ |= 1u << talonSlot_[m.card];
    waste_ = m.prevWaste;
    if (m.recycle && recycles_ != kUnlimitedRecycles) ++recycles_;
  };
  switch (m.kind) {
    case MoveKind::TableauToFoundation:
      restore(m.from);
      --found_[SuitOf(m.card)];
      --home_;
      Push(m.from, m.card);
      Remix(m.from);
      break;
    case MoveKind::TableauToTableau: {
      restore(m.from);
      const int start = len_[m.to] - m.count;
      for (int i = start; i < len_[m.to]; ++i) Push(m.from, pile_[m.to][i]);
      for (int i = 0; i < m.count; ++i) Pop(m.to);
      Remix(m.from);
      Remix(m.to);
      break;
    }
    case MoveKind::TalonToFoundation:
      --found_[SuitOf(m.card)];
      --home_;
      putBackInTalon();
      break;
    case MoveKind::TalonToTableau:
      Pop(m.to);
      Remix(m.to);
      putBackInTalon();
      break;
    case MoveKind::FoundationToTableau:
      Pop(m.to);
      Remix(m.to);
      ++found_[m.from];
      ++home_;
      break;
  }
}

// Playing c home can never cost a win: every card that could ever be laid on it (or on a
// card laid on it) is already home. Cards of rank 2 or lower qualify at once, since an ace
// can always go home instead of onto a two.
bool SearchState::SafeHome(CardId c) const {
  const int rank = RankOf(c);
  if (found_[SuitOf(c)] != rank - 1) return false;
  if (rank <= 2) return true;
  return OppositeMin(found_, c) >= rank - 1 && found_[PartnerSuit(SuitOf(c))] >= rank - 2;
}

// The top foundation card c is worth bringing back only when some card not yet home could
// end up on it: exactly when c would not be safe to play home.
bool SearchState::WorthBringingBack(CardId c) const {
  const int rank = RankOf(c);
  return OppositeMin(found_, c) < rank - 1 || found_[PartnerSuit(SuitOf(c))] < rank - 2;
}

bool SearchState::FindSafeMove(Move& out) const {
  for (int k = 0; k < kTableaus; ++k) {
    if (len_[k] == 0 || !SafeHome(pile_[k][len_[k] - 1])) continue;
    out = Move{};
    out.kind = MoveKind::TableauToFoundation;
    out.from = static_cast<std::uint8_t>(k);
    return true;
  }
  // In draw three the waste card stays: taking it out shifts the groups of three that later
  // passes turn over, which can bury a card a win needs.
  if (draw_ == 1 && waste_ > 0 && SafeHome(talon_[waste_ - 1])) {
    out = Move{};
    out.kind = MoveKind::TalonToFoundation;
    out.from = static_cast<std::uint8_t>(waste_);
    return true;
  }
  return false;
}

bool SearchState::FindHomeMove(Move& out) const {
  for (int k = 0; k < kTableaus; ++k) {
    if (len_[k] == 0) continue;
    const CardId c = pile_[k][len_[k] - 1];
    if (found_[SuitOf(c)] != RankOf(c) - 1) continue;
    out = Move{};
    out.kind = MoveKind::TableauToFoundation;
    out.from = static_cast<std::uint8_t>(k);
    return true;
  }
  bool found = false;
  ForEachTalonPlay([&](int p, bool recycle) {
    const CardId c = talon_[p - 1];
    if (found || found_[SuitOf(c)] != RankOf(c) - 1) return;
    out = Move{};
    out.kind = MoveKind::TalonToFoundation;
    out.from = static_cast<std::uint8_t>(p);
    out.recycle = recycle;
    found = true;
  });
  return found;
}

void SearchState::GenerateMoves(std::vector<Move>& out, MoveSet set) const {
  const bool prune = set != MoveSet::All;
  const bool direct = set == MoveSet::Direct;
  auto add = [&](MoveKind kind, int from, int to, int count, bool recycle, int score) {
    Move m;
    m.kind = kind;
    m.from = static_cast<std::uint8_t>(from);
    m.to = static_cast<std::uint8_t>(to);
    m.count = static_cast<std::uint8_t>(count);
    m.recycle = recycle;
    m.score = static_cast<std::int16_t>(score);
    out.push_back(m);
  };
  // The cards that can go home now, one a suit.
  std::uint64_t homeNext = 0;
  for (int s = 0; s < kSuits; ++s)
    if (found_[s] < kRanks) homeNext |= Bit(MakeCard(s, found_[s] + 1));

  // One pass over the tableau: the pile each top card crowns, the first empty pile, and
  // which cards are face up.
  int firstEmpty = -1;
  std::array<std::int8_t, kCards> topPile;
  topPile.fill(-1);
  std::uint64_t faceUp = 0;
  std::uint64_t bareBottoms = 0;  // face-up cards at the bottom of their pile
  for (int k = 0; k < kTableaus; ++k) {
    if (len_[k] == 0) {
      if (firstEmpty < 0) firstEmpty = k;
      continue;
    }
    topPile[pile_[k][len_[k] - 1]] = static_cast<std::int8_t>(k);
    for (int i = down_[k]; i < len_[k]; ++i) faceUp |= Bit(pile_[k][i]);
    if (down_[k] == 0) bareBottoms |= Bit(pile_[k][0]);
  }
  std::uint64_t movable = faceUp;
  // The waste sizes at which a talon card can be played, found once.
  std::array<std::uint8_t, kTalonCards + 1> playAt;
  std::uint32_t playRecycles = 0;
  int plays = 0;
  ForEachTalonPlay([&](int p, bool recycle) {
    if (recycle) playRecycles |= 1u << plays;
    playAt[plays++] = static_cast<std::uint8_t>(p);
    movable |= Bit(talon_[p - 1]);
  });
  for (int s = 0; s < kSuits; ++s)
    if (found_[s] > 0 && WorthBringingBack(MakeCard(s, found_[s])))
      movable |= Bit(MakeCard(s, found_[s]));

  // Where card c could go in the tableau, other than pile `except`, in the order of the
  // piles: on one of its two parents at the top of a pile, or, a king, to an empty pile.
  // All empty piles are alike, so only the first is offered.
  auto forEachTableauTarget = [&](CardId c, int except, auto&& f) {
    if (RankOf(c) < kRanks) {
      int a = topPile[kRelations.parents[c][0]];
      int b = topPile[kRelations.parents[c][1]];
      if (a == except) a = -1;
      if (b == except) b = -1;
      if (a > b) std::swap(a, b);
      if (a >= 0) f(a);
      if (b >= 0) f(b);
    } else if (firstEmpty >= 0 && firstEmpty != except) {
      f(firstEmpty);
    }
  };

  // Many moves only prepare a later one and may wait for it, since nothing they leave
  // behind can be spoilt meanwhile: laying a card down to take another, splitting a run,
  // emptying a pile. They are offered only when the card they prepare for can move now.
  auto canMove = [&](CardId c) { return (movable & Bit(c)) != 0; };
  // With one card turned at a time and no end to recycling, every stock card can be had at
  // any moment: it never needs a place on the tableau except to take a card from elsewhere.
  const bool talonAlwaysReachable = draw_ == 1 && recycles_ == kUnlimitedRecycles;
  std::uint64_t alwaysThere = 0;
  if (talonAlwaysReachable)
    for (int i = 0; i < talonLen_; ++i) alwaysThere |= Bit(talon_[i]);
  auto baseGoesHome = [&](CardId b) { return (homeNext & Bit(b)) != 0; };
  auto isAlwaysThere = [&](CardId c) { return (alwaysThere & Bit(c)) != 0; };

  // Whether moving card x off its place could gain something: uncover a hidden card, empty
  // a pile for a king that wants one, or bare a card that can go home or that x's twin
  // wants. Cards that are always there gain nothing by moving. The face-up bottom cards of
  // piles gain only by emptying their pile, which only a king that wants one counts.
  // The foundation tops, and the stock cards turned three at a time:
  std::uint64_t gainsAlways = movable & ~alwaysThere & ~faceUp;
  std::uint64_t gainsByEmptying = 0;
  for (int k = 0; k < kTableaus; ++k) {
    const int down = down_[k];
    if (down >= len_[k]) continue;
    (down > 0 ? gainsAlways : gainsByEmptying) |= Bit(pile_[k][down]);
    for (int i = down + 1; i < len_[k]; ++i) {
      const CardId x = pile_[k][i];
      if (baseGoesHome(pile_[k][i - 1]) || canMove(kRelations.twin[x])) gainsAlways |= Bit(x);
    }
  }
  bool kingWantsPile = false;
  std::uint64_t gains = 0;
  // wanted[rank][red]: a card whose move gains could end up on a card of that rank and
  // colour, laid on it directly or on a chain of always-there cards laid on it first.
  std::array<std::array<bool, 2>, kRanks + 1> wanted{};
  const std::uint64_t movableAlwaysThere = movable & alwaysThere;
  auto judge = [&] {
    gains = gainsAlways | (kingWantsPile ? gainsByEmptying : 0);
    for (int rank = 2; rank <= kRanks; ++rank)
      for (int red = 0; red < 2; ++red) {
        const std::uint64_t children = kRelations.children[rank][red];
        wanted[rank][red] = (gains & children) != 0 ||
                            ((movableAlwaysThere & children) != 0 && wanted[rank - 1][red ? 0 : 1]);
      }
  };
  auto wantedAsBase = [&](CardId c) { return wanted[RankOf(c)][IsRed(c) ? 1 : 0]; };
  // First with every movable king counted as wanting a pile, then with only those that do.
  kingWantsPile = true;
  judge();
  bool strict = false;
  for (int suit = 0; suit < kSuits; ++suit) {
    const CardId king = MakeCard(suit, kRanks);
    if (isAlwaysThere(king))
      strict |= wantedAsBase(king);
    else
      strict |= canMove(king) && (bareBottoms & Bit(king)) == 0;
  }
  if (!strict) {
    kingWantsPile = false;
    judge();
  }
  // The twin of card c (same colour and rank) wants the card c lies on: the twin would gain
  // by moving there, or, always there, it would take a chain that gains. A face-up twin in
  // the tableau cannot lie on c's base or on its twin (the split's bare target), so it
  // starts a run.
  auto twinWants = [&](CardId c) {
    const CardId twin = kRelations.twin[c];
    if (!canMove(twin)) return false;
    if (isAlwaysThere(twin)) return wantedAsBase(twin);
    return (gains & Bit(twin)) != 0;
  };

  for (int k = 0; k < kTableaus; ++k) {
    const int len = len_[k];
    if (len == 0) continue;
    const int down = down_[k];
    const CardId top = pile_[k][len - 1];
    if (homeNext & Bit(top)) {
      const bool uncovers = len - 1 == down && down > 0;
      add(MoveKind::TableauToFoundation, k, 0, 1, false,
          uncovers ? kScoreUncover + down : kScoreHome);
    }
    for (int start = down; start < len; ++start) {
      const CardId c = pile_[k][start];
      const bool wholeRun = start == down;
      // Splitting a run off a face-up card b only helps if b is wanted bare: to go home, or
      // to take the twin of the run's bottom card.
      if (prune && !wholeRun && (direct || (!baseGoesHome(pile_[k][start - 1]) && !twinWants(c))))
        continue;
      // Emptying a pile only helps a king that wants one.
      if (prune && wholeRun && down == 0 && !kingWantsPile) continue;
      forEachTableauTarget(c, k, [&](int j) {
        // A whole pile moved to an empty place changes nothing.
        if (wholeRun && down == 0 && len_[j] == 0) return;
        int score = kScoreSplit;
        if (wholeRun) score = down > 0 ? kScoreUncover - 10 + down : kScoreEmptyPile;
        add(MoveKind::TableauToTableau, k, j, len - start, false, score);
      });
    }
  }

  for (int i = 0; i < plays; ++i) {
    const int p = playAt[i];
    const bool recycle = (playRecycles >> i & 1u) != 0;
    const CardId c = talon_[p - 1];
    const int cost = (recycle ? kRecyclePenalty : 0) + (p == waste_ ? 0 : 1);
    if (homeNext & Bit(c))
      add(MoveKind::TalonToFoundation, p, 0, 1, recycle, kScoreTalonHome - cost);
    if (prune && talonAlwaysReachable && !wantedAsBase(c)) continue;
    forEachTableauTarget(c, -1, [&](int j) {
      add(MoveKind::TalonToTableau, p, j, 1, recycle, kScoreTalonToTableau - cost);
    });
  }

  for (int s = 0; s < kSuits; ++s) {
    if (found_[s] == 0) continue;
    const CardId c = MakeCard(s, found_[s]);
    // Back on the tableau, c must take one of the two cards that fit on it: one that could
    // move now, or one still on a foundation, which may come off only once c is down.
    if (!WorthBringingBack(c)) continue;
    const int black = IsRed(c) ? 0 : 1;
    bool taker = false;
    for (CardId x : {MakeCard(black, RankOf(c) - 1), MakeCard(3 - black, RankOf(c) - 1)})
      taker |= canMove(x) || found_[SuitOf(x)] >= RankOf(x);
    if (direct || (prune && !taker)) continue;
    forEachTableauTarget(
        c, -1, [&](int j) { add(MoveKind::FoundationToTableau, s, j, 1, false, kScoreBringBack); });
  }

  // Few moves: an insertion sort, stable, best first.
  for (std::size_t i = 1; i < out.size(); ++i) {
    const Move m = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1].score < m.score; --j) out[j] = out[j - 1];
    out[j] = m;
  }
}

}  // namespace solver::detail
