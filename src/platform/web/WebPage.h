// WebPage: what the browser driver asks of the page's own script (page/library.js). Every call
// returns at once; what the browser decides later (a permission, the landscape lock) shows in the
// next answers.
#pragma once

#include <string>
#include <vector>

#include "assets/Font.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/TiltNotice.h"

namespace web::page {

void Init();  // the page's own listeners: a tap on the "turn your phone" picture asks for landscape

// The page's localStorage.
class PageStore final : public KeyValueStore {
 public:
  Got Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& text) override;
  void Remove(const std::string& key) override;
  std::vector<std::string> Keys() override;
};

bool SecureContext();  // motion sensors and offline caching need a secure page

MotionAccess Motion();
void AskMotion();  // from a tap: where the browser wants the player's word first
int ScreenAngle();

void RequestLandscape();  // from a tap: the full screen and the landscape lock
// The page is taller than wide: the "turn your phone" picture covers the game (the page's own
// stylesheet shows it from the first frame), and the game waits under it.
bool Upright();
int LandscapeLock();  // 0 not asked, 1 asking, 2 held, 3 refused
bool CanFullscreen();
bool Fullscreen();                        // the page fills the screen now
void SetFullscreen(bool on);              // the browser grants it only soon after a tap
void SetNotice(const std::string& text);  // over the game; empty takes it away
std::string GpuName();                    // the graphics device's unmasked name, or empty
assets::FontFile FontFile();              // font.ttf beside the page, fetched before the start
// "?name=value" of the page's address; "1" bare, "" absent (the options: WebMain.cpp's head).
std::string Option(const char* name);
// The recording the page is to play back ("?replay": one dropped on the page, or "?replay=NAME", a
// file beside it). False with none; `error` says why when one was asked for.
bool ReplayText(std::string& text, std::string& error);
// Offers the text to the player as a downloaded file of that name (no server involved).
void SaveFile(const std::string& name, const std::string& text);
// A line on the console as a warning: the console shows these whatever the address asks, and the
// game's own log lines only with "?verbose".
void Warn(const std::string& text);
void FirstPicture();  // the first picture is drawn: the page may fetch what it did not need

}  // namespace web::page
