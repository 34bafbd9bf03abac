#include "engine/RecordingReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/Format.h"
#include "engine/RecordingFormat.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace eng {

namespace {

using Kind = Recording::Item::Kind;
using recording::Decimal;
using recording::HexValue;
using recording::kDisplays;
using recording::Token;
using recording::Whole;

}  // namespace

// The reader of a recording's lines, one at a time.
class RecordingReader::Lines {
 public:
  // One line, without its line end.
  void Take(std::string_view line) {
    // After an error the remaining lines are skipped, since they would be checked against a state
    // that the failed line left half changed.
    if (!out_.error.empty()) return;
    // Blank lines and comments count too, so the number in a message is the one an editor shows.
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(line);
  }
  bool failed() const { return !out_.error.empty(); }
  // Moves the result out, so it is called once, at the end. On an error the caller gets an empty
  // Recording instead of the part read so far, which is why the methods below need not undo
  // anything when they fail.
  RecordingRead Finish(bool cut) {
    out_.cut = cut;
    if (out_.error.empty()) Finish();
    if (!out_.error.empty()) out_.recording = Recording();
    return std::move(out_);
  }

 private:
  Recording& r() { return out_.recording; }

  // The first error stays. A caller may therefore fail again with a broader message after a helper
  // such as Count has already given the exact one.
  void Fail(const std::string& why) {
    if (out_.error.empty()) out_.error = "line " + std::to_string(number_) + ": " + why;
  }

  void Line(std::string_view line) {
    if (line.find('\0') != line.npos) return Fail("the line holds a NUL byte");
    if (number_ == 1) {
      std::string_view first = line;
      // A UTF-8 byte order mark, which some editors put in front of the text, is passed over.
      if (first.substr(0, 3) == "\xEF\xBB\xBF") first.remove_prefix(3);
      if (first.rfind("# artillero recording ", 0) != 0) {
        return Fail("this is not a recording of the game (its first line would be '" + std::string(kRecordingHeader) +
                    "')");
      }
      long long format = 0;
      // 22 is the length of the prefix matched above, so what is left is the version number alone.
      if (!Whole(std::string(first.substr(22)), 1, INT_MAX, format)) {
        return Fail("the first line names no version of the format");
      }
      if (format < kOldestRecordingFormat || format > kRecordingFormat) {
        return Fail("the recording is of format " + std::to_string(format) + "; this version of the game plays " +
                    "formats " + std::to_string(kOldestRecordingFormat) + " to " + std::to_string(kRecordingFormat));
      }
      r().format = static_cast<int>(format);
      return;
    }
    // A settings key may hold blanks: the rest of the line, up to a comment, is the key and value.
    if (line.rfind("setting", 0) == 0 && line.size() > 7 && (line[7] == ' ' || line[7] == '\t')) {
      // The blank at index 7 has been checked, so a '#' can stand at 8 at the earliest and the
      // subtraction does not go below 0. In "setting SaveFx=0 # x" the '#' is at 17, so 9
      // characters are taken and trimmed to "SaveFx=0".
      std::string_view kv = line.substr(8, line.find('#') == line.npos ? line.npos : line.find('#') - 8);
      while (!kv.empty() && (kv.front() == ' ' || kv.front() == '\t')) kv.remove_prefix(1);
      while (!kv.empty() && (kv.back() == ' ' || kv.back() == '\t')) kv.remove_suffix(1);
      // The same shape Tokens would give, so Start reads its words one way for every line.
      words_ = {Token{"setting", false}, Token{std::string(kv), false}};
      return Start("setting");
    }
    std::string why;
    if (!recording::Tokens(line, words_, why)) return Fail(why);
    if (words_.empty()) return;
    // Comes after the test for an empty line, so blank lines and comments may still follow the
    // summary.
    if (r().summary) return Fail("nothing follows the summary");
    const Token& verb = words_[0];
    const std::string& w = verb.text;
    if (verb.quoted) return Fail("a line begins with a word, not a quoted text");
    if (w == "seed" || w == "ads" || w == "scene" || w == "setting") return Start(w);
    if (w == "frame" || w == "frames") return FrameLine(w == "frames");
    if (w == "log") {
      if (!Count(1, "log \"TEXT\"") || !Quoted(1, "log \"TEXT\"")) return;
      if (!AfterRun("log")) return;
      Recording::Line l{words_[1].text, number_};
      // With no frame yet, the line belongs to the building of the first scene; later ones go to
      // the frame that is last in the list, through its firstLog.
      if (r().frames.empty()) {
        r().preamble.push_back(std::move(l));
      } else {
        r().logs.push_back(std::move(l));
      }
      return;
    }
    if (w == "note") {
      // Notes carry no frame or line number: only their order is kept, and they may also come
      // before the first frame.
      if (words_.size() < 2 || words_[1].quoted) return Fail("expected 'note WHAT \"TEXT\" ...'");
      Recording::Note n{words_[1].text, {}};
      for (size_t i = 2; i < words_.size(); ++i) {
        if (!Quoted(i, "note WHAT \"TEXT\" ...")) return;
        n.fields.push_back(words_[i].text);
      }
      if (!AfterRun("note")) return;
      r().notes.push_back(std::move(n));
      return;
    }
    if (w == "summary") {
      if (!Count(1, "summary \"TEXT\"") || !Quoted(1, "summary \"TEXT\"")) return;
      r().summary = words_[1].text;
      return;
    }
    if (w == "screen" || w == "tilt" || w == "back" || w == "display" || w == "down" || w == "move" || w == "up") {
      return Input(w);
    }
    if (w == "digest") return DigestLine();
    Fail("unknown item '" + Shown(w) +
         "' (items: seed, ads, scene, setting, frame, frames, screen, down, move, up, tilt, back, display, note, "
         "log, digest, summary)");
  }

  // Checks that exactly `after` words follow the first one. Call it before words_ is indexed: it
  // is what keeps the index in range.
  bool Count(size_t after, const char* usage) {
    if (words_.size() == after + 1) return true;
    Fail(std::string("expected '") + usage + "'");
    return false;
  }
  bool Quoted(size_t i, const char* usage) {
    if (words_[i].quoted) return true;
    Fail(std::string("expected '") + usage + "': the text goes in quotes");
    return false;
  }
  bool InFrame(const char* what) {
    if (r().frames.empty()) {
      Fail(std::string("'") + what + "' comes after a 'frame' line: it belongs to a frame");
      return false;
    }
    return AfterRun(what);
  }
  // Lines before the first frame belong to the first scene's build; a "frames" line holds nothing.
  bool AfterRun(const char* what) {
    // Tests the count, not the word used: "frames 1 16667" makes one frame and may have lines of
    // its own, just as a 'frame' line may.
    if (!r().frames.empty() && r().frames.back().count > 1) {
      Fail(std::string("'") + what + "' belongs to a 'frame' line, and 'frames' lines hold nothing (make the last " +
           "of them a 'frame' line of its own)");
      return false;
    }
    return true;
  }

  void Start(const std::string& w) {
    if (!r().frames.empty()) return Fail("'" + w + "' belongs before the first frame");
    if (w == "setting") {
      if (words_.size() != 2) return Fail("expected 'setting KEY=VALUE'");
      const std::string& kv = words_[1].text;
      const size_t eq = kv.find('=');
      long long value = 0;
      auto trim = [](std::string t) {
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1);
        return t;
      };
      // The first '=' divides key and value, and blanks around it are dropped, so "SaveFx = 0"
      // gives the key "SaveFx". Without a '=' the whole text lands in the key, and the test of eq
      // below refuses it before eq + 1 is used.
      const std::string key = trim(kv.substr(0, eq));
      if (eq == kv.npos || !SettingsStore::StorableKey(key) ||
          !Whole(trim(kv.substr(eq + 1)), INT_MIN, INT_MAX, value)) {
        return Fail("expected 'setting KEY=VALUE' with a whole number from -2147483648 to 2147483647");
      }
      // emplace leaves an existing entry alone and returns false, which is how a repeated key is
      // noticed.
      if (!r().start.settings.emplace(key, static_cast<int>(value)).second) {
        return Fail("the setting '" + Shown(key) + "' is there twice");
      }
      return;
    }
    // Settings have returned above, so seen_ holds nothing but "seed", "ads" and "scene", each at
    // most once. Finish relies on that when it compares the size with 3.
    if (!seen_.insert(w).second) return Fail("'" + w + "' is there twice");
    if (w == "seed") {
      if (!Count(1, "seed N") || !ReadNumber(words_[1].text, r().start.seed)) {
        return Fail("expected 'seed N' with a whole number from 0 to 18446744073709551615");
      }
    } else if (w == "ads") {
      if (!Count(1, "ads none|test") || (words_[1].text != "none" && words_[1].text != "test")) {
        return Fail("expected 'ads none' or 'ads test'");
      }
      r().start.ads = words_[1].text;
    } else if (Count(1, "scene NAME")) {
      r().start.scene = words_[1].text;
    }
  }

  // Opens a new frame, or a run of `many` equal frames kept as a single entry. The lines that
  // follow attach to the last entry until the next one is opened.
  void FrameLine(bool many) {
    for (const char* need : {"seed", "ads", "scene"}) {
      if (!seen_.count(need)) return Fail(std::string("the recording has no '") + need + "' line before its frames");
    }
    long long count = 1, length = 0;
    const char* usage = many ? "frames COUNT MICROSECONDS" : "frame MICROSECONDS";
    if (!Count(many ? 2 : 1, usage)) return;
    if (many && !Whole(words_[1].text, 1, static_cast<long long>(kMaxRecordingFrames), count)) {
      return Fail("a count of frames is a whole number from 1 to " + std::to_string(kMaxRecordingFrames));
    }
    if (!Whole(words_[many ? 2 : 1].text, 0, kMaxFrame, length)) {
      return Fail("a frame lasts a whole number of microseconds from 0 to " + std::to_string(kMaxFrame));
    }
    Recording& rec = r();
    // Added before the check: the total was within the limit and count is no larger than it, so
    // the sum stays below twice the limit and cannot wrap.
    rec.frameCount += static_cast<uint64_t>(count);
    rec.length += count * length;
    if (rec.frameCount > kMaxRecordingFrames) {
      return Fail("the recording holds more than " + std::to_string(kMaxRecordingFrames) + " frames");
    }
    if (rec.length > kMaxRecordingTime) return Fail("the recording lasts more than 100000 minutes");
    // Fingers lifted in the last frame are gone in this one.
    for (auto it = live_.begin(); it != live_.end();) it = it->second ? live_.erase(it) : std::next(it);
    // Each finger may have a line again in the new frame, while live_ carries the fingers still
    // down over from frame to frame.
    inFrame_.clear();
    // The sizes at this moment are the indices of the frame's first item and first log line. Its
    // own run up to where the next frame's begin: if the first frame took 3 items, the second has
    // firstItem 3, and a frame without items has the same firstItem as the one after it.
    rec.frames.push_back({length, static_cast<uint32_t>(count), number_, static_cast<uint32_t>(rec.items.size()),
                          static_cast<uint32_t>(rec.logs.size())});
  }

  void Input(const std::string& w) {
    if (!InFrame(w.c_str())) return;
    // Starts as a complete 'back' item; the other branches change the kind and fill in what they
    // need.
    Recording::Item item{Kind::Back, 0, glm::vec3(0.0f)};
    // Reads n words, from words_[from] on, into x, y and z of item.value in that order. The caller
    // has checked the number of words, and n is at most 3.
    auto numbers = [&](size_t from, size_t n, float bound, const char* usage) {
      for (size_t i = 0; i < n; ++i) {
        float v = 0;
        if (words_[from + i].quoted || !Decimal(words_[from + i].text, bound, v)) {
          Fail("'" + Shown(words_[from + i].text) + "' is not a number from -" + FormatWhole(bound) + " to " +
               FormatWhole(bound) + "; expected '" + usage + "'");
          return false;
        }
        item.value[static_cast<int>(i)] = v;
      }
      return true;
    };
    if (w == "back") {
      if (!Count(0, "back")) return;
    } else if (w == "display") {
      item.kind = Kind::Display;
      // Compares text, since one side is a std::string. The position found becomes the value:
      // "window" is second, so it is stored as 1.
      const auto* named = words_.size() == 2 ? std::find(std::begin(kDisplays), std::end(kDisplays), words_[1].text)
                                             : std::end(kDisplays);
      if (named == std::end(kDisplays))
        return Fail("expected 'display none', 'display window' or 'display fullscreen'");
      item.value.x = static_cast<float>(named - std::begin(kDisplays));
    } else if (w == "screen") {
      item.kind = Kind::Screen;
      // The pixels a point spans come third where they are not 1 (a browser's device pixel ratio).
      constexpr const char* kUsage = "screen WIDTH HEIGHT [PIXELS-PER-POINT]";
      // Three words (no third number) pass at once; otherwise Count asks for exactly four, and its
      // message gives the full usage.
      if (words_.size() != 3 && !Count(3, kUsage)) return;
      if (!numbers(1, 2, kMaxRecordedPixels, kUsage)) return;
      if (item.value.x <= 0 || item.value.y <= 0) return Fail("a screen is wider and higher than 0 pixels");
      // Set first, so "screen 1280 720" is stored as (1280, 720, 1), and a fourth word of 2 makes
      // the last number 2.
      item.value.z = 1.0f;
      if (words_.size() == 4 &&
          (words_[3].quoted || !Decimal(words_[3].text, kMaxPixelsPerPoint, item.value.z) || item.value.z <= 0.0f)) {
        return Fail("'" + words_[3].text + "' is not a number of pixels a point spans, above 0 and up to " +
                    FormatWhole(kMaxPixelsPerPoint) + "; expected '" + kUsage + "'");
      }
    } else if (w == "tilt") {
      item.kind = Kind::Tilt;
      if (!Count(3, "tilt X Y Z") || !numbers(1, 3, kMaxRecordedTilt, "tilt X Y Z")) return;
    } else {
      const bool down = w == "down", move = w == "move";
      // An 'up' has a point only when it has four words: "up 0" becomes Up and "up 0 700 360"
      // becomes UpAt. With three words `at` is false, and the test below refuses the line.
      const bool at = down || move || words_.size() == 4;
      const char* usage = down ? "down FINGER X Y" : move ? "move FINGER X Y" : "up FINGER [X Y]";
      if ((at && words_.size() != 4) || (!at && words_.size() != 2))
        return Fail(std::string("expected '") + usage + "'");
      long long finger = 0;
      if (words_[1].quoted || !Whole(words_[1].text, INT_MIN, INT_MAX, finger)) {
        return Fail(std::string("a finger is a whole number; expected '") + usage + "'");
      }
      item.finger = static_cast<int>(finger);
      if (at && !numbers(2, 2, kMaxRecordedPixels, usage)) return;
      // One line a finger in each frame, so a finger cannot be put down and lifted in the same
      // one.
      if (!inFrame_.insert(item.finger).second) {
        return Fail("finger " + std::to_string(finger) + " already has a line in this frame");
      }
      if (down) {
        item.kind = Kind::Down;
        live_[item.finger] = false;
      } else {
        auto it = live_.find(item.finger);
        // A finger lifted in an earlier frame has left live_ by now, so moving or lifting it needs
        // a new 'down' first.
        if (it == live_.end()) return Fail("finger " + std::to_string(finger) + " is not down");
        item.kind = move ? Kind::Move : at ? Kind::UpAt : Kind::Up;
        // Only marked here; the next frame line takes the finger out of live_.
        if (!move) it->second = true;
      }
    }
    r().items.push_back(item);
  }

  // "digest NAME=HEX ...": the state after the frame it belongs to, once in a frame.
  void DigestLine() {
    if (r().format < 2) return Fail("'digest' lines come with format 2 of recordings; this one is of format 1");
    if (!InFrame("digest")) return;
    Recording& rec = r();
    // frameCount grows only with frame lines, so an equal number means the same frame. This also
    // keeps the digests in rising order of frame.
    if (!rec.digests.empty() && rec.digests.back().frame == rec.frameCount) {
      return Fail("the frame has a digest already");
    }
    // frameCount includes the frames of runs: after "frame", "frames 120" and "frame" lines the
    // digest is for frame 122.
    Recording::DigestAt at{rec.frameCount, number_, {}};
    const char* usage = "expected 'digest NAME=HEX ...': words of small letters, each with up to 8 hexadecimal digits";
    if (words_.size() < 2) return Fail(usage);
    for (size_t i = 1; i < words_.size(); ++i) {
      const std::string& part = words_[i].text;
      const size_t eq = part.find('=');
      const std::string name = part.substr(0, eq);
      // Without a '=' the hexadecimal part is empty, and the test below refuses it.
      const std::string hex = eq == std::string::npos ? "" : part.substr(eq + 1);
      const bool word =
          !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
      if (words_[i].quoted || !word || hex.empty() || hex.size() > 8 ||
          !std::all_of(hex.begin(), hex.end(), [](char c) { return HexValue(c) >= 0; })) {
        return Fail(usage);
      }
      for (const auto& [seen, value] : at.parts) {
        if (seen == name) return Fail("the digest names '" + name + "' twice");
      }
      // The digits were all checked, so strtoul meets no sign, blank or prefix, and eight of them
      // reach at most ffffffff, which fits 32 bits.
      at.parts.emplace_back(name, static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
    }
    rec.digests.push_back(std::move(at));
  }

  // Catches a text that ended before any frame line could ask for these. The message has no line
  // number, because a line that is absent has no place.
  void Finish() {
    if (seen_.size() < 3) {
      for (const char* need : {"seed", "ads", "scene"}) {
        if (!seen_.count(need)) {
          out_.error = std::string("the recording has no '") + need + "' line";
          return;
        }
      }
    }
  }

  RecordingRead out_;
  uint32_t number_ = 0;
  // The words of the current line. Handlers hold references into it, so it must not be refilled
  // until the line is done.
  std::vector<Token> words_;
  std::set<std::string> seen_;
  std::map<int, bool> live_;  // fingers down, and whether lifted in this frame
  std::set<int> inFrame_;     // fingers with a line in this frame
};

RecordingReader::RecordingReader() : lines_(std::make_unique<Lines>()) {}
// Defined here, where Lines is a complete type, as deleting it through the unique_ptr requires.
RecordingReader::~RecordingReader() = default;

// Takes the next piece of the text; a line may be split anywhere between pieces. False once a line
// has failed, after which further pieces are ignored.
bool RecordingReader::Feed(std::string_view piece) {
  while (!piece.empty() && !lines_->failed()) {
    const size_t end = piece.find('\n');
    if (end == piece.npos) {
      // The start of a line whose end has not come yet: "fra" waits here until "me 16667" and its
      // line end complete it.
      partial_.append(piece);
      break;
    }
    if (partial_.empty()) {
      // A line that lies whole in the piece is read in place, without a copy. That holds because
      // Lines copies whatever it keeps into strings of its own.
      lines_->Take(piece.substr(0, end));
    } else {
      partial_.append(piece.substr(0, end));
      lines_->Take(partial_);
      // Cleared only after Take, which reads the line through a view of partial_.
      partial_.clear();
    }
    piece.remove_prefix(end + 1);
  }
  return !lines_->failed();
}

RecordingRead RecordingReader::Finish() {
  // A recorder that was killed may leave its last line half written; a finished one ends with
  // its summary, with or without a line end.
  bool cut = false;
  if (!partial_.empty()) {
    if (partial_.rfind("summary", 0) == 0) {
      lines_->Take(partial_);
    } else {
      // The unfinished line is dropped, not read, because a number in it could have lost digits
      // and still look valid: "frame 16667" broken off as "frame 166".
      cut = true;
    }
    partial_.clear();
  }
  return lines_->Finish(cut);
}

RecordingRead ReadRecording(std::string_view text) {
  RecordingReader reader;
  // The result can be ignored: Finish returns the error that Feed would report.
  reader.Feed(text);
  return reader.Finish();
}

}  // namespace eng
