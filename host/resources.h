#pragma once
// Packaged resources: node templates and sprites by path, text assets from the assets
// folder. Templates and sprites are registered by the code that plays the scene editor.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/node.h"
#include "host/sprite.h"

namespace host {

// Builds a fresh detached node tree.
using Template = std::function<std::shared_ptr<Node>()>;

class Resources {
 public:
  static void RegisterTemplate(const std::string& path, Template factory);
  static Template LoadTemplate(const std::string& path);  // empty when unknown (error logged)

  static void RegisterSprite(const std::string& path, Vec2 size);
  static std::shared_ptr<const Sprite> LoadSprite(const std::string& path);  // null if unknown

  // Text assets from the assets folder, path without extension ("locale_en" -> locale_en.json
  // or locale_en.txt). Empty when missing.
  static std::optional<std::string> LoadText(const std::string& path);

  static void UnloadUnusedAssets();  // drops cached sprites no one holds
};

// Creates a node from a template under the parent (null: the scene root), as its last child.
// The new subtree's behaviours awake at once when it is live.
Node* Instantiate(const Template& t, Node* parent);
Node* Instantiate(const Template& t, Vec3 worldPosition, Node* parent);

}  // namespace host
