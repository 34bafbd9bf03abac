// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Names its folder after the running test and the process id, so that test processes running side
// by side do not share one. It cannot be copied, because the first copy to go would remove the
// folder under the other.
class TempFolder {
 public:
  TempFolder() {
    // Null when no test is running; the fallback texts below then fill the name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("artillero-") + (info ? info->test_suite_name() : "test") + "-" +
                       (info ? info->name() : "") + "-" + std::to_string(::getpid());
    for (char& c : name) {
      // Names of parameterized tests contain slashes, which would turn into nested folders.
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The form with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // The names in the folder that begin with `prefix`, sorted.
  std::vector<std::string> Names(const std::string& prefix = "") const { return NamesIn(path_, prefix); }
  static std::vector<std::string> NamesIn(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      const std::string n = e.path().filename().string();
      // An empty prefix matches every name.
      if (n.compare(0, prefix.size(), prefix) == 0) names.push_back(n);
    }
    // The iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

 private:
  std::filesystem::path path_;
};
