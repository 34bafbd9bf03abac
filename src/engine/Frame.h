// The frame every front end runs, written once. A driver owns only three things: its input (a
// FrameInput), its output (a FrameOutput: sound and pictures, or nothing) and its loop, which calls
// RunFrame once for each frame:
//
//   1 input    the driver's input fills engine.input() for the frame
//   2 step     Engine::Step runs the frame's game time (clamped to 0.1 s)
//   3 sound    the driver's sound output follows the engine's voices
//   4 after    the input moves on: touch phases advance, a back press ends
//   5 draw     the driver's picture output draws the frame, or skips it if its pacing says so
//
// RunFrame never loops and never waits, so a browser calls it from each animation-frame callback,
// the desktop from its window loop (or its screenshot loop) and headless from a loop of fixed frame
// times with no output at all.
//
// Each driver gathers its input in one FrameInput (its touches through an eng::Fingers), so a
// recorder wraps that one object. A drawing front end's output is host::Host, which also calls
// engine.SimulateVisuals(true) once, so that particles move; the game plays the same without it.
#pragma once

namespace eng {

class Engine;

// Where a front end's input comes from: fingers, mouse, keys, tilt, the back button.
class FrameInput {
 public:
  virtual ~FrameInput() = default;
  // Before the step: the frame's touches, accelerometer, back button and screen size go into
  // engine.input(). `seconds` holds the frame time the loop measured; an input that replays a
  // recording puts the recorded one in its place, so a recording wraps an input and sees both.
  virtual void Fill(Engine& engine, double& seconds) = 0;
  // After the step and its sound.
  virtual void AfterFrame(Engine& engine) = 0;
};

// Where a front end's sound and pictures go. The base class plays and draws nothing.
class FrameOutput {
 public:
  virtual ~FrameOutput() = default;
  virtual void Sound(Engine& engine);  // after the step: the voices as they now stand
  virtual void Draw(Engine& engine);   // the frame's picture
};

// One frame of `seconds` (as the loop measured it, or as the driver fixes it).
void RunFrame(Engine& engine, FrameInput& input, FrameOutput& output, double seconds);

}  // namespace eng
