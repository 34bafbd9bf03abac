// Templates: recipes for object hierarchies that the game copies into the scene at run time.
// A copy is built fresh by `build`, so references inside it point into the copy.
//
// A template has a name, its own pose and a build function; world.Copy(t, position, rotation)
// builds a fresh hierarchy named "<name>(Clone)" (the radar renames each vessel's copy
// "<name>(Clone)#<object id>", radar/PuntoEnRadar.h).
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Object;

struct Template {
  std::string name;
  glm::vec3 position{0.0f};  // the template's own pose, used when a copy is placed without one
  glm::vec3 euler{0.0f};
  std::function<void(Object& root)> build;  // adds children and components to the new root
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(Object&)> build,
                                glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
  return std::make_shared<const Template>(Template{std::move(name), position, euler, std::move(build)});
}

}  // namespace eng
