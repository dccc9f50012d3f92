#pragma once
// The data folder of a page lives in the browser's memory file system; this mirrors it into
// localStorage, so that the preference store and everything beside it keep their own file
// format, atomic saves and damaged-file handling in the browser too.
//
// A file is kept as entries of at most kChunkBytes: "<name>" holds its first bytes and
// "<name>/1", "<name>/2", ... the next (a file name never holds a '/'). Only the entries
// whose bytes changed are stored again, so a file that grows at its end (the undo
// history's) costs one entry per change, not the whole file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace host::web {

class WebStorage {
 public:
  static constexpr size_t kChunkBytes = 16 * 1024;

  explicit WebStorage(std::string folder) : folder_(std::move(folder)) {}
  // Before the game starts: the folder holds every file the page stored and nothing else.
  // Only reads the store, so that a page which does not own it (the game is open in
  // another tab) can read it too.
  void Restore();
  // Once the page owns the store: drops the entries no file has (the chunks past a file's
  // end that a shrinking save left behind).
  void RemoveStrayEntries();
  // After each frame, while the page owns the store: what changed in the folder is
  // stored, what was removed is dropped. A full store is told once to `refused` (until a
  // store succeeds again) and retried.
  void Sync();
  // Told the name of the file the browser refused to keep, once per spell of refusals.
  void OnRefused(std::function<void(const std::string&)> refused) { refused_ = std::move(refused); }
  const std::string& folder() const { return folder_; }

 private:
  struct Stamp {
    uint64_t inode = 0, size = 0;
    int64_t modified = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Stored {
    Stamp stamp;
    std::string bytes;  // as the entries hold them
  };
  static Stamp StampOf(const std::string& path, bool& regular);  // regular: a plain file
  bool Store(const std::string& name, const std::string& bytes, const std::string* before);
  std::string folder_;
  std::map<std::string, Stored> stored_;
  bool reportedFull_ = false;
  std::function<void(const std::string&)> refused_;
};

// Whether a stored entry's name may become a file of the folder: a plain file name.
bool IsStorableName(const std::string& name);
// The entry that holds chunk `index` of the file `name`.
std::string ChunkEntry(const std::string& name, size_t index);

}  // namespace host::web
