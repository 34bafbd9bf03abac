// WebPage: what the browser driver asks of the page's own script (page/library.js). Every call
// returns at once; what the browser decides later (a permission, the landscape lock) shows in the
// next answers.
#pragma once

#include <string>

#include "platform/web/TiltNotice.h"

namespace web::page {

void Init();  // the page's own listeners: the "turn your phone" picture follows the window

// The browser's storage mirrored into a folder of the in-memory file system and back; false when
// the browser keeps nothing for this page.
bool LoadFolder(const std::string& dir);
bool SaveFolder(const std::string& dir);

bool SecureContext();  // motion sensors and offline caching need a secure page

MotionAccess Motion();
void AskMotion();  // from a tap: where the browser wants the player's word first
int ScreenAngle();

void RequestLandscape();                  // from a tap: the full screen and the landscape lock
void SetNotice(const std::string& text);  // over the game; empty takes it away
std::string GpuName();                    // the graphics device's unmasked name, or empty
std::string Option(const char* name);     // "?name=value" of the page's address; "1" bare, "" absent

}  // namespace web::page
