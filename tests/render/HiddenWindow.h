// A GLFW window with a current OpenGL 3.3 core context, hidden unless asked, for the programs and
// tests here that draw the game (run them under a display: xvfb-run). GLFW is ended with it.
#pragma once

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

class HiddenWindow {
 public:
  explicit HiddenWindow(bool visible = false) {
    if (!glfwInit()) return;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    window_ = glfwCreateWindow(1280, 720, "offscreen", nullptr, nullptr);
    if (window_) glfwMakeContextCurrent(window_);
  }
  ~HiddenWindow() {
    if (window_) glfwDestroyWindow(window_);
    glfwTerminate();
  }
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  bool ok() const { return window_ != nullptr; }
  GLFWwindow* handle() const { return window_; }

 private:
  GLFWwindow* window_ = nullptr;
};
