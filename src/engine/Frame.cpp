/*
 * Runs one frame in fixed order; Fill may change `seconds` by reference, so Step gets the changed
 * time.
 */
#include "engine/Frame.h"

#include "engine/Engine.h"

namespace eng {

void FrameOutput::Sound(Engine& /*engine*/) {}
void FrameOutput::Draw(Engine& /*engine*/) {}

void RunFrame(Engine& engine, FrameInput& input, FrameOutput& output, double seconds) {
  input.Fill(engine, seconds);
  engine.Step(seconds);
  output.Sound(engine);
  input.AfterFrame(engine);
  output.Draw(engine);
}

}  // namespace eng
