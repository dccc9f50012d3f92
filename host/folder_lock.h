#pragma once
// One running game per data folder. Two instances on one folder would each write back the
// whole store they loaded, so one would undo the other's wins; the second one therefore
// does not start. The lock is the kernel's (flock on the folder itself): it goes with the
// process however the process ends, so a kill never leaves a folder locked.

#include <memory>
#include <string>

namespace host {

class FolderLock {
 public:
  enum class Outcome { Held, Busy, Failed };
  struct Taken {
    Outcome outcome = Outcome::Failed;
    std::unique_ptr<FolderLock> lock;  // while Held: the lock, released when it goes
    std::string error;                 // why, unless Held
  };
  // Creates the folder when needed and takes its lock without waiting: Busy when another
  // process holds it, Failed when it cannot be taken at all (a folder that cannot be made,
  // a file system without locks).
  static Taken Take(const std::string& folder);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace host
