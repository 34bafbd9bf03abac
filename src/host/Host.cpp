/*
 * Carries a frame from input to screen for a front end: RunFrame notes the clocks and calls the
 * shared frame, which comes back here through Sound and Draw. Start must have succeeded first,
 * since it supplies the clock and renderer they use. Place and Govern come before RunFrame, so the
 * picture is drawn at this frame's size and scale.
 */
#include "host/Host.h"

#include <utility>

#include "engine/Engine.h"
#include "platform/common/SoundDevice.h"

namespace host {

Host::Host(eng::Engine& engine) : engine_(&engine) {}

Host::~Host() {
  if (displaySet_) engine_->SetDisplay(nullptr);
  if (audio_) engine_->audio().SetOutput(nullptr);
}

bool Host::Start(ViewSetup setup) {
  setup_ = std::move(setup);
  // Copied before the renderer's setup is moved away below; OpenAudio may need the list much
  // later.
  content_ = setup_.renderer.content;
  figures_.leftOut = setup_.figuresLeftOut;
  if (!renderer_.Init(std::move(setup_.renderer), &engine_->log())) return false;
  renderer_.SetRenderScale(setup_.renderScale);
  // A scale of 0 or less leaves the choice to the governor, which starts from whatever scale the
  // renderer now reports.
  if (setup_.renderScale <= 0.0f) governor_.emplace(renderer_.renderScale());
  renderer_.KeepUnchangedPictures(setup_.keepUnchangedPictures);
  // What moves only for the eye (particles) moves where it is drawn.
  engine_->SimulateVisuals(true);
  return true;
}

void Host::OpenAudio(SoundMaker make) {
  // A driver once open is kept; when `make` gives none, a later call tries again.
  if (audio_) return;
  audio_ = make(engine_->log(), content_);
  if (audio_) engine_->audio().SetOutput(audio_.get());
}

void Host::SetDisplay(eng::Display* display) {
  engine_->SetDisplay(display);
  displaySet_ = display != nullptr;
}

void Host::Place(glm::ivec2 framebuffer, const render::Viewport& viewport) {
  framebuffer_ = framebuffer;
  viewport_ = viewport;
}

void Host::Govern(double wallSeconds, double interval, bool settle) {
  if (!governor_) return;
  if (!viewport_.empty()) governor_->SetViewport({viewport_.width, viewport_.height});
  if (settle || !contentLoaded_ || viewport_.empty()) {
    governor_->Settle();
  } else {
    governor_->Frame(wallSeconds, interval);
  }
  renderer_.SetRenderScale(governor_->scale());
}

void Host::RunFrame(eng::FrameInput& input, double seconds) {
  stepStart_ = setup_.clock();
  cpuStart_ = setup_.cpuClock ? setup_.cpuClock() : 0.0;
  eng::RunFrame(*engine_, input, *this, seconds);
}

void Host::Sound(eng::Engine& /*engine*/) {
  if (audio_) audio_->Update();
  stepSeconds_ = setup_.clock() - stepStart_;
}

void Host::Draw(eng::Engine& engine) {
  renderer_.BeginFrame(framebuffer_, 0, setup_.samples);
  renderer_.DrawFrame(engine, viewport_);
  if (overlay) overlay(renderer_, viewport_);
  // A picture that would look the same as the one on screen is not drawn nor shown again.
  const bool drawn = renderer_.EndFrame();
  const double cpu = setup_.cpuClock ? setup_.cpuClock() - cpuStart_ : 0.0;
  figures_.Add(stepSeconds_, renderer_.stats().cpuSeconds, cpu, renderer_.stats().drawCalls, drawn);
  if (drawn && present) present();
  if (figures_.firstFrame < 0) {
    figures_.firstFrame = setup_.clock();
    if (firstPicture) firstPicture();
  }
  Preload();
}

void Host::Preload() {
  // One kind a frame: the sounds begin on the frame after the content is done, so a frame is given
  // one budget of 4 ms, not two.
  if (!contentLoaded_) {
    contentLoaded_ = renderer_.Preload(kPreloadBudget);
    if (contentLoaded_) figures_.contentReady = setup_.clock();
  } else if (audio_ && !soundsLoaded_) {
    soundsLoaded_ = audio_->Preload(kPreloadBudget);
  }
}

}  // namespace host
