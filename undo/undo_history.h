#pragma once
// The undo history in compact form. Only the newest snapshot is held whole; every older one
// is kept as the few bytes that turn the snapshot after it back into it: the counters that
// differ and the card entries that differ. A move changes a handful of entries (a stock turn
// shifts the rest of the stock by one place, written as one run), so a snapshot costs tens of
// bytes instead of a map of 52 records, and undo stays unlimited.
//
// Cards, pile nodes and positions are named by their index in small tables that the history
// builds as it meets them; the tables start afresh whenever the history is empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/math.h"
#include "host/node.h"
#include "undo/save_state.h"

class Card;

class UndoHistory {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // An empty history numbers the cards of `cardOrder` first, in that order (the card set's),
  // so that the cards of one pile, which lie in card-set order, have
  // neighbouring numbers and a shift of the whole stock is written as one run.
  void push_back(const SaveState& snapshot, const std::vector<Card*>& cardOrder = {});
  SaveState back() const;  // the newest snapshot, whole; the history must not be empty
  void pop_back();
  void clear();
  // Heap bytes the history holds (its buffers at their capacity, and its tables).
  size_t ByteSize() const;

  // The stored form, for the saved game: the tables and the encoded snapshots. Another
  // history built from it (Restore) holds the same snapshots.
  struct Stored {
    std::vector<Card*> cards;
    std::vector<host::Node*> piles;
    std::vector<host::Vec3> positions;
    std::vector<uint8_t> newest;  // the newest snapshot, encoded against an empty board
    std::vector<uint8_t> older;   // the older ones, oldest first
    size_t count = 0;
  };
  // Without `withOlder` the older records are left out (`older` empty, `count` still the
  // whole count), for a store that keeps them apart (OlderRecord).
  Stored Store(bool withOlder = true) const;
  // False (and the history left empty) when the bytes do not decode into `count` snapshots
  // over the given tables.
  bool Restore(const Stored& stored);

  // The older records one by one, oldest first: record i turns snapshot i + 1 back into
  // snapshot i. Records only come and go at the newest end.
  size_t OlderCount() const { return offsets_.size(); }
  struct Bytes {
    const uint8_t* data;
    size_t size;
  };
  Bytes OlderRecord(size_t i) const;
  // How many of the first older records are still those of the last MarkKept (a store that
  // keeps them apart need only write the others).
  size_t KeptOlder() const { return kept_; }
  void MarkKept() { kept_ = OlderCount(); }

 private:
  struct Entry {
    bool present = false;  // the snapshot has an entry for this card
    int pile = -1;         // index in piles_; -1: none
    int order = 0;
    bool reversed = false;
    uint32_t pos = 0;
    int above = -1;  // index in cards_; -1: none
    bool operator==(const Entry&) const = default;
  };
  struct Counters {
    int score = 0;
    int vegasScore = 0;
    int moves = 0;
    bool stockState = false;
    int stockLimit = 0;
  };
  struct Full {
    Counters counters;
    std::vector<Entry> entries;  // by card index
  };

  int CardIndex(Card* card);
  int PileIndex(host::Node* pile);
  uint32_t PositionIndex(host::Vec3 pos);
  Full Encode(const SaveState& snapshot);
  SaveState Decode(const Full& full) const;
  // Appends what turns `to` into `from`; Apply reads it back onto `to` (which must have an
  // entry slot for every card of the tables).
  static void Diff(const Full& from, const Full& to, std::vector<uint8_t>& out);
  bool Apply(const uint8_t*& at, const uint8_t* end, Full& full) const;
  Full Blank() const;
  void ResetTables();

  std::vector<Card*> cards_;
  std::unordered_map<const Card*, int> cardIndex_;
  std::vector<host::NodeRef> piles_;
  std::vector<host::Node*> pileKeys_;
  std::vector<host::Vec3> positions_;
  // By the bits of x and y (z is always 0 on the board; a z that is not waits in the list).
  std::unordered_map<uint64_t, std::vector<uint32_t>> positionIndex_;

  Full newest_;
  std::vector<uint8_t> older_;     // one record per older snapshot, oldest first
  std::vector<uint32_t> offsets_;  // where each record of older_ starts
  size_t size_ = 0;
  size_t kept_ = 0;
};
