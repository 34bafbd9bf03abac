// Prebuild: makes a list of named things on worker threads while the program starts, so that
// generated content (images, sounds) is ready when first asked for. Asking for a thing not made
// yet makes it on the asking thread or waits for the worker already on it; each is handed out once.
// The workers only call the maker, which must touch no shared state.
//
// With no workers (zero asked for, or a build without threads, where no thread is ever started)
// nothing is made ahead: each thing is made on the asking thread when it is asked for, so a caller
// that wants content ready early asks for it a little each frame within a time budget.
//
// It is the one helper of the content makers that may start threads. Its users are the renderer's
// images and the sound driver's sounds; zero workers are asked for at run time through
// RendererSetup::painters and AlAudio's `synthesizers`, and a build with ARTILLERO_THREADS=OFF starts
// none at all.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef ARTILLERO_THREADS
#error "ARTILLERO_THREADS comes from the assets library's build settings"
#endif
#if ARTILLERO_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace assets {

// Whether this build may start threads (the CMake option ARTILLERO_THREADS).
inline constexpr bool kThreadsBuilt = ARTILLERO_THREADS != 0;

// Workers worth starting for content on this machine: the cores there are, at most `most`, at least
// one; none in a build without threads.
inline unsigned DefaultWorkers(unsigned most) {
#if ARTILLERO_THREADS
  return std::clamp(std::thread::hardware_concurrency(), 1u, most);
#else
  (void)most;
  return 0;
#endif
}

template <class T>
class Prebuild {
 public:
  using Maker = std::function<std::optional<T>(std::string_view)>;

  // `workers` beyond the list's length, or any in a build without threads, are not started.
  Prebuild(std::vector<std::string> names, Maker make, unsigned workers) : make_(std::move(make)) {
    slots_.reserve(names.size());
    for (std::string& n : names) slots_.push_back(std::make_unique<Slot>(std::move(n)));
#if ARTILLERO_THREADS
    workers = std::min<unsigned>(workers, static_cast<unsigned>(slots_.size()));
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
#else
    (void)workers;
#endif
  }
  ~Prebuild() {
#if ARTILLERO_THREADS
    stop_ = true;
    for (std::thread& t : workers_) t.join();
#endif
  }
  Prebuild(const Prebuild&) = delete;
  Prebuild& operator=(const Prebuild&) = delete;

  // The made thing (itself empty if the maker gave nothing); nullopt if the name is not on the
  // list or was handed out before.
  std::optional<std::optional<T>> Take(std::string_view name) {
    Slot* slot = Find(name);
    if (!slot) return std::nullopt;
    int pending = kPending;
    if (slot->state.compare_exchange_strong(pending, kMaking)) Make(*slot);
#if ARTILLERO_THREADS
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return slot->state.load() >= kDone; });
#endif
    if (slot->state.load() == kTaken) return std::nullopt;
    slot->state = kTaken;
    return std::move(slot->value);
  }

  bool Has(std::string_view name) const {
    for (const auto& s : slots_) {
      if (s->name == name) return s->state.load() != kTaken;
    }
    return false;
  }

  unsigned workers() const {
#if ARTILLERO_THREADS
    return static_cast<unsigned>(workers_.size());
#else
    return 0;
#endif
  }

 private:
  enum : int { kPending, kMaking, kDone, kTaken };
  struct Slot {
    explicit Slot(std::string n) : name(std::move(n)) {}
    std::string name;
    std::atomic<int> state{kPending};
    std::optional<T> value;
  };

  Slot* Find(std::string_view name) {
    for (auto& s : slots_) {
      if (s->name == name) return s.get();
    }
    return nullptr;
  }
  void Make(Slot& slot) {
    std::optional<T> value = make_(slot.name);
#if ARTILLERO_THREADS
    {
      std::lock_guard lock(mutex_);
      slot.value = std::move(value);
      slot.state = kDone;
    }
    done_.notify_all();
#else
    slot.value = std::move(value);
    slot.state = kDone;
#endif
  }

  Maker make_;
  std::vector<std::unique_ptr<Slot>> slots_;
#if ARTILLERO_THREADS
  void Work() {
    for (auto& s : slots_) {
      if (stop_) return;
      int pending = kPending;
      if (s->state.compare_exchange_strong(pending, kMaking)) Make(*s);
    }
  }

  std::mutex mutex_;
  std::condition_variable done_;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
#endif
};

}  // namespace assets
