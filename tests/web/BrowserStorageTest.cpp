/*
 * Checks that settings kept in a browser's key-value storage survive a new visit, damaged text, a
 * full store and a storage that is switched off. A test plants text in FakeStore or limits it,
 * opens a settings store over it with Store(), then looks at the fake's items and the log. The
 * fake outlives the stores opened on it, so opening another one stands for a later visit to the
 * page.
 */
#include "platform/web/BrowserStorage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

using web::BrowserStorage;

// A browser's storage in memory, which can be switched off or fill up like a real one.
class FakeStore final : public web::KeyValueStore {
 public:
  std::map<std::string, std::string> items;
  bool off = false;       // every read fails, every write is refused
  size_t room = 1 << 20;  // bytes the whole store may hold

  // The first part of the answer says whether storage could be read at all, the second holds the
  // text or nothing. A missing key is therefore a successful read with no text, unlike storage
  // that is off.
  Got Get(const std::string& key) override {
    if (off) return {false, {}};
    auto it = items.find(key);
    return {true, it == items.end() ? std::optional<std::string>() : it->second};
  }
  bool Set(const std::string& key, const std::string& text) override {
    // Counts what the store would hold after the write: the new text plus the values under other
    // keys, since the old value of this key is replaced. With room for 10, rewriting a 7-byte text
    // fits, but a copy under a second key makes 14 and is refused.
    size_t used = text.size();
    for (const auto& [k, v] : items) used += k == key ? 0 : v.size();
    if (off || used > room) return false;
    items[key] = text;
    return true;
  }
  void Remove(const std::string& key) override { items.erase(key); }
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : items) keys.push_back(k);
    return keys;
  }
  std::vector<std::string> Copies() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : items) {
      // A match at position 0 means that the key begins with the prefix of the set-aside copies.
      if (k.rfind(std::string(BrowserStorage::kKey) + ".bad-", 0) == 0) out.push_back(v);
    }
    return out;
  }
};

class BrowserStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.Keep(true);
    log.SetEcho(false);
  }
  eng::SettingsStore Store() { return eng::SettingsStore(std::make_unique<BrowserStorage>(fake), &log); }

  FakeStore fake;
  eng::Log log;
};

TEST_F(BrowserStorageTest, SettingsOutliveTheStoreThatWroteThem) {
  {
    eng::SettingsStore s = Store();
    s.SetInt("privacidad", 1);
    s.SetInt("SaveNivel", 4);
  }
  // The writer was destroyed at the end of its block, so these values can come only from the fake.
  EXPECT_EQ(Store().GetInt("SaveNivel"), 4);
  EXPECT_EQ(Store().GetInt("privacidad"), 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BrowserStorageTest, ADamagedTextIsKeptAsideWholeBeforeItIsReplacedAndSaidOnce) {
  // The length is given because the text holds a zero byte: 16 characters, the zero and 7 more
  // make 24. Without it the string would stop at 16 and the test could not show that the copy is
  // whole.
  fake.items[BrowserStorage::kKey] = std::string("not our settings\0 at all", 24);
  eng::SettingsStore s = Store();
  EXPECT_TRUE(s.values().empty());
  ASSERT_EQ(fake.Copies(), std::vector<std::string>{std::string("not our settings\0 at all", 24)});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("the original is saved as artillero:settings.bad-"), std::string::npos)
      << log.Lines()[0];
  s.SetInt("SaveFx", 1);
  EXPECT_EQ(Store().GetInt("SaveFx"), 1) << "the store goes on working";
}

TEST_F(BrowserStorageTest, OnlyTheNewestDamagedCopiesAreKept) {
  // Three more damaged texts than are kept, so numbers 0, 1 and 2 must have been dropped by the
  // end.
  for (int i = 0; i < BrowserStorage::kKeptCopies + 3; ++i) {
    fake.items[BrowserStorage::kKey] = "damaged " + std::to_string(i);
    (void)Store();
  }
  const std::vector<std::string> copies = fake.Copies();
  ASSERT_EQ(copies.size(), static_cast<size_t>(BrowserStorage::kKeptCopies));
  for (int i = 3; i < BrowserStorage::kKeptCopies + 3; ++i)
    EXPECT_NE(std::find(copies.begin(), copies.end(), "damaged " + std::to_string(i)), copies.end()) << i;
}

TEST_F(BrowserStorageTest, StorageSwitchedOffPlaysOnWithDefaultsAndWritesNothing) {
  fake.off = true;
  eng::SettingsStore s = Store();
  s.SetInt("SaveFx", 1);
  EXPECT_EQ(s.GetInt("SaveFx"), 1) << "for this visit";
  EXPECT_TRUE(fake.items.empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("the browser keeps no storage for this page"), std::string::npos) << log.Lines()[0];
}

TEST_F(BrowserStorageTest, AFullStorageRefusesTheWriteOnceAndKeepsWhatItHeld) {
  {
    eng::SettingsStore s = Store();
    s.SetInt("SaveNivel", 2);
  }
  const std::string held = fake.items[BrowserStorage::kKey];
  // Room for exactly the text already held, so adding SaveRecord makes it too long. The second
  // write fails as well, but the log must still hold one line.
  fake.room = held.size();
  eng::SettingsStore s = Store();
  s.SetInt("SaveRecord", 900);
  s.SetInt("SaveRecord", 901);
  EXPECT_EQ(fake.items[BrowserStorage::kKey], held);
  EXPECT_EQ(log.Count("Settings could not be written to browser storage artillero:settings; keeping them for this run "
                      "only (the browser's storage is full or switched off)"),
            1);
}

TEST_F(BrowserStorageTest, ADamagedTextIsNotReplacedWhenNoCopyOfItFits) {
  fake.items[BrowserStorage::kKey] = "damaged";
  fake.room = 10;  // the text fits, a second copy of it does not
  (void)Store();
  EXPECT_EQ(fake.items[BrowserStorage::kKey], "damaged");
  EXPECT_TRUE(fake.Copies().empty());
}

}  // namespace
