// Scene registry: scenes are built in code by name. Loading an unknown name is an error the
// caller can test, never a crash.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;

  void Add(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }
  bool Has(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }
  const Builder* Find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Builder, std::less<>> scenes_;
};

}  // namespace eng
