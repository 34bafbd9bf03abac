/*
 * Simulates the advertising SDK in memory, with loads that either succeed after a delay or fail.
 * Adverts post their events to one queue held by the SDK, and Pump delivers those that are due, so
 * handlers run there and not inside Load, Show or Close. The SDK also tracks the covering advert
 * and the live banners through plain pointers, which Destroy removes.
 */
#include "engine/Ads.h"

#include <algorithm>
#include <cmath>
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
    // Held weakly so that a waiting event does not keep a deleted advert's flag in existence.
    std::weak_ptr<bool> alive;
    std::function<void()> call;
  };
  std::vector<Item> items;
  Micros now = 0;

  void Post(Micros delay, const std::shared_ptr<bool>& alive, std::function<void()> call) {
    // The delay counts from the time of the last Pump, not from the moment of the call.
    items.push_back({now + delay, alive, std::move(call)});
  }
  void Pump(Micros t) {
    now = t;
    std::vector<Item> due;
    // Due items leave the list before any handler runs, because a handler may call Post and change
    // items. Such a new event waits for the next Pump even with a delay of 0. The stable partition
    // keeps due events in posting order.
    auto keep = std::stable_partition(items.begin(), items.end(), [t](const Item& i) { return i.due > t; });
    std::move(keep, items.end(), std::back_inserter(due));
    items.erase(keep, items.end());
    for (Item& i : due) {
      // Tested just before each call, since an earlier handler in the same batch may have
      // destroyed this advert.
      auto a = i.alive.lock();
      if (a && *a) i.call();
    }
  }
};

enum class Kind { Banner, Interstitial, Rewarded };

class SimAds;

// One advert of any kind. Banners appear once loaded unless hidden, while the full-screen kinds
// need Show and use up their load. The SDK must outlive its adverts, because the destructor goes
// back to it through sdk_.
class SimAdvert final : public Advert {
 public:
  SimAdvert(SimAds& sdk, Kind kind) : sdk_(sdk), kind_(kind) {}
  SimAdvert(SimAds& sdk, BannerSize size, BannerPosition position);
  ~SimAdvert() override;

  void Load(const AdRequest&) override;
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override;
  void Hide() override;
  void Destroy() override;
  void Open();   // the player opened the advertisement: it covers the game
  void Close();  // the player closes what covers the game

  Kind kind() const { return kind_; }
  bool onScreen() const { return kind_ == Kind::Banner && IsLoaded() && !hidden_; }
  const BannerOnScreen& view() const { return view_; }

 private:
  SimAds& sdk_;
  Kind kind_;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool hidden_ = false;                                         // banners only
  BannerOnScreen view_;                                         // banners only
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // late events find it gone
};

class SimAds final : public AdsSdk {
 public:
  SimAds(bool fillsLoads, Micros loadDelay) : fills(fillsLoads), delay(loadDelay) {}
  void SetPauseWhileCovered(bool) override {}
  void Initialize(const std::string&) override {}
  std::unique_ptr<Advert> CreateBanner(const std::string&, BannerSize size, BannerPosition position) override {
    auto ad = std::make_unique<SimAdvert>(*this, size, position);
    // The caller owns the banner; this list just observes it until Destroy takes it out.
    banners.push_back(ad.get());
    return ad;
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
    // showing is cleared first, so covering() is already false when the closed event arrives at a
    // later Pump.
    if (SimAdvert* ad = std::exchange(showing, nullptr)) ad->Close();
  }
  std::string coveringText() const override {
    if (!showing) return "";
    return showing->kind() == Kind::Banner ? "Test advertisement page - tap to return to the game"
                                           : "Test advertisement - tap to close";
  }
  const BannerOnScreen* banner() const override {
    // The newest banner on the screen lies over any older one.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
      if ((*it)->onScreen()) return &(*it)->view();
    return nullptr;
  }
  void TapBanner() override {
    if (showing) return;  // nothing shows through a covering advertisement
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
      if (!(*it)->onScreen()) continue;
      // The banner itself becomes the covering advert and stays loaded, so it is on the screen
      // again after closing.
      showing = *it;
      showing->Open();
      return;
    }
  }

  Queue queue;
  const bool fills;
  const Micros delay;
  SimAdvert* showing = nullptr;     // what covers the game now, if anything
  std::vector<SimAdvert*> banners;  // banners not yet destroyed, oldest first
};

SimAdvert::SimAdvert(SimAds& sdk, BannerSize size, BannerPosition position) : sdk_(sdk), kind_(Kind::Banner) {
  view_.size = size;
  view_.position = position;
  view_.text = "Test advertisement banner - tap to open";
}

SimAdvert::~SimAdvert() {
  Destroy();
}

void SimAdvert::Load(const AdRequest&) {
  if (destroyed_) return;
  if (!sdk_.fills) {
    // A delay of 0 still means the next Pump, so the failure is never reported from within Load.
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
  if (kind_ == Kind::Banner) {
    // Needs no load check: a banner shown early simply appears when its load completes.
    hidden_ = false;
    return;
  }
  // Showing too early does nothing and raises no event.
  if (!IsLoaded()) return;
  // Another Load is needed before the next Show, for rewarded adverts as well.
  loaded_ = false;  // an interstitial shows once
  // The game counts as covered from here on, while the opening event waits for Pump.
  sdk_.showing = this;
  Open();
}

void SimAdvert::Hide() {
  if (kind_ == Kind::Banner) hidden_ = true;
}

void SimAdvert::Open() {
  sdk_.queue.Post(0, alive_, [this] {
    if (events.opening) events.opening();
  });
}

void SimAdvert::Close() {
  sdk_.queue.Post(0, alive_, [this] {
    if (events.closed) events.closed();
  });
}

// May be called repeatedly, and the destructor does so. Clearing the shared flag silences events
// still queued, so an advert destroyed while covering the game sends no closed event.
void SimAdvert::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  *alive_ = false;
  if (sdk_.showing == this) sdk_.showing = nullptr;
  std::erase(sdk_.banners, this);
}

}  // namespace

ScreenRect BannerArea(BannerSize size, BannerPosition position, glm::vec2 screen) {
  constexpr float kShortSideDp = 360.0f;
  // An empty rectangle for a screen without area also avoids dividing by a zero scale below.
  if (screen.x <= 0.0f || screen.y <= 0.0f) return {};
  const float dp = std::min(screen.x, screen.y) / kShortSideDp;  // pixels per dp
  const glm::vec2 screenDp = screen / dp;
  glm::vec2 sizeDp{320.0f, 50.0f};
  if (size == BannerSize::FullWidthAdaptive) {
    // The upper bound is never under 50 dp: the screen's height is at least its short side, 360 dp.
    const float most = std::min(90.0f, 0.15f * screenDp.y);
    // At 1920 x 1080 one dp is 3 pixels and the screen is 640 x 360 dp. The scaled height of 100
    // dp is cut to 54, giving 1920 x 162 pixels. At 1080 x 1920 the height is 56 dp, or 168
    // pixels.
    sizeDp = {screenDp.x, std::clamp(std::round(screenDp.x * 50.0f / 320.0f), 50.0f, most)};
  }
  const glm::vec2 px = glm::min(sizeDp * dp, screen);
  // With the origin at the bottom, a 162-pixel banner at the top of a 1080-pixel screen starts at
  // y = 918.
  const float y = position == BannerPosition::Top ? screen.y - px.y : 0.0f;
  return {{(screen.x - px.x) * 0.5f, y}, px};
}

std::unique_ptr<AdsSdk> MakeNeverFillAds() {
  // The delay plays no part here, as failures are posted without one.
  return std::make_unique<SimAds>(false, 0);
}
std::unique_ptr<AdsSdk> MakeTestAds(double loadDelaySeconds) {
  return std::make_unique<SimAds>(true, ToMicros(loadDelaySeconds));
}

}  // namespace eng
