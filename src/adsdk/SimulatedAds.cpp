/*
 * Simulates an advertising SDK with no network behind it. Adverts do not call their handlers
 * directly: they post events to the SDK's queue, and Deliver runs those that are due at the start
 * of a frame. The SDK also keeps plain pointers to the live banners and to the advert that covers
 * the game, from which it answers the engine's questions about touches and drawing. Destroy takes
 * an advert out of both and silences its pending events. Adverts hold a reference to the SDK, so
 * it must outlive them.
 */
#include "adsdk/SimulatedAds.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/FlatPicture.h"
#include "engine/Time.h"

namespace adsdk {

namespace {

// Shared machinery: each advert queues its events; the SDK delivers them when the engine hands it
// the start of a frame.
struct Queue {
  struct Item {
    eng::Micros due;
    // Weak, so a waiting event does not keep the flag of a deleted advert in being.
    std::weak_ptr<bool> alive;
    std::function<void()> call;
  };
  std::vector<Item> items;
  // The time of the last Pump; delays are counted from it, not from the moment of the call.
  eng::Micros now = 0;

  // Even with no delay the call waits for a later Pump, so a handler never runs inside the Load or
  // Show that caused it.
  void Post(eng::Micros delay, const std::shared_ptr<bool>& alive, std::function<void()> call) {
    items.push_back({now + delay, alive, std::move(call)});
  }
  // Runs what is due by t, in the order posted and not by due time. With t = 100 and items due at
  // 50, 200 and 80, the partition puts 200 in front, and 50 and 80 move out and run.
  void Pump(eng::Micros t) {
    now = t;
    // Due items leave the queue before any runs, because a handler may post again and so
    // reallocate items. What it posts waits for the next Pump.
    std::vector<Item> due;
    auto keep = std::stable_partition(items.begin(), items.end(), [t](const Item& i) { return i.due > t; });
    std::move(keep, items.end(), std::back_inserter(due));
    items.erase(keep, items.end());
    for (Item& i : due) {
      // Checked just before each call, so a handler that destroys an advert also stops that
      // advert's events later in this same batch.
      auto a = i.alive.lock();
      if (a && *a) i.call();
    }
  }
};

enum class Kind { Banner, Interstitial, Rewarded };

// Named ahead because the two classes refer to each other; the SimAdvert methods that reach into
// the SDK are defined below SimAds.
class SimAds;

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

// Shared by all its adverts, which use queue, showing and banners directly.
class SimAds final : public AdsSdk {
 public:
  SimAds(bool fillsLoads, eng::Micros loadDelay) : fills(fillsLoads), delay(loadDelay) {}
  void SetPauseWhileCovered(bool) override {}
  void Initialize(const std::string&) override {}
  std::unique_ptr<Advert> CreateBanner(const std::string&, BannerSize size, BannerPosition position) override {
    auto ad = std::make_unique<SimAdvert>(*this, size, position);
    // Not an owner: the caller holds the advert, and Destroy, also run by the destructor, removes
    // this pointer.
    banners.push_back(ad.get());
    return ad;
  }
  std::unique_ptr<Advert> CreateInterstitial(const std::string&) override {
    return std::make_unique<SimAdvert>(*this, Kind::Interstitial);
  }
  std::unique_ptr<Advert> CreateRewarded(const std::string&) override {
    return std::make_unique<SimAdvert>(*this, Kind::Rewarded);
  }
  void Deliver(eng::Micros now) override { queue.Pump(now); }
  bool covering() const override { return showing != nullptr; }
  void CoverTouched() override {  // a tap closes what covers the game
    // showing is cleared first, so the game is uncovered at once, while the closed event arrives
    // with the next Deliver.
    if (SimAdvert* ad = std::exchange(showing, nullptr)) ad->Close();
  }
  std::string coveringText() const override {
    if (!showing) return "";
    // A banner covers the game only through its opened page, hence the different text.
    return showing->kind() == Kind::Banner ? "Test advertisement page - tap to return to the game"
                                           : "Test advertisement - tap to close";
  }
  const BannerOnScreen* banner() const override {
    // The newest banner on the screen lies over any older one.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
      if ((*it)->onScreen()) return &(*it)->view();
    return nullptr;
  }
  void StripTapped() override {
    if (showing) return;  // nothing shows through a covering advertisement
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
      if (!(*it)->onScreen()) continue;
      // The banner stays loaded under its page, so it is on the screen again when the page closes.
      showing = *it;
      showing->Open();
      return;
    }
  }

  Queue queue;
  // False: each load fails with "No fill". True: it succeeds after delay.
  const bool fills;
  const eng::Micros delay;
  SimAdvert* showing = nullptr;     // what covers the game now, if anything
  std::vector<SimAdvert*> banners;  // banners not yet destroyed, oldest first

  // The banner: a light strip with a dark edge toward the game and a badge saying what it is.
  void DrawStrip(glm::vec2 screen, eng::FlatPicture& out) const override {
    const BannerOnScreen* b = banner();
    if (!b) return;
    const eng::ScreenRect area = b->Area(screen);
    const float h = area.size.y;
    // At least one pixel: below a height of 25 the 4% would be thinner than that.
    const float edge = std::max(1.0f, h * 0.04f);
    const bool top = b->position == BannerPosition::Top;
    out.AddBox(area.origin, area.origin + area.size, {0.95f, 0.95f, 0.9f, 1.0f});
    // y grows upward, so a top banner has its edge at its lowest rows and a bottom banner at its
    // highest.
    const float edgeY = top ? area.origin.y : area.origin.y + h - edge;
    out.AddBox({area.origin.x, edgeY}, {area.origin.x + area.size.x, edgeY + edge}, {0.3f, 0.32f, 0.36f, 1.0f});
    // All measures follow the strip's height. At 162 pixels the badge is 259.2 wide and 81 high,
    // 32.4 in from the left, with 40.5 free above and below.
    const glm::vec2 badgeLo = area.origin + glm::vec2(h * 0.2f, h * 0.25f);
    const glm::vec2 badgeHi = badgeLo + glm::vec2(h * 1.6f, h * 0.5f);
    out.AddBox(badgeLo, badgeHi, {0.98f, 0.75f, 0.15f, 1.0f});
    out.AddLine("TEST AD", (badgeLo + badgeHi) * 0.5f, h * 0.28f, {0.1f, 0.1f, 0.1f, 1.0f});
    out.AddLine(b->text, area.origin + area.size * 0.5f, h * 0.32f, {0.12f, 0.14f, 0.2f, 1.0f});
  }
  // What covers the game: a full-screen card with one line of text.
  void DrawCover(glm::vec2 screen, eng::FlatPicture& out) const override {
    if (!showing) return;
    out.AddBox({0, 0}, screen, {0.08f, 0.1f, 0.16f, 0.96f});
    out.AddLine(coveringText(), screen * 0.5f, screen.y * 0.06f, glm::vec4(1.0f));
  }
};

SimAdvert::SimAdvert(SimAds& sdk, BannerSize size, BannerPosition position) : sdk_(sdk), kind_(Kind::Banner) {
  view_.size = size;
  view_.position = position;
  view_.text = "Test advertisement banner - tap to open";
}

SimAdvert::~SimAdvert() {
  Destroy();
}

// The outcome comes as an event in both cases. With a delay of 1 s and the last Deliver at 5 s,
// the advert counts as loaded from the first Deliver at 6 s or later.
void SimAdvert::Load(const AdRequest&) {
  if (destroyed_) return;
  if (!sdk_.fills) {
    sdk_.queue.Post(0, alive_, [this] {
      if (events.failedToLoad) events.failedToLoad("No fill");
    });
    return;
  }
  sdk_.queue.Post(sdk_.delay, alive_, [this] {
    // Set before the handler runs, so the handler can already call Show.
    loaded_ = true;
    if (events.loaded) events.loaded();
  });
}

// A banner is only unhidden; if it is not loaded yet, it appears when its load completes. The
// other kinds cover the game, and need a new Load before they can show again.
void SimAdvert::Show() {
  if (kind_ == Kind::Banner) {
    hidden_ = false;
    return;
  }
  if (!IsLoaded()) return;
  loaded_ = false;  // an interstitial shows once
  sdk_.showing = this;
  Open();
}

void SimAdvert::Hide() {
  if (kind_ == Kind::Banner) hidden_ = true;
}

// Only posts the event; the caller has already set showing.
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

// Final: destroyed_ is never reset, so a later Load does nothing. If this advert covers the game
// the cover goes without a closed event. A second call, as from the destructor, changes nothing
// more.
void SimAdvert::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  *alive_ = false;
  if (sdk_.showing == this) sdk_.showing = nullptr;
  std::erase(sdk_.banners, this);
}

}  // namespace

std::unique_ptr<AdsSdk> MakeNeverFillAds() {
  // The delay of 0 is not used, since a load that fails is posted without one.
  return std::make_unique<SimAds>(false, 0);
}
std::unique_ptr<AdsSdk> MakeTestAds(double loadDelaySeconds) {
  return std::make_unique<SimAds>(true, eng::ToMicros(loadDelaySeconds));
}

}  // namespace adsdk
