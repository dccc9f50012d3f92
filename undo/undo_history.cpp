/*
 * Keeps the undo snapshots as one whole board plus a chain of backward differences. push_back
 * turns a snapshot into table indices with Encode, has Diff append to older_ what leads from the
 * new board back to the previous one, then makes the new board newest_. pop_back runs the last
 * record through Apply to rebuild the previous board in place, and back decodes newest_ into a
 * SaveState. The records hold only indices, so they can be read only against the tables they were
 * written with, and each only on the board that directly followed it.
 */
#include "undo/undo_history.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "interaction/parametres.h"

namespace {

// Record layout (all numbers as LEB128 varints, signed ones zigzagged):
//   counter mask (1 score, 2 vegasScore, 4 moves, 8 stockState flips, 16 stockLimit),
//   then the differences of the counters named;
//   item count, then items. An item starts with (card << 1 | kind):
//     kind 0: field mask (1 pile, 2 order, 4 facing flips, 8 position, 16 card above,
//             32 the entry comes or goes), then pile + 1 (0: none), order, position,
//             card above + 1 (0: none) as named;
//     kind 1: a run: count, pile, difference; every card of [card, card + count) lying in
//             that pile moves by the difference in its pile's order.
enum CounterBit : uint8_t { kScore = 1, kVegas = 2, kMoves = 4, kStockState = 8, kStockLimit = 16 };
enum FieldBit : uint8_t {
  kPile = 1,
  kOrder = 2,
  kFacing = 4,
  kPosition = 8,
  kAbove = 16,
  kPresence = 32
};

// Low seven bits go first, and the high bit says that more follow. 300 is written as 0xAC 0x02,
// and any value below 128 takes one byte.
void PutUnsigned(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Zigzag keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The right shift
// yields all ones for a negative v, which flips the doubled bits.
void PutSigned(std::vector<uint8_t>& out, int64_t v) {
  PutUnsigned(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

// Fails when the bytes end inside a number or when ten bytes pass without a closing one. The
// position has moved on even then, so a caller must give up the whole record.
bool GetUnsigned(const uint8_t*& at, const uint8_t* end, uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 64 && at < end; shift += 7) {
    const uint8_t byte = *at++;
    v |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

bool GetSigned(const uint8_t*& at, const uint8_t* end, int64_t& v) {
  uint64_t u = 0;
  if (!GetUnsigned(at, end, u)) return false;
  // Undoes the zigzag: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
  v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
  return true;
}

// A value read back must fit the int it came from.
bool GetInt(const uint8_t*& at, const uint8_t* end, int64_t base, int& out) {
  // The number read is a difference from base: a counter passes its present value, while an order,
  // stored whole, passes 0.
  int64_t d = 0;
  if (!GetSigned(at, end, d)) return false;
  const int64_t v = base + d;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Adds in 64 bits so that the range test sees the true sum; order keeps its old value on failure.
bool GetShifted(int& order, int64_t d) {
  const int64_t v = int64_t{order} + d;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  order = static_cast<int>(v);
  return true;
}

// An index read back (stored + 1, 0 for none) must name an entry of its table.
bool GetIndex(const uint8_t*& at, const uint8_t* end, size_t tableSize, int& out) {
  uint64_t v = 0;
  // Equality with tableSize is allowed because of the + 1. With 52 cards, 0 gives -1, 52 gives 51,
  // and 53 is refused.
  if (!GetUnsigned(at, end, v) || v > tableSize) return false;
  out = static_cast<int>(v) - 1;
  return true;
}

}  // namespace

namespace {

// Empty and with its memory given back (clear() keeps a container's buckets and capacity).
template <class T>
void Release(T& container) {
  T().swap(container);
}

}  // namespace

// Indices already held in newest_ or older_ lose their meaning here, so this may run only when no
// snapshot is left.
void UndoHistory::ResetTables() {
  Release(cards_);
  Release(cardIndex_);
  Release(piles_);
  Release(pileKeys_);
  Release(positions_);
  Release(positionIndex_);
}

// The next free number is offered and taken only if the card is new, so cards_ and cardIndex_ stay
// exact inverses of each other.
int UndoHistory::CardIndex(Card* card) {
  auto [it, added] = cardIndex_.try_emplace(card, static_cast<int>(cards_.size()));
  if (added) cards_.push_back(card);
  return it->second;
}

// pileKeys_ and piles_ grow together, so one index serves both; the first is for searching, the
// second for decoding.
int UndoHistory::PileIndex(host::Node* pile) {
  if (!pile) return -1;
  auto it = std::find(pileKeys_.begin(), pileKeys_.end(), pile);
  if (it != pileKeys_.end()) return static_cast<int>(it - pileKeys_.begin());
  pileKeys_.push_back(pile);
  piles_.emplace_back(pile);
  return static_cast<int>(pileKeys_.size()) - 1;
}

// Positions are kept bit for bit: a restored card rests exactly where it rested.
uint32_t UndoHistory::PositionIndex(host::Vec3 pos) {
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  std::vector<uint32_t>& same = positionIndex_[uint64_t{bits(pos.x)} << 32 | bits(pos.y)];
  // Comparing bits rather than floats keeps 0.0 and -0.0 apart and lets a NaN match itself.
  for (uint32_t i : same)
    if (bits(positions_[i].z) == bits(pos.z)) return i;
  same.push_back(static_cast<uint32_t>(positions_.size()));
  positions_.push_back(pos);
  return same.back();
}

UndoHistory::Full UndoHistory::Blank() const {
  Full full;
  full.entries.resize(cards_.size());
  return full;
}

// The map is walked in no fixed order, so each entry is placed by card number. Cards, piles and
// positions not met before are added to the tables on the way.
UndoHistory::Full UndoHistory::Encode(const SaveState& snapshot) {
  Full full;
  full.counters = {snapshot.score, snapshot.vegasScore, snapshot.moves, snapshot.stockState,
                   snapshot.stockLimit};
  for (const auto& [card, info] : snapshot.cardsInfo) {
    const size_t c = static_cast<size_t>(CardIndex(card));
    Entry entry;
    entry.present = true;
    entry.pile = PileIndex(info.GetParent());
    entry.order = info.childOrder;
    entry.reversed = info.reversed;
    entry.pos = PositionIndex(info.pos);
    entry.above = info.cardAbove ? CardIndex(info.cardAbove) : -1;
    if (full.entries.size() <= c) full.entries.resize(c + 1);
    full.entries[c] = entry;
  }
  // A card met only as a cardAbove may have been numbered after the last resize. It gets a slot
  // too, left as not present.
  full.entries.resize(cards_.size());
  return full;
}

SaveState UndoHistory::Decode(const Full& full) const {
  SaveState state;
  state.score = full.counters.score;
  state.vegasScore = full.counters.vegasScore;
  state.moves = full.counters.moves;
  state.stockState = full.counters.stockState;
  state.stockLimit = full.counters.stockLimit;
  for (size_t c = 0; c < full.entries.size(); ++c) {
    const Entry& e = full.entries[c];
    // The card has a number, but this snapshot had no entry for it.
    if (!e.present) continue;
    Parametres record;
    if (e.pile >= 0) record.lastParent = piles_[static_cast<size_t>(e.pile)];
    record.lastPosition = positions_[e.pos];
    record.lastChildOrder = e.order;
    record.isReverse = e.reversed;
    record.lastCardAbove = e.above >= 0 ? cards_[static_cast<size_t>(e.above)] : nullptr;
    state.cardsInfo.emplace(cards_[c], CardInfo(record, cards_[c]));
  }
  return state;
}

namespace {

// Both entries must be present, because Apply passes over absent cards when it shifts a run.
bool OnlyOrderDiffers(const auto& a, const auto& b) {
  return a.present && b.present && a.pile == b.pile && a.reversed == b.reversed && a.pos == b.pos &&
         a.above == b.above && a.order != b.order;
}

}  // namespace

void UndoHistory::Diff(const Full& from, const Full& to, std::vector<uint8_t>& out) {
  const Counters& a = from.counters;
  const Counters& b = to.counters;
  uint8_t mask = 0;
  if (a.score != b.score) mask |= kScore;
  if (a.vegasScore != b.vegasScore) mask |= kVegas;
  if (a.moves != b.moves) mask |= kMoves;
  if (a.stockState != b.stockState) mask |= kStockState;
  if (a.stockLimit != b.stockLimit) mask |= kStockLimit;
  out.push_back(mask);
  auto counter = [&out, mask](uint8_t bit, int x, int y) {
    // The difference is older minus newer. With a score of 10 before the move and 15 after, -5 is
    // stored, and Apply gets 10 from 15. stockState needs no number, since its mask bit alone
    // means a flip.
    if (mask & bit) PutSigned(out, int64_t{x} - int64_t{y});
  };
  counter(kScore, a.score, b.score);
  counter(kVegas, a.vegasScore, b.vegasScore);
  counter(kMoves, a.moves, b.moves);
  counter(kStockLimit, a.stockLimit, b.stockLimit);

  const size_t n = std::max(from.entries.size(), to.entries.size());
  // A card numbered after the older snapshot was taken lies beyond its entries and counts as a
  // default, absent entry.
  auto at = [](const Full& f, size_t c) { return c < f.entries.size() ? f.entries[c] : Entry{}; };
  // The items wait in their own buffer because their count has to precede them.
  std::vector<uint8_t> items;
  size_t count = 0;
  for (size_t c = 0; c < n;) {
    const Entry x = at(from, c);
    const Entry y = at(to, c);
    if (x == y) {
      ++c;
      continue;
    }
    ++count;
    if (OnlyOrderDiffers(x, y)) {
      // A run goes on over cards of other piles that did not change, and ends at the first
      // card of this pile that did not move by the same amount.
      const int64_t d = int64_t{x.order} - int64_t{y.order};
      size_t last = c;
      size_t moved = 1;
      for (size_t k = c + 1; k < n; ++k) {
        const Entry xk = at(from, k);
        const Entry yk = at(to, k);
        // The pile is taken from the newer board, since that is the one Apply tests when it picks
        // the cards to shift.
        if (yk.present && yk.pile == y.pile) {
          if (!OnlyOrderDiffers(xk, yk) || int64_t{xk.order} - int64_t{yk.order} != d) break;
          last = k;
          ++moved;
        } else if (!(xk == yk)) {
          // A changed card of another pile needs an item of its own, and a run reaching past it
          // would leave it unwritten.
          break;
        }
      }
      if (moved >= 2) {
        PutUnsigned(items, (uint64_t{c} << 1) | 1);
        // The span also covers the unchanged cards in between. Cards 4 to 9 with one of another
        // pile among them give a span of 6 though only 5 moved.
        PutUnsigned(items, last - c + 1);
        PutUnsigned(items, static_cast<uint64_t>(y.pile + 1));
        PutSigned(items, d);
        c = last + 1;
        continue;
      }
    }
    uint8_t fields = 0;
    // If the older snapshot lacks the card, its other fields are still written back to their
    // defaults. The rebuilt entry must equal the old one exactly, because the next older record
    // flips and shifts from it.
    if (x.present != y.present) fields |= kPresence;
    if (x.pile != y.pile) fields |= kPile;
    if (x.order != y.order) fields |= kOrder;
    if (x.reversed != y.reversed) fields |= kFacing;
    if (x.pos != y.pos) fields |= kPosition;
    if (x.above != y.above) fields |= kAbove;
    PutUnsigned(items, uint64_t{c} << 1);
    items.push_back(fields);
    if (fields & kPile) PutUnsigned(items, static_cast<uint64_t>(x.pile + 1));
    if (fields & kOrder) PutSigned(items, x.order);
    if (fields & kPosition) PutUnsigned(items, x.pos);
    if (fields & kAbove) PutUnsigned(items, static_cast<uint64_t>(x.above + 1));
    ++c;
  }
  PutUnsigned(out, count);
  out.insert(out.end(), items.begin(), items.end());
}

// Reads one record, changes full in place and leaves the position just after the record. On
// failure full may be partly changed.
bool UndoHistory::Apply(const uint8_t*& at, const uint8_t* end, Full& full) const {
  if (at >= end) return false;
  const uint8_t mask = *at++;
  if (mask & ~(kScore | kVegas | kMoves | kStockState | kStockLimit)) return false;
  Counters& k = full.counters;
  auto counter = [&](uint8_t bit, int& value) {
    return !(mask & bit) || GetInt(at, end, value, value);
  };
  if (!counter(kScore, k.score) || !counter(kVegas, k.vegasScore) || !counter(kMoves, k.moves) ||
      !counter(kStockLimit, k.stockLimit))
    return false;
  if (mask & kStockState) k.stockState = !k.stockState;

  uint64_t count = 0;
  if (!GetUnsigned(at, end, count)) return false;
  const size_t n = full.entries.size();
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t header = 0;
    if (!GetUnsigned(at, end, header) || (header >> 1) >= n) return false;
    const size_t c = static_cast<size_t>(header >> 1);
    if (header & 1) {
      uint64_t span = 0;
      int pile = -1;
      int64_t d = 0;
      // c is below n here, so n - c cannot wrap, and the test keeps c + span within the entries.
      if (!GetUnsigned(at, end, span) || span == 0 || span > n - c ||
          !GetIndex(at, end, piles_.size(), pile) || !GetSigned(at, end, d))
        return false;
      for (size_t j = c; j < c + span; ++j) {
        Entry& e = full.entries[j];
        if (e.present && e.pile == pile && !GetShifted(e.order, d)) return false;
      }
      continue;
    }
    if (at >= end) return false;
    const uint8_t fields = *at++;
    if (fields & ~(kPresence | kPile | kOrder | kFacing | kPosition | kAbove)) return false;
    Entry& e = full.entries[c];
    if (fields & kPresence) e.present = !e.present;
    // The fields must be read in the order Diff writes them: pile, order, position, card above.
    // Presence and facing carry no bytes.
    if ((fields & kPile) && !GetIndex(at, end, piles_.size(), e.pile)) return false;
    if ((fields & kOrder) && !GetInt(at, end, 0, e.order)) return false;
    if (fields & kFacing) e.reversed = !e.reversed;
    if (fields & kPosition) {
      uint64_t pos = 0;
      if (!GetUnsigned(at, end, pos) || pos >= positions_.size()) return false;
      e.pos = static_cast<uint32_t>(pos);
    }
    if ((fields & kAbove) && !GetIndex(at, end, cards_.size(), e.above)) return false;
  }
  return true;
}

void UndoHistory::push_back(const SaveState& snapshot, const std::vector<Card*>& cardOrder) {
  if (size_ == 0) {
    ResetTables();
    for (Card* card : cardOrder)
      if (card) CardIndex(card);
  }
  Full full = Encode(snapshot);
  if (size_ > 0) {
    // The start of the record must be noted before Diff makes older_ longer.
    offsets_.push_back(static_cast<uint32_t>(older_.size()));
    Diff(newest_, full, older_);
  }
  newest_ = std::move(full);
  ++size_;
}

SaveState UndoHistory::back() const {
  return Decode(newest_);
}

void UndoHistory::pop_back() {
  // The last snapshot has no older record to step back to, so removing it empties the history, as
  // does a call on an empty one.
  if (size_ <= 1) {
    clear();
    return;
  }
  newest_.entries.resize(cards_.size());
  const uint8_t* at = older_.data() + offsets_.back();
  Apply(at, older_.data() + older_.size(), newest_);
  // Cutting older_ needs the record's offset, so the offset is dropped only afterwards.
  older_.resize(offsets_.back());
  offsets_.pop_back();
  // With 5 records kept, a pop leaves 4. A later push makes a new fifth record, which must not
  // count as kept.
  kept_ = std::min(kept_, offsets_.size());
  --size_;
}

// A finished game's history gives its memory back.
void UndoHistory::clear() {
  newest_.counters = {};
  Release(newest_.entries);
  Release(older_);
  Release(offsets_);
  size_ = 0;
  kept_ = 0;
  ResetTables();
}

size_t UndoHistory::ByteSize() const {
  // A hash node holds its key and value and a link, a bucket one pointer (an empty table's
  // one bucket lives inside it); the position lists hold one or two indices, on the heap.
  constexpr size_t kLink = sizeof(void*);
  auto buckets = [](const auto& table) {
    return table.bucket_count() > 1 ? table.bucket_count() * kLink : 0;
  };
  const size_t cardTable =
      cardIndex_.size() * (sizeof(std::pair<const Card*, int>) + kLink) + buckets(cardIndex_);
  const size_t positionTable =
      positionIndex_.size() *
          (sizeof(std::pair<uint64_t, std::vector<uint32_t>>) + kLink + 2 * sizeof(uint32_t)) +
      buckets(positionIndex_);
  return cards_.capacity() * sizeof(Card*) + cardTable + piles_.capacity() * sizeof(host::NodeRef) +
         pileKeys_.capacity() * sizeof(host::Node*) + positions_.capacity() * sizeof(host::Vec3) +
         positionTable + newest_.entries.capacity() * sizeof(Entry) + older_.capacity() +
         offsets_.capacity() * sizeof(uint32_t);
}

// A record ends where the next begins, the last one at the end of older_. The pointer goes into
// older_ itself, so it holds only until the history changes.
UndoHistory::Bytes UndoHistory::OlderRecord(size_t i) const {
  const size_t end = i + 1 < offsets_.size() ? offsets_[i + 1] : older_.size();
  return {older_.data() + offsets_[i], end - offsets_[i]};
}

UndoHistory::Stored UndoHistory::Store(bool withOlder) const {
  Stored stored;
  stored.cards = cards_;
  for (const host::NodeRef& pile : piles_) stored.piles.push_back(pile.get());
  stored.positions = positions_;
  // Encoding against an empty board gives the same record format, so Restore can read it with
  // Apply.
  if (size_ > 0) Diff(newest_, Full{}, stored.newest);
  if (withOlder) stored.older = older_;
  stored.count = size_;
  return stored;
}

bool UndoHistory::Restore(const Stored& stored) {
  clear();
  if (stored.count == 0) return stored.newest.empty() && stored.older.empty();
  if (std::find(stored.cards.begin(), stored.cards.end(), nullptr) != stored.cards.end() ||
      std::find(stored.piles.begin(), stored.piles.end(), nullptr) != stored.piles.end())
    return false;
  // Numbering in the stored order gives each card the index that the records use for it.
  for (Card* card : stored.cards) CardIndex(card);
  if (cards_.size() != stored.cards.size()) {  // a card named twice
    clear();
    return false;
  }
  for (host::Node* pile : stored.piles) {
    pileKeys_.push_back(pile);
    piles_.emplace_back(pile);
  }
  for (host::Vec3 pos : stored.positions) PositionIndex(pos);
  positions_ = stored.positions;
  Full newest = Blank();
  const uint8_t* at = stored.newest.data();
  const uint8_t* end = at + stored.newest.size();
  if (!Apply(at, end, newest) || at != end) {
    clear();
    return false;
  }
  // The older records are found one after another; a scratch board checks that each reads.
  std::vector<uint32_t> offsets;
  at = stored.older.data();
  end = at + stored.older.size();
  // No offsets are stored, so each record's start is found by reading the one before it. A count
  // of 3 means 2 older records; if older was left out, the first read fails.
  for (size_t i = 1; i < stored.count; ++i) {
    offsets.push_back(static_cast<uint32_t>(at - stored.older.data()));
    Full scratch = Blank();
    if (!Apply(at, end, scratch)) {
      clear();
      return false;
    }
  }
  if (at != end) {
    clear();
    return false;
  }
  // The decoded snapshots are taken over only once all bytes have been read. kept_ stays 0 from
  // clear until MarkKept is called.
  newest_ = std::move(newest);
  older_ = stored.older;
  offsets_ = std::move(offsets);
  size_ = stored.count;
  return true;
}
