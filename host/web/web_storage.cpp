#include "host/web/web_storage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>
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

std::string ChunkEntry(const std::string& name, size_t index) {
  return index == 0 ? name : name + "/" + std::to_string(index);
}

namespace {

// The bytes of one entry; false when there is none.
bool Entry(const std::string& key, std::string& out) {
  int length = -1;
  std::unique_ptr<uint8_t, Freed> bytes(upturn_js_store_get(key.c_str(), &length));
  if (length < 0) return false;
  out.assign(reinterpret_cast<const char*>(bytes.get()), size_t(length));
  return true;
}

size_t ChunksOf(size_t size) {
  return size == 0 ? 1 : (size + WebStorage::kChunkBytes - 1) / WebStorage::kChunkBytes;
}

}  // namespace

WebStorage::Stamp WebStorage::StampOf(const std::string& path, bool& regular) {
  struct stat st {};
  regular = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  return {uint64_t(st.st_ino), uint64_t(st.st_size),
          int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void WebStorage::Restore() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  std::map<std::string, std::string> files;
  for (const std::string& name : StoredNames()) {
    if (name.find('/') != std::string::npos) continue;  // a file's later chunk
    if (!IsStorableName(name)) {
      Log::Error("Storage: ignored the stored entry \"" + name + "\" (not a file name)");
      continue;
    }
    std::string bytes, chunk;
    if (!Entry(name, bytes)) continue;
    for (size_t i = 1; Entry(ChunkEntry(name, i), chunk); ++i) bytes += chunk;
    files[name] = std::move(bytes);
  }
  // A file the store no longer has (another tab removed it) is gone here too.
  std::vector<fs::path> gone;
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (!files.count(entry.path().filename().string())) gone.push_back(entry.path());
  for (const fs::path& path : gone) fs::remove(path, ec);
  stored_.clear();
  for (auto& [name, bytes] : files) {
    const fs::path path = fs::path(folder_) / name;
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    bool regular = false;
    const Stamp stamp = StampOf(path.string(), regular);
    if (regular) stored_[name] = {stamp, std::move(bytes)};  // what was restored counts as stored
  }
}

void WebStorage::RemoveStrayEntries() {
  for (const std::string& name : StoredNames()) {
    // Chunks beyond a file's end, or of no file, that a shrinking save left behind.
    const size_t bar = name.find('/');
    if (bar == std::string::npos) continue;
    const auto file = stored_.find(name.substr(0, bar));
    const size_t index = size_t(std::atol(name.c_str() + bar + 1));
    if (file == stored_.end() || index >= ChunksOf(file->second.bytes.size()) ||
        ChunkEntry(file->first, index) != name)
      upturn_js_store_remove(name.c_str());
  }
}

// Stores the chunks of `bytes` that differ from those of `before` (all, without it) and drops
// the entries past its end.
bool WebStorage::Store(const std::string& name, const std::string& bytes,
                       const std::string* before) {
  auto chunk = [](const std::string& s, size_t i) {
    const size_t at = i * kChunkBytes;
    return at < s.size() ? std::string_view(s).substr(at, kChunkBytes) : std::string_view();
  };
  const size_t chunks = ChunksOf(bytes.size());
  const size_t had = before ? ChunksOf(before->size()) : 0;
  for (size_t i = 0; i < chunks; ++i) {
    const std::string_view now = chunk(bytes, i);
    if (i < had && chunk(*before, i) == now) continue;
    if (!upturn_js_store_set(ChunkEntry(name, i).c_str(),
                             reinterpret_cast<const uint8_t*>(now.data()), int(now.size())))
      return false;
  }
  for (size_t i = chunks; i < had; ++i) upturn_js_store_remove(ChunkEntry(name, i).c_str());
  return true;
}

void WebStorage::Sync() {
  std::set<std::string> present;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    bool regular = false;
    const Stamp stamp = StampOf(entry.path().string(), regular);
    if (!regular) continue;
    present.insert(name);
    auto known = stored_.find(name);
    if (known != stored_.end() && known->second.stamp == stamp) continue;
    std::string bytes;
    if (!ReadWhole(entry.path(), bytes)) continue;
    if (!Store(name, bytes, known != stored_.end() ? &known->second.bytes : nullptr)) {
      if (!std::exchange(reportedFull_, true)) {
        Log::Error("Storage: the browser refused to keep " + name +
                   " (storage full or turned off); the game goes on unsaved");
        if (refused_) refused_(name);
      }
      // Stored whole at the next sync; the entries of what it was stay to be dropped.
      if (known != stored_.end()) known->second.stamp = {};
      continue;
    }
    reportedFull_ = false;
    stored_[name] = {stamp, std::move(bytes)};
  }
  for (auto it = stored_.begin(); it != stored_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    for (size_t i = 0; i < ChunksOf(it->second.bytes.size()); ++i)
      upturn_js_store_remove(ChunkEntry(it->first, i).c_str());
    it = stored_.erase(it);
  }
}

}  // namespace host::web
