#include "engine/Ads.h"

#include <algorithm>
#include <utility>

namespace eng {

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
  request_.childDirectedSet = true;
  request_.childDirected = childDirected;
  return *this;
}
AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
  request_.extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

namespace {

// Shared machinery: each advert queues its events; the SDK delivers them at Pump.
struct Queue {
  struct Item {
    Micros due;
    std::weak_ptr<bool> alive;
    std::function<void()> call;
  };
  std::vector<Item> items;
  Micros now = 0;

  void Post(Micros delay, const std::shared_ptr<bool>& alive, std::function<void()> call) {
    items.push_back({now + delay, alive, std::move(call)});
  }
  void Pump(Micros t) {
    now = t;
    std::vector<Item> due;
    auto keep = std::stable_partition(items.begin(), items.end(), [t](const Item& i) { return i.due > t; });
    std::move(keep, items.end(), std::back_inserter(due));
    items.erase(keep, items.end());
    for (Item& i : due) {
      auto a = i.alive.lock();
      if (a && *a) i.call();
    }
  }
};

enum class Kind { Banner, Interstitial, Rewarded };

class SimAds;

class SimAdvert final : public Advert {
 public:
  SimAdvert(SimAds& sdk, Kind kind) : sdk_(sdk), kind_(kind) {}
  ~SimAdvert() override;

  void Load(const AdRequest&) override;
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override;
  void Destroy() override;
  void Close();  // the player closes the full-screen advertisement

 private:
  SimAds& sdk_;
  Kind kind_;
  bool loaded_ = false;
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // late events find it gone
};

class SimAds final : public AdsSdk {
 public:
  SimAds(bool fillsLoads, Micros loadDelay) : fills(fillsLoads), delay(loadDelay) {}
  void SetPauseWhileCovered(bool) override {}
  void Initialize(const std::string&) override {}
  std::unique_ptr<Advert> CreateBanner(const std::string&, BannerSize, BannerPosition) override {
    return std::make_unique<SimAdvert>(*this, Kind::Banner);
  }
  std::unique_ptr<Advert> CreateInterstitial(const std::string&) override {
    return std::make_unique<SimAdvert>(*this, Kind::Interstitial);
  }
  std::unique_ptr<Advert> CreateRewarded(const std::string&) override {
    return std::make_unique<SimAdvert>(*this, Kind::Rewarded);
  }
  void Pump(Micros now) override { queue.Pump(now); }
  bool covering() const override { return showing != nullptr; }
  void CloseCovering() override {
    if (SimAdvert* ad = std::exchange(showing, nullptr)) ad->Close();
  }
  std::string coveringText() const override { return showing ? "Test advertisement - tap to close" : ""; }

  Queue queue;
  const bool fills;
  const Micros delay;
  SimAdvert* showing = nullptr;  // the full-screen advertisement up now, if any
};

SimAdvert::~SimAdvert() {
  Destroy();
}

void SimAdvert::Load(const AdRequest&) {
  if (destroyed_) return;
  if (!sdk_.fills) {
    sdk_.queue.Post(0, alive_, [this] {
      if (events.failedToLoad) events.failedToLoad("No fill");
    });
    return;
  }
  sdk_.queue.Post(sdk_.delay, alive_, [this] {
    loaded_ = true;
    if (events.loaded) events.loaded();
  });
}

void SimAdvert::Show() {
  if (!IsLoaded() || kind_ == Kind::Banner) return;
  loaded_ = false;  // an interstitial shows once
  sdk_.showing = this;
  sdk_.queue.Post(0, alive_, [this] {
    if (events.opening) events.opening();
  });
}

void SimAdvert::Close() {
  sdk_.queue.Post(0, alive_, [this] {
    if (events.closed) events.closed();
  });
}

void SimAdvert::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  *alive_ = false;
  if (sdk_.showing == this) sdk_.showing = nullptr;
}

}  // namespace

std::unique_ptr<AdsSdk> MakeNeverFillAds() {
  return std::make_unique<SimAds>(false, 0);
}
std::unique_ptr<AdsSdk> MakeTestAds(double loadDelaySeconds) {
  return std::make_unique<SimAds>(true, ToMicros(loadDelaySeconds));
}

}  // namespace eng
