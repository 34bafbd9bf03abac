// The advertising SDK as the game sees it: banner, interstitial and rewarded advertisements, a
// request builder, and load, show and life-cycle events. Events are delivered on the main thread
// when the engine pumps the SDK at the start of a frame.
//
// Two implementations: NeverFillAds (no network: every load fails) and TestAds (loads after a short
// delay and shows a full-screen test advertisement that the player closes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Time.h"

namespace eng {

enum class AdGender { Unknown, Male, Female };

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  int birthYear = 0, birthMonth = 0, birthDay = 0;
  bool childDirectedSet = false;
  bool childDirected = false;
  std::vector<std::pair<std::string, std::string>> extras;
};

class AdRequestBuilder {
 public:
  static constexpr const char* kSimulator = "SIMULATOR";  // the SDK's marker for an emulator

  AdRequestBuilder& AddTestDevice(std::string id);
  AdRequestBuilder& AddKeyword(std::string word);
  AdRequestBuilder& SetGender(AdGender g);
  AdRequestBuilder& SetBirthday(int year, int month, int day);
  AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
  AdRequestBuilder& AddExtra(std::string key, std::string value);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

// Life-cycle events of one advertisement; unset handlers are skipped.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void(const std::string& message)> failedToShow;              // rewarded only
  std::function<void(const std::string& type, double amount)> earnedReward;  // rewarded only
};

enum class BannerSize { SmartBanner, Banner };
enum class BannerPosition { Top, Bottom };

class Advert {
 public:
  virtual ~Advert() = default;
  AdEvents events;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void SetPauseWhileCovered(bool pause) = 0;  // honoured on some phones only
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<Advert> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition pos) = 0;
  virtual std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) = 0;

  // Main-thread delivery of pending events; called by the engine at the start of a frame.
  virtual void Pump(Micros now) = 0;
  // A full-screen advertisement is covering the game (touches go to it).
  virtual bool covering() const { return false; }
  virtual void CloseCovering() {}  // the player closes it
  virtual std::string coveringText() const { return {}; }
};

std::unique_ptr<AdsSdk> MakeNeverFillAds();
std::unique_ptr<AdsSdk> MakeTestAds(double loadDelaySeconds = 1.0);

}  // namespace eng
