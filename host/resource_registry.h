#pragma once
// The state behind Resources, one per engine.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/resources.h"

namespace host {

class ResourceRegistry {
 public:
  explicit ResourceRegistry(std::string assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}
  void RegisterTemplate(const std::string& path, Template t);
  Template LoadTemplate(const std::string& path) const;
  bool HasTemplate(const std::string& path) const { return templates_.count(path) > 0; }
  void RegisterSprite(const std::string& path, Vec2 size);
  std::shared_ptr<const Sprite> LoadSprite(const std::string& path);
  std::vector<Sprite> SpritesSized(Vec2 size) const;
  std::optional<std::string> LoadText(const std::string& path) const;
  void UnloadUnused();

 private:
  std::string assetsFolder_;
  std::map<std::string, Template> templates_;
  std::map<std::string, Vec2> spriteSizes_;
  std::map<std::string, std::shared_ptr<const Sprite>> spriteCache_;
};

}  // namespace host
