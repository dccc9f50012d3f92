#pragma once
// One JSON object kept in one file of the user's data folder: how every store of the game is
// read, written and, when it cannot be trusted, set aside.
//
// Reading trusts nothing: only a regular file is opened (a FIFO or a device never blocks or
// floods the game), up to a size cap, and the text must be exactly one JSON object, nested
// no deeper than a bound. Writing is atomic: the text goes to a temporary file beside the
// store, reaches the disk, and replaces the store in one rename, so a kill leaves the old
// store or the new one, never half of one. The temporary file is created new under a name
// of its own, never through a link.
//
// Links: a store file is never followed through a symbolic link, for reading or writing.
// A link in a store's place is read as no store (and set aside as a damaged file is, the
// link itself, not what it points to); a save replaces whatever stands at the name. A file that
// cannot be used is renamed aside under a name no earlier one uses, so that nothing the player had
// is overwritten.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

struct JsonFileLimits {
  size_t maxBytes = 4u << 20;
  int maxDepth = 64;
};

struct JsonFileRead {
  enum class Status { Missing, Loaded, Unusable };
  Status status = Status::Missing;
  nlohmann::json value;  // the object, when loaded
  std::string why;       // why it is unusable, for the log line
};

JsonFileRead ReadJsonFile(const std::string& path, const JsonFileLimits& limits = {});
// The same checks for a file of any bytes: `bytes` holds it when the status is Loaded
// (`value` stays empty).
JsonFileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes);

// Writes `text` in place of the file at `path`. The rename alone is what a kill cannot
// split; `durable` also waits until the text is on the disk itself, which a power cut needs
// and which costs a disk flush. `failAfter` (a test seam, 0 = off) stops the write after
// that many bytes as a kill would: the temporary file stays half-written and the file
// itself is untouched. False, with `error` set, when the file was not replaced.
struct WriteOptions {
  bool durable = true;
  size_t failAfter = 0;
};
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error,
                         WriteOptions options = {});

// Renames the file aside as "<path>.damaged-<UTC time>[-n]"; the new name, or nothing (with
// `error` set) when it could not be moved.
std::optional<std::string> SetFileAside(const std::string& path, std::string& error);

// Removes the temporary files that writes killed halfway left behind (and anything else
// under their names but a folder); how many went. Only while no other instance can be
// writing: the data folder's lock is held.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace host
