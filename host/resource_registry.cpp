#include "host/resource_registry.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/log.h"

namespace host {

namespace {

// Asset paths are relative names inside the assets folder; nothing may climb out of it.
bool IsSafeAssetPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

void ResourceRegistry::RegisterTemplate(const std::string& path, Template t) {
  templates_[path] = std::move(t);
}

Template ResourceRegistry::LoadTemplate(const std::string& path) const {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    Log::Error("Resources: no template at " + path);
    return {};
  }
  return it->second;
}

void ResourceRegistry::RegisterSprite(const std::string& path, Vec2 size) {
  spriteSizes_[path] = size;
  spriteCache_.erase(path);
}

std::vector<Sprite> ResourceRegistry::SpritesSized(Vec2 size) const {
  std::vector<Sprite> out;
  for (const auto& [path, natural] : spriteSizes_)
    if (natural == size) out.push_back({path, natural});
  return out;
}

std::shared_ptr<const Sprite> ResourceRegistry::LoadSprite(const std::string& path) {
  if (auto it = spriteCache_.find(path); it != spriteCache_.end()) return it->second;
  auto size = spriteSizes_.find(path);
  if (size == spriteSizes_.end()) return nullptr;
  auto sprite = std::make_shared<const Sprite>(Sprite{path, size->second});
  spriteCache_[path] = sprite;
  return sprite;
}

std::optional<std::string> ResourceRegistry::LoadText(const std::string& path) const {
  if (!IsSafeAssetPath(path)) {
    Log::Error("Resources: refused text asset path " + path);
    return std::nullopt;
  }
  const std::filesystem::path base = std::filesystem::path(assetsFolder_) / path;
  for (const char* ext : {".json", ".txt"}) {
    std::filesystem::path p = base;
    p += ext;
    if (auto text = ReadFile(p)) return text;
  }
  return std::nullopt;
}

void ResourceRegistry::UnloadUnused() {
  std::erase_if(spriteCache_, [](auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace host
