#pragma once
// The data folder of a page lives in the browser's memory file system; this mirrors it into
// localStorage, one entry per file, so that the preference store and everything beside it
// keep their own file format, atomic saves and damaged-file handling in the browser too.

#include <cstdint>
#include <map>
#include <string>

namespace host::web {

class WebStorage {
 public:
  explicit WebStorage(std::string folder) : folder_(std::move(folder)) {}
  // Before the game starts: the folder gets back every file the page stored.
  void Restore();
  // After each frame: what changed in the folder is stored, what was removed is dropped.
  // A file is stored whole or not at all; a full store is reported once and retried.
  void Sync();
  const std::string& folder() const { return folder_; }

 private:
  struct Stamp {
    uint64_t inode = 0, size = 0;
    int64_t modified = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::string folder_;
  std::map<std::string, Stamp> stored_;
  bool reportedFull_ = false;
};

// Whether a stored entry's name may become a file of the folder: a plain file name.
bool IsStorableName(const std::string& name);

}  // namespace host::web
