// Scene registry: scenes are built in code by name. Loading an unknown name is an error the
// caller can test, never a crash.
//
// engine.scenes().Add(name, builder) registers a scene; engine.LoadScene(name) of an unknown name
// writes a log line and returns false; engine.Quit() ends the run. Each load makes a new world
// (Engine::worldSerial says which). Game time runs on across scene loads.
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
