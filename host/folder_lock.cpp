#include "host/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace host {

FolderLock::Taken FolderLock::Take(const std::string& folder) {
  Taken taken;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    taken.error = "cannot open " + folder + " (" + std::strerror(errno) + ")";
    return taken;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    close(fd);
    taken.outcome = why == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
    taken.error = why == EWOULDBLOCK ? "another process holds " + folder
                                     : "cannot lock " + folder + " (" + std::strerror(why) + ")";
    return taken;
  }
  taken.outcome = Outcome::Held;
  taken.lock.reset(new FolderLock(fd));
  return taken;
}

FolderLock::~FolderLock() {
  close(fd_);
}

}  // namespace host
