#include "engine/Ads.h"

#include <algorithm>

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

class SimAdvert final : public Advert {
public:
  SimAdvert(Queue& q, Kind kind, bool fills, Micros delay, bool* covering)
      : q_(q), kind_(kind), fills_(fills), delay_(delay), covering_(covering) {}
  ~SimAdvert() override { *alive_ = false; }

  void Load(const AdRequest&) override {
    if (destroyed_) return;
    if (!fills_) {
      q_.Post(0, alive_, [this] {
        if (events.failedToLoad) events.failedToLoad("No fill");
      });
      return;
    }
    q_.Post(delay_, alive_, [this] {
      loaded_ = true;
      if (events.loaded) events.loaded();
    });
  }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override {
    if (!IsLoaded() || kind_ == Kind::Banner) return;
    loaded_ = false;  // an interstitial shows once
    if (covering_) *covering_ = true;
    showing_ = true;
    if (events.opening) q_.Post(0, alive_, [this] { events.opening(); });
  }
  void Destroy() override {
    destroyed_ = true;
    loaded_ = false;
    *alive_ = false;
    if (showing_ && covering_) *covering_ = false;
  }
  void Close() {
    if (!showing_) return;
    showing_ = false;
    if (covering_) *covering_ = false;
    if (events.closed) q_.Post(0, alive_, [this] { events.closed(); });
  }
  bool showing() const { return showing_; }

private:
  Queue& q_;
  Kind kind_;
  bool fills_;
  Micros delay_;
  bool* covering_;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool showing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SimAds final : public AdsSdk {
public:
  SimAds(bool fills, Micros delay) : fills_(fills), delay_(delay) {}
  void SetPauseWhileCovered(bool) override {}
  void Initialize(const std::string&) override {}
  std::unique_ptr<Advert> CreateBanner(const std::string&, BannerSize, BannerPosition) override {
    return Make(Kind::Banner);
  }
  std::unique_ptr<Advert> CreateInterstitial(const std::string&) override { return Make(Kind::Interstitial); }
  std::unique_ptr<Advert> CreateRewarded(const std::string&) override { return Make(Kind::Rewarded); }
  void Pump(Micros now) override { q_.Pump(now); }
  bool covering() const override { return covering_; }
  void CloseCovering() override {
    for (auto& w : adverts_) {
      if (auto a = w.lock(); a && *a.get() && a->first) a->first->Close();
    }
    covering_ = false;
  }
  std::string coveringText() const override { return covering_ ? "Test advertisement - tap to close" : ""; }

private:
  // Each advert is tracked through a small holder so that closing finds the one showing.
  struct Holder {
    SimAdvert* first;
    explicit operator bool() const { return first != nullptr; }
  };
  std::unique_ptr<Advert> Make(Kind kind) {
    auto ad = std::make_unique<HeldAdvert>(q_, kind, fills_, delay_, &covering_);
    adverts_.push_back(ad->holder);
    std::erase_if(adverts_, [](const std::weak_ptr<Holder>& w) { return w.expired(); });
    return ad;
  }
  class HeldAdvert final : public Advert {
  public:
    HeldAdvert(Queue& q, Kind kind, bool fills, Micros delay, bool* covering)
        : inner(q, kind, fills, delay, covering), holder(std::make_shared<Holder>(Holder{&inner})) {}
    void Load(const AdRequest& r) override {
      inner.events = events;
      inner.Load(r);
    }
    bool IsLoaded() const override { return inner.IsLoaded(); }
    void Show() override {
      inner.events = events;
      inner.Show();
    }
    void Destroy() override { inner.Destroy(); }
    SimAdvert inner;
    std::shared_ptr<Holder> holder;
  };

  Queue q_;
  bool fills_;
  Micros delay_;
  bool covering_ = false;
  std::vector<std::weak_ptr<Holder>> adverts_;
};

}  // namespace

std::unique_ptr<AdsSdk> MakeNeverFillAds() { return std::make_unique<SimAds>(false, 0); }
std::unique_ptr<AdsSdk> MakeTestAds(double loadDelaySeconds) {
  return std::make_unique<SimAds>(true, ToMicros(loadDelaySeconds));
}

}  // namespace eng
