#include "undo/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/crc32.h"
#include "host/json_file.h"
#include "undo/undo_history.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr size_t kFrame = 8;  // the length before a payload and the CRC after it

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// Of the game, so that another game's file never passes for this one's.
uint32_t Seed(const std::string& gameId) {
  return host::Crc32(~0u, gameId.data(), gameId.size());
}

uint32_t RecordCrc(uint32_t seed, size_t index, const uint8_t* payload, size_t size) {
  std::vector<uint8_t> number;
  PutU32(number, static_cast<uint32_t>(index));
  return ~host::Crc32(host::Crc32(seed, number.data(), number.size()), payload, size);
}

// Where record `k` starts in the file.
size_t FileOffset(const UndoHistory& history, size_t k) {
  if (k == 0) return 0;
  const UndoHistory::Bytes first = history.OlderRecord(0);
  const UndoHistory::Bytes last = history.OlderRecord(k - 1);
  return static_cast<size_t>(last.data + last.size - first.data) + kFrame * k;
}

void Frame(const UndoHistory& history, uint32_t seed, size_t from, std::vector<uint8_t>& out) {
  for (size_t i = from; i < history.OlderCount(); ++i) {
    const UndoHistory::Bytes r = history.OlderRecord(i);
    PutU32(out, static_cast<uint32_t>(r.size));
    out.insert(out.end(), r.data, r.data + r.size);
    PutU32(out, RecordCrc(seed, i, r.data, r.size));
  }
}

// Writes `bytes` at `at` and ends the file there. Only a regular file is written: a link, a
// FIFO or a socket in its place (only ever put there by something else) is removed first, so
// that it is never written through, never waited on, and never stops every later save.
bool WriteAt(const std::string& path, size_t at, const std::vector<uint8_t>& bytes,
             std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  struct stat found {};
  if (lstat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode) && !S_ISDIR(found.st_mode))
    unlink(path.c_str());
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n =
        pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ftruncate(fd, static_cast<off_t>(at + bytes.size())) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok) error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
  return ok;
}

}  // namespace

std::string HistoryFile::PathOf(const std::string& folder, int file) {
  return (fs::path(folder) / (kBaseName + std::to_string(file))).string();
}

bool HistoryFile::Store(const std::string& folder, const std::string& gameId, UndoHistory& history,
                        json& fields, std::string& error) {
  const size_t n = history.OlderCount();
  const size_t k = std::min(history.KeptOlder(), matching_);
  const uint32_t seed = Seed(gameId);
  pending_ = Pending::None;
  storedFile_ = file_;
  if (k == onDisk_) {
    // Nothing the record on disk relies on has gone: the new records go after it.
    std::vector<uint8_t> bytes;
    Frame(history, seed, k, bytes);
    if (!WriteAt(PathOf(folder, file_), FileOffset(history, k), bytes, error)) return false;
  } else if (k == n) {
    pending_ = Pending::Cut;
    pendingBytes_ = FileOffset(history, n);
  } else {
    storedFile_ = 1 - file_;
    std::vector<uint8_t> bytes;
    Frame(history, seed, 0, bytes);
    if (!WriteAt(PathOf(folder, storedFile_), 0, bytes, error)) return false;
    pending_ = Pending::RemoveOther;
  }
  fields["file"] = storedFile_;
  if (n > 0) {
    const UndoHistory::Bytes last = history.OlderRecord(n - 1);
    fields["check"] = RecordCrc(seed, n - 1, last.data, last.size);
  }
  history.MarkKept();
  stored_ = n;
  return true;
}

void HistoryFile::Settle(const std::string& folder) {
  std::error_code ec;
  if (pending_ == Pending::Cut)
    fs::resize_file(PathOf(folder, file_), pendingBytes_, ec);
  else if (pending_ == Pending::RemoveOther)
    fs::remove(PathOf(folder, file_), ec);
  pending_ = Pending::None;
  file_ = storedFile_;
  onDisk_ = matching_ = stored_;
}

void HistoryFile::Forget(const std::string& folder) {
  std::error_code ec;
  for (int f : {0, 1}) fs::remove(PathOf(folder, f), ec);
  *this = HistoryFile();
}

HistoryFile::Loaded HistoryFile::Load(const std::string& folder, json& record) {
  Loaded loaded;
  json* history =
      record.contains("history") && record["history"].is_object() ? &record["history"] : nullptr;
  const json& file = history ? history->value("file", json()) : json();
  const int named = file == 0 || file == 1 ? file.get<int>() : -1;
  *this = HistoryFile();
  const json& count = history ? history->value("count", json()) : json();
  if (named < 0 || !count.is_number_unsigned()) return loaded;
  const size_t needed = count.get<size_t>() > 0 ? count.get<size_t>() - 1 : 0;
  loaded.file = file_ = named;
  loaded.records = onDisk_ = needed;

  std::string bytes;
  const std::string path = PathOf(folder, named);
  const host::JsonFileRead read = host::ReadRegularFile(path, kMaxBytes, bytes);
  const json& id = record.value("id", json());
  const uint32_t seed = Seed(id.is_string() ? id.get<std::string>() : std::string());
  struct Found {
    size_t at, size;
    uint32_t crc;
    bool sound;
  };
  std::vector<Found> found;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t at = 0; found.size() < needed && bytes.size() - at >= kFrame;) {
    const size_t size = GetU32(data + at);
    if (size > bytes.size() - at - kFrame) break;
    const uint32_t crc = RecordCrc(seed, found.size(), data + at + 4, size);
    found.push_back({at + 4, size, crc, crc == GetU32(data + at + 4 + size)});
    at += kFrame + size;
  }
  const json& check = history->value("check", json());
  const bool ends =
      found.size() == needed && (needed == 0 || (found.back().sound && check.is_number_unsigned() &&
                                                 check == found.back().crc));
  size_t from = needed;
  if (ends)
    while (from > 0 && found[from - 1].sound) --from;
  loaded.kept = needed - from;
  if (loaded.kept < needed) {
    if (read.status == host::JsonFileRead::Status::Missing)
      loaded.damage = path + " is missing";
    else if (read.status == host::JsonFileRead::Status::Unusable)
      loaded.damage = path + " is not used because " + read.why;
    else if (found.size() < needed)
      loaded.damage = path + " ends after " + std::to_string(found.size()) + " of its " +
                      std::to_string(needed) + " records";
    else if (!ends)
      loaded.damage = path + " does not end with this game's last record";
    else
      loaded.damage = path + " has a damaged record (" + std::to_string(from) + " of " +
                      std::to_string(needed) + ")";
  }
  std::vector<uint8_t> older;
  for (size_t i = from; i < needed; ++i)
    older.insert(older.end(), data + found[i].at, data + found[i].at + found[i].size);
  (*history)["older"] = json::binary(std::move(older));
  if (count.get<size_t>() > 0) (*history)["count"] = loaded.kept + 1;
  loadedWhole_ = loaded.kept == needed;
  return loaded;
}

void HistoryFile::RemoveUnnamed(const std::string& folder) const {
  std::error_code ec;
  for (int f : {0, 1})
    if (f != file_) fs::remove(PathOf(folder, f), ec);
}

void HistoryFile::Resumed(UndoHistory& history) {
  if (!loadedWhole_) return;
  matching_ = onDisk_;
  history.MarkKept();
}
