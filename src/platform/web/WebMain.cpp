// artillero in a browser page: the engine and the game's scenes, on the browser front end. The
// page's address may carry "?test-ads" (the test advertisements) and "?seed=N" (a game that
// replays), "?samples=N" (the picture's multisampling).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebPage.h"
#include "scenes/Scenes.h"

namespace {

// The settings store's folder in the program's memory; the browser keeps a copy of it.
constexpr const char* kSettingsFolder = "/settings";

uint64_t Seed() {
  const std::string asked = web::page::Option("seed");
  if (!asked.empty()) return std::strtoull(asked.c_str(), nullptr, 10);
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int main() {
  // What the browser kept from earlier visits, before the settings store reads it.
  (void)web::page::LoadFolder(kSettingsFolder);
  eng::EngineConfig config;
  config.settingsPath = std::string(kSettingsFolder) + "/settings.txt";
  config.seed = Seed();
  config.ads = web::page::Option("test-ads").empty() ? eng::MakeNeverFillAds() : eng::MakeTestAds();
  // As long as the page: the browser calls the frames after main has returned.
  static eng::Engine engine(std::move(config));
  // The game's log lines go to the page's console as plain messages.
  engine.log().SetSink(
      [](std::string_view line) { std::printf("%.*s\n", static_cast<int>(line.size()), line.data()); });
  // The store may have set a damaged file aside as it read: the browser keeps that too.
  (void)web::KeepSettings(engine, kSettingsFolder);
  engine.settings().SetOnSaved([] { (void)web::KeepSettings(engine, kSettingsFolder); });
  scenes::RegisterAll(engine.scenes());

  web::WebSetup setup;
  setup.scene = scenes::FirstScene();
  setup.tiltSetting = scenes::TiltModeSetting();
  setup.settingsFolder = kSettingsFolder;
  const scenes::KeyControls keys = scenes::KeyboardControls();
  setup.controls.fireButton = keys.fire;
  setup.controls.torpedoButton = keys.torpedo;
  setup.controls.settingsButton = keys.settings;
  const std::string samples = web::page::Option("samples");
  if (!samples.empty()) setup.samples = std::atoi(samples.c_str());
  return web::Run(engine, std::move(setup));
}
