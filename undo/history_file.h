#pragma once
// The older snapshots of the saved game's undo history, kept apart from "game.json" in a
// file that grows by one record a move, so that the save after a move writes tens of bytes
// however long the game has gone on (the record itself keeps the rest, a few kilobytes).
//
// The file holds records, oldest first, each: the payload's length (4 bytes, little end
// first), the payload (one older record of UndoHistory) and a CRC-32 of the game's id, the
// record's index and its payload. The game record names the file ("file": 0 or 1) and the
// CRC of the last record it relies on ("check"); records after those it counts are what a
// kill cut short and are ignored.
//
// A kill at any moment leaves a game record whose records are on disk, by the order of the
// writes: records are appended before the game record that counts them is written; after an
// undo the game record is written before the file is cut back; and a history that lost
// records and then gained others between two saves (an undo and a move, a new deal) is
// written whole to the other file, which the game record names once it is there.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class UndoHistory;

class HistoryFile {
 public:
  static constexpr const char* kBaseName = "game.history.";
  static constexpr size_t kMaxBytes = 64u << 20;

  // The path of file 0 or 1 in `folder`.
  static std::string PathOf(const std::string& folder, int file);

  // Before the game record is written: puts on disk what it will rely on and adds the fields
  // that name it to `fields` (the record's "history", written by UndoHistory::Store without
  // the older records). False, with `error` set, when the file could not be written; the
  // record must not be written then.
  bool Store(const std::string& folder, const std::string& gameId, UndoHistory& history,
             nlohmann::json& fields, std::string& error);
  // After the game record is on disk: cuts back the file or removes the one no longer named.
  void Settle(const std::string& folder);
  // The game record is gone: both files go, and the next save starts a file afresh.
  void Forget(const std::string& folder);

  struct Loaded {
    int file = -1;       // the file the record names; -1: none (an older record)
    size_t records = 0;  // the records it counts
    size_t kept = 0;     // of those, the newest that could be read (all, unless damaged)
    std::string damage;  // why some could not, for the log line; empty when all read
  };
  // For a game record just read from disk: reads the older records it names into its
  // "history" (as "older", bytes), keeping, of a damaged file, the newest records that read,
  // and cutting the history's count to the snapshots they rebuild. A record without
  // "history" fields of this kind is left as it is. Until the record is resumed or
  // forgotten, no save writes over what it relies on. Nothing is removed: a record that
  // turns out damaged goes aside with both files.
  Loaded Load(const std::string& folder, nlohmann::json& record);
  // Once the loaded record is found sound: removes the file it does not name (both, for a
  // record that names none).
  void RemoveUnnamed(const std::string& folder) const;
  // The loaded record is laid out and `history` restored from it: its records on disk serve
  // the next save, unless some could not be read.
  void Resumed(UndoHistory& history);

 private:
  int file_ = 0;
  size_t onDisk_ = 0;    // records of file_ that the game record on disk relies on
  size_t matching_ = 0;  // of those, the first that are the history's own
  enum class Pending { None, Cut, RemoveOther } pending_ = Pending::None;
  size_t pendingBytes_ = 0;
  int storedFile_ = 0;  // the file and the records of the last Store, once settled
  size_t stored_ = 0;
  bool loadedWhole_ = false;  // every record the loaded game record counts was read
};
