#include "host/web/web_storage.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "host/log.h"
#include "host/web/web_js.h"

namespace host::web {
namespace fs = std::filesystem;
namespace {

struct Freed {
  void operator()(void* p) const { std::free(p); }
};

std::vector<std::string> StoredNames() {
  std::unique_ptr<char, Freed> all(upturn_js_store_names());
  std::vector<std::string> names;
  std::istringstream lines(all ? all.get() : "");
  for (std::string name; std::getline(lines, name);)
    if (!name.empty()) names.push_back(name);
  return names;
}

bool ReadWhole(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace

bool IsStorableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.size() < 256 &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

void WebStorage::Restore() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  for (const std::string& name : StoredNames()) {
    if (!IsStorableName(name)) {
      Log::Error("Storage: ignored the stored entry \"" + name + "\" (not a file name)");
      continue;
    }
    int length = -1;
    std::unique_ptr<uint8_t, Freed> bytes(upturn_js_store_get(name.c_str(), &length));
    if (length < 0) continue;
    std::ofstream out(fs::path(folder_) / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.get()), length);
  }
  Sync();  // what was restored counts as stored
}

void WebStorage::Sync() {
  std::set<std::string> present;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    struct stat st {};
    if (stat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    present.insert(name);
    const Stamp stamp{uint64_t(st.st_ino), uint64_t(st.st_size),
                      int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    auto known = stored_.find(name);
    if (known != stored_.end() && known->second == stamp) continue;
    std::string bytes;
    if (!ReadWhole(entry.path(), bytes)) continue;
    if (!upturn_js_store_set(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                             int(bytes.size()))) {
      if (!std::exchange(reportedFull_, true))
        Log::Error("Storage: the browser refused to keep " + name +
                   " (storage full or turned off); the game goes on unsaved");
      continue;
    }
    reportedFull_ = false;
    stored_[name] = stamp;
  }
  for (auto it = stored_.begin(); it != stored_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    upturn_js_store_remove(it->first.c_str());
    it = stored_.erase(it);
  }
}

}  // namespace host::web
