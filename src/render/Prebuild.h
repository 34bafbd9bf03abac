// Prebuild: makes a list of named things on worker threads while the program starts, so that
// generated content (textures, sounds) is ready when first asked for. Asking for a thing not made
// yet makes it on the asking thread or waits for the worker already on it; each is handed out once.
// The workers only call the maker, which must touch no shared state.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace render {

template <class T>
class Prebuild {
 public:
  using Maker = std::function<std::optional<T>(std::string_view)>;

  Prebuild(std::vector<std::string> names, Maker make, unsigned threads) : make_(std::move(make)) {
    slots_.reserve(names.size());
    for (std::string& n : names) slots_.push_back(std::make_unique<Slot>(std::move(n)));
    threads = std::min<unsigned>(threads, static_cast<unsigned>(slots_.size()));
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  }
  ~Prebuild() {
    stop_ = true;
    for (std::thread& t : workers_) t.join();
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
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return slot->state.load() >= kDone; });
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
    {
      std::lock_guard lock(mutex_);
      slot.value = std::move(value);
      slot.state = kDone;
    }
    done_.notify_all();
  }
  void Work() {
    for (auto& s : slots_) {
      if (stop_) return;
      int pending = kPending;
      if (s->state.compare_exchange_strong(pending, kMaking)) Make(*s);
    }
  }

  Maker make_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};

}  // namespace render
