/*
 * Fills advertisement requests, works out where a banner lies on the screen, and finds the
 * advertising SDK among what the engine holds. The builder's calls return the builder itself, so
 * they chain until Build copies the request out. BannerArea depends on nothing but its arguments,
 * so drawing and touch areas taken from it agree.
 */
#include "adsdk/AdsSdk.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"

namespace adsdk {

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string id) {
  request_.testDevices.push_back(std::move(id));
  return *this;
}
AdRequestBuilder& AdRequestBuilder::AddKeyword(std::string word) {
  request_.keywords.push_back(std::move(word));
  return *this;
}
AdRequestBuilder& AdRequestBuilder::SetGender(AdGender g) {
  request_.gender = g;
  return *this;
}
AdRequestBuilder& AdRequestBuilder::SetBirthday(int year, int month, int day) {
  request_.birthYear = year;
  request_.birthMonth = month;
  request_.birthDay = day;
  return *this;
}
AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
  // Set for either answer, so that "no" can be told from "not stated".
  request_.childDirectedSet = true;
  request_.childDirected = childDirected;
  return *this;
}
AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
  request_.extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

eng::ScreenRect BannerArea(BannerSize size, BannerPosition position, glm::vec2 screen) {
  constexpr float kShortSideDp = 360.0f;
  // Without this an empty screen would make dp zero and the division below meaningless.
  if (screen.x <= 0.0f || screen.y <= 0.0f) return {};
  const float dp = std::min(screen.x, screen.y) / kShortSideDp;  // pixels per dp
  const glm::vec2 screenDp = screen / dp;
  glm::vec2 sizeDp{320.0f, 50.0f};
  if (size == BannerSize::FullWidthAdaptive) {
    // The upper bound is never under 50 dp: the screen's height is at least its short side, 360 dp.
    const float most = std::min(90.0f, 0.15f * screenDp.y);
    // On 1920 x 1080, dp is 3 and the screen 640 x 360 dp: 100 dp is cut to 54, or 162 pixels. On
    // 1080 x 2400 the width is 360 dp: 56.25 rounds to 56, or 168 pixels.
    sizeDp = {screenDp.x, std::clamp(std::round(screenDp.x * 50.0f / 320.0f), 50.0f, most)};
  }
  const glm::vec2 px = glm::min(sizeDp * dp, screen);
  // y grows upward: a top banner of 162 pixels on 1080 rows starts at 918.
  const float y = position == BannerPosition::Top ? screen.y - px.y : 0.0f;
  return {{(screen.x - px.x) * 0.5f, y}, px};
}

AdsSdk* Of(eng::Engine& engine) {
  // A guest of another type gives nullptr.
  return dynamic_cast<AdsSdk*>(&engine.guest());
}

}  // namespace adsdk
