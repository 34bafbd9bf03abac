// FlatPicture: a picture described as data, in the pixels of the screen it is shown on (origin at
// the bottom left, as touches are given): rectangles of one colour and centred lines of text. What
// shares the screen with the game (ScreenGuest.h) describes itself this way, and the renderer draws
// it over everything, without knowing what it is.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct FlatPicture {
  struct Box {
    glm::vec2 lo{0.0f};  // lowest corner
    glm::vec2 hi{0.0f};  // highest corner
    glm::vec4 color{1.0f};
  };
  struct Line {
    std::string text;
    glm::vec2 center{0.0f};
    float height = 0.0f;  // of a line of letters, ascent to descent
    glm::vec4 color{1.0f};
  };

  // The boxes in their order, then the lines over them in theirs.
  std::vector<Box> boxes;
  std::vector<Line> lines;

  void AddBox(glm::vec2 lo, glm::vec2 hi, glm::vec4 color) { boxes.push_back({lo, hi, color}); }
  void AddLine(std::string text, glm::vec2 center, float height, glm::vec4 color) {
    lines.push_back({std::move(text), center, height, color});
  }
  bool empty() const { return boxes.empty() && lines.empty(); }
  void Clear() {
    boxes.clear();
    lines.clear();
  }
};

}  // namespace eng
