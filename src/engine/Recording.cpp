/*
 * Turns a running game into text, and that text back into a game. Recorder::Fill closes the last
 * frame, lets the front end fill the input and writes what changed against the recorder's own
 * copy; AfterFrame takes the frame's time and any digest due. RecordingReader cuts incoming pieces
 * into lines for Lines, which checks them and fills a Recording, emptied again on an error.
 * Replayer::Fill then feeds the engine frame by frame, and its AfterFrame compares digests.
 * Recorder and Replayer start from the same default tilt and must agree on what an unwritten line
 * means: a finger rests, a screen or tilt stays as it was.
 */
#include "engine/Recording.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace eng {

namespace {

using Kind = Recording::Item::Kind;

// How often the text goes out: with the frame that runs meanwhile, a crash or a kill loses less
// than a second of game time.
constexpr Micros kFlushEvery = 1'000'000 - kMaxFrame;

std::string Number(float v) {
  return FormatShortestFloat(v);
}

std::string Point(glm::vec2 p) {
  return Number(p.x) + " " + Number(p.y);
}

// The position in this table is the value used throughout: CaptureInput picks 0, 1 or 2, the
// reader stores the index in an item's value.x, and the Replayer copies that into display_.state.
// Reordering the words would change what existing recordings mean.
constexpr const char* kDisplays[] = {"none", "window", "fullscreen"};

// Recorder and Replayer both use this to decide that a finger is gone in the next frame, so the
// two have to share one answer.
bool Ended(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Cancelled;
}

// --- Reading -------------------------------------------------------------------------------------

struct Token {
  std::string text;
  // Kept because the grammar tells "back" in quotes from the bare word: a verb, a number or a
  // note's name must be bare, a text must be quoted.
  bool quoted = false;
};

// Returns -1 for anything but a hexadecimal digit, so callers can test and convert in one step;
// both the \x escapes and the digest values rely on it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Words and quoted texts up to a comment; false (and why) when a quote is not closed or holds an
// escape the format does not have.
bool Tokens(std::string_view line, std::vector<Token>& out, std::string& why) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // A '#' opens a comment only where a word could begin, or right after a closing quote. Inside
    // a bare word it is an ordinary character, so "back#1" is one word.
    if (c == '#') return true;
    Token t;
    if (c != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
      out.push_back(std::move(t));
      continue;
    }
    t.quoted = true;
    ++i;
    for (;;) {
      if (i >= line.size()) {
        why = "a quoted text is not closed";
        return false;
      }
      const char q = line[i++];
      if (q == '"') break;
      if (q != '\\') {
        t.text += q;
        continue;
      }
      // A backslash as the last character of the line gives '\0' here, which falls to the default
      // case and is refused as an unknown escape.
      const char e = i < line.size() ? line[i++] : '\0';
      switch (e) {
        case '"':
        case '\\':
          t.text += e;
          break;
        case 'n':
          t.text += '\n';
          break;
        case 'r':
          t.text += '\r';
          break;
        case 't':
          t.text += '\t';
          break;
        case 'x': {
          // Both digits are tested against the line's end first, so a short escape yields -1
          // instead of reading past it. "\x1b" gives hi 1 and lo 11, hence 1 * 16 + 11 = 27.
          const int hi = i < line.size() ? HexValue(line[i]) : -1;
          const int lo = i + 1 < line.size() ? HexValue(line[i + 1]) : -1;
          if (hi < 0 || lo < 0) {
            why = "'\\x' takes two hexadecimal digits";
            return false;
          }
          t.text += static_cast<char>(hi * 16 + lo);
          i += 2;
          break;
        }
        default:
          why = "a quoted text holds an unknown escape (\\\", \\\\, \\n, \\r, \\t, \\xHH)";
          return false;
      }
    }
    // Without this, "a"b would be taken as two words although no blank parts them. A comment may
    // follow the quote directly.
    if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
      why = "a quoted text runs into the next word";
      return false;
    }
    out.push_back(std::move(t));
  }
  return true;
}

// Numbers of the program's one grammar (engine/Format.h), inside their bounds.
bool Whole(const std::string& s, long long lo, long long hi, long long& out) {
  int64_t v = 0;
  // The bounds are tested before the caller's variable is written, so on failure `out` keeps its
  // value and the later casts to int or uint32_t cannot lose digits.
  if (!ReadNumber(s, v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A finite decimal a float holds, at most `bound` either side of 0.
bool Decimal(const std::string& s, float bound, float& out) {
  float v = 0;
  if (!ReadNumber(s, v) || std::fabs(v) > bound) return false;
  out = v;
  return true;
}

}  // namespace

// The reader of a recording's lines, one at a time.
class RecordingReader::Lines {
 public:
  // One line, without its line end.
  void Take(std::string_view line) {
    // After the first error the rest of the lines are ignored and number_ stops, so the message
    // names the line that caused it.
    if (!out_.error.empty()) return;
    ++number_;
    // Recordings edited where lines end in CR LF read the same as those with LF alone.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(line);
  }
  bool failed() const { return !out_.error.empty(); }
  RecordingRead Finish(bool cut) {
    out_.cut = cut;
    if (out_.error.empty()) Finish();
    // A failed read hands back an empty Recording with the error, never the half that was read
    // before the bad line.
    if (!out_.error.empty()) out_.recording = Recording();
    return std::move(out_);
  }

 private:
  Recording& r() { return out_.recording; }

  void Fail(const std::string& why) {
    // The first message wins. Callers depend on it: for a bare "seed" line Count fails with its
    // usage text, and the second Fail in Start then changes nothing.
    if (out_.error.empty()) out_.error = "line " + std::to_string(number_) + ": " + why;
  }

  void Line(std::string_view line) {
    if (line.find('\0') != line.npos) return Fail("the line holds a NUL byte");
    if (number_ == 1) {
      std::string_view first = line;
      // Some editors put a UTF-8 byte order mark in front of the text; it is dropped so that the
      // header still matches.
      if (first.substr(0, 3) == "\xEF\xBB\xBF") first.remove_prefix(3);
      if (first.rfind("# artillero recording ", 0) != 0) {
        return Fail("this is not a recording of the game (its first line would be '" + std::string(kRecordingHeader) +
                    "')");
      }
      long long format = 0;
      // The fixed part of the header is 22 characters long, and all that follows it has to be the
      // number: trailing text on the first line is refused.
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
      // Cuts from just after the blank to the comment. In "setting volume=3 # x" the '#' stands at
      // 17, so 17 - 8 = 9 characters are taken, "volume=3 ", and the loops below trim the last
      // blank.
      std::string_view kv = line.substr(8, line.find('#') == line.npos ? line.npos : line.find('#') - 8);
      while (!kv.empty() && (kv.front() == ' ' || kv.front() == '\t')) kv.remove_prefix(1);
      while (!kv.empty() && (kv.back() == ' ' || kv.back() == '\t')) kv.remove_suffix(1);
      // Built in the shape Tokens would give, two bare words, so Start handles this line like any
      // other even when the key holds blanks.
      words_ = {Token{"setting", false}, Token{std::string(kv), false}};
      return Start("setting");
    }
    std::string why;
    if (!Tokens(line, words_, why)) return Fail(why);
    // Blank lines and lines with nothing but a comment end here, which is why they may also stand
    // after the summary.
    if (words_.empty()) return;
    if (r().summary) return Fail("nothing follows the summary");
    const Token& verb = words_[0];
    const std::string& w = verb.text;
    if (verb.quoted) return Fail("a line begins with a word, not a quoted text");
    if (w == "seed" || w == "ads" || w == "scene" || w == "setting") return Start(w);
    if (w == "frame" || w == "frames") return FrameLine(w == "frames");
    if (w == "log") {
      if (!Count(1, "log \"TEXT\"") || !Quoted(1, "log \"TEXT\"")) return;
      // AfterRun and not InFrame: a log line may come before the first frame, where it belongs to
      // the build of the first scene and goes to the preamble.
      if (!AfterRun("log")) return;
      // The line number is kept so that a replay that diverges can point to the recorded line it
      // did not match.
      Recording::Line l{words_[1].text, number_};
      if (r().frames.empty()) {
        r().preamble.push_back(std::move(l));
      } else {
        r().logs.push_back(std::move(l));
      }
      return;
    }
    if (w == "note") {
      if (words_.size() < 2 || words_[1].quoted) return Fail("expected 'note WHAT \"TEXT\" ...'");
      // A note is stored without its frame. The replay finds it by name and order through
      // TakeNote, not by when it was given.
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

  bool Count(size_t after, const char* usage) {
    // `after` counts the words behind the verb, so Count(1, ...) wants two words in all.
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
    // A run has one entry for many frames, so an item after it could not say which of them it
    // belongs to. "frames 1 N" has a count of 1 and may hold items like a 'frame' line.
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
      // The key ends at the first '='. Without one, substr takes the whole text and the test for
      // npos below refuses the line.
      const std::string key = trim(kv.substr(0, eq));
      if (eq == kv.npos || !SettingsStore::StorableKey(key) ||
          !Whole(trim(kv.substr(eq + 1)), INT_MIN, INT_MAX, value)) {
        return Fail("expected 'setting KEY=VALUE' with a whole number from -2147483648 to 2147483647");
      }
      // emplace leaves an existing key alone and reports it in `second`, so a repeated setting is
      // an error rather than a silent choice between two values.
      if (!r().start.settings.emplace(key, static_cast<int>(value)).second) {
        return Fail("the setting '" + Shown(key) + "' is there twice");
      }
      return;
    }
    // Marked as seen before the value is checked. That does no harm, since a bad value ends the
    // reading anyway. Settings have returned by now, so seen_ holds no names but seed, ads and
    // scene.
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

  void FrameLine(bool many) {
    // Checked at each frame line, so a recording that lacks its start fails at the first frame
    // instead of at its end.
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
    rec.frameCount += static_cast<uint64_t>(count);
    // Both factors have passed their bounds and the totals are checked right below, so the sums
    // grow by one bounded step before a too long recording is refused.
    rec.length += count * length;
    if (rec.frameCount > kMaxRecordingFrames) {
      return Fail("the recording holds more than " + std::to_string(kMaxRecordingFrames) + " frames");
    }
    if (rec.length > kMaxRecordingTime) return Fail("the recording lasts more than 100000 minutes");
    // Fingers lifted in the last frame are gone in this one.
    for (auto it = live_.begin(); it != live_.end();) it = it->second ? live_.erase(it) : std::next(it);
    inFrame_.clear();
    // An entry stores where its items and logs begin, not where they end; the end is the next
    // entry's beginning or the list's size. Entries with firstItem 0, 2 and 2 hold items 0 and 1,
    // none, and whatever follows.
    rec.frames.push_back({length, static_cast<uint32_t>(count), number_, static_cast<uint32_t>(rec.items.size()),
                          static_cast<uint32_t>(rec.logs.size())});
  }

  void Input(const std::string& w) {
    if (!InFrame(w.c_str())) return;
    Recording::Item item{Kind::Back, 0, glm::vec3(0.0f)};
    // Reads n words into value from index 0 on, whatever word they start at: a touch passes from =
    // 2, so words 2 and 3 become x and y.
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
      const auto* named = words_.size() == 2 ? std::find(std::begin(kDisplays), std::end(kDisplays), words_[1].text)
                                             : std::end(kDisplays);
      if (named == std::end(kDisplays))
        return Fail("expected 'display none', 'display window' or 'display fullscreen'");
      item.value.x = static_cast<float>(named - std::begin(kDisplays));
    } else if (w == "screen") {
      item.kind = Kind::Screen;
      // The pixels a point spans come third where they are not 1 (a browser's device pixel ratio).
      constexpr const char* kUsage = "screen WIDTH HEIGHT [PIXELS-PER-POINT]";
      // Three words are the form without a density; anything else must pass Count, which wants
      // four. "screen 800 600" and "screen 800 600 2" are both accepted.
      if (words_.size() != 3 && !Count(3, kUsage)) return;
      if (!numbers(1, 2, kMaxRecordedPixels, kUsage)) return;
      if (item.value.x <= 0 || item.value.y <= 0) return Fail("a screen is wider and higher than 0 pixels");
      // Stays in place when the third number is missing, so the Replayer always finds a pixel
      // density above 0 in value.z.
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
      // A down or move needs a position; an up has one just when it has four words. The answer
      // picks UpAt or Up further down.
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
      // One line per finger and frame, because a touch has a single phase in a frame: a down and
      // an up of the same finger have to stand in different frames.
      if (!inFrame_.insert(item.finger).second) {
        return Fail("finger " + std::to_string(finger) + " already has a line in this frame");
      }
      if (down) {
        item.kind = Kind::Down;
        // Also taken for a finger that is still down: it starts afresh here, and the Replayer
        // overwrites its touch in the same way.
        live_[item.finger] = false;
      } else {
        auto it = live_.find(item.finger);
        // Replayer::Fill relies on this check: it uses the touch of a move or an up without
        // testing whether it was found.
        if (it == live_.end()) return Fail("finger " + std::to_string(finger) + " is not down");
        item.kind = move ? Kind::Move : at ? Kind::UpAt : Kind::Up;
        // The finger stays in the map, marked as lifted, until the next frame line; FrameLine then
        // removes it.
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
    // frameCount already includes the frame this line belongs to, so it serves as that frame's
    // number, counted from 1, and matches the Replayer's frame_.
    if (!rec.digests.empty() && rec.digests.back().frame == rec.frameCount) {
      return Fail("the frame has a digest already");
    }
    Recording::DigestAt at{rec.frameCount, number_, {}};
    const char* usage = "expected 'digest NAME=HEX ...': words of small letters, each with up to 8 hexadecimal digits";
    if (words_.size() < 2) return Fail(usage);
    for (size_t i = 1; i < words_.size(); ++i) {
      const std::string& part = words_[i].text;
      const size_t eq = part.find('=');
      const std::string name = part.substr(0, eq);
      const std::string hex = eq == std::string::npos ? "" : part.substr(eq + 1);
      const bool word =
          !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
      // With eight hexadecimal digits at most the value fits 32 bits, so strtoul below cannot
      // overflow and the cast loses nothing.
      if (words_[i].quoted || !word || hex.empty() || hex.size() > 8 ||
          !std::all_of(hex.begin(), hex.end(), [](char c) { return HexValue(c) >= 0; })) {
        return Fail(usage);
      }
      for (const auto& [seen, value] : at.parts) {
        if (seen == name) return Fail("the digest names '" + name + "' twice");
      }
      at.parts.emplace_back(name, static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
    }
    rec.digests.push_back(std::move(at));
  }

  void Finish() {
    // Three names mean that all three are there, since nothing else enters seen_. This catches
    // recordings without any frame, which FrameLine never saw, an empty text among them.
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
  std::vector<Token> words_;
  std::set<std::string> seen_;
  std::map<int, bool> live_;  // fingers down, and whether lifted in this frame
  std::set<int> inFrame_;     // fingers with a line in this frame
};

RecordingReader::RecordingReader() : lines_(std::make_unique<Lines>()) {}
// Defined here, where Lines is a complete type; the unique_ptr could not delete it from a place
// that has just its declaration.
RecordingReader::~RecordingReader() = default;

bool RecordingReader::Feed(std::string_view piece) {
  while (!piece.empty() && !lines_->failed()) {
    const size_t end = piece.find('\n');
    if (end == piece.npos) {
      // A piece may end anywhere in a line. Of "fra" and then "me 16667\n" the first waits here,
      // and the second completes it to "frame 16667" before it is taken.
      partial_.append(piece);
      break;
    }
    if (partial_.empty()) {
      lines_->Take(piece.substr(0, end));
    } else {
      partial_.append(piece.substr(0, end));
      lines_->Take(partial_);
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
      // The unfinished line is dropped and reported through `cut`, not as an error: what came
      // before it can still be played.
      cut = true;
    }
    partial_.clear();
  }
  return lines_->Finish(cut);
}

std::string QuoteText(std::string_view text) {
  std::string q = "\"";
  for (char c : text) {
    // Unsigned, so bytes from 0x80 on are not mistaken for control characters where char is
    // signed; they are copied as they are and UTF-8 text stays readable.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (c == '\n') {
      q += "\\n";
    } else if (c == '\r') {
      q += "\\r";
    } else if (c == '\t') {
      q += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      q += "\\x";
      // The high half of the byte picks the first digit, the low half the second: 0x1b becomes
      // \x1b. A NUL goes out as \x00, so a line never holds the raw byte the reader refuses.
      q += "0123456789abcdef"[u >> 4];
      q += "0123456789abcdef"[u & 15];
    } else {
      q += c;
    }
  }
  return q + "\"";
}

RecordingRead ReadRecording(std::string_view text) {
  RecordingReader reader;
  // The result can be ignored, because Finish returns the same failure with its message.
  reader.Feed(text);
  return reader.Finish();
}

std::string QuoteForMessage(std::string_view text) {
  if (text.size() <= kQuotedAtMost) return QuoteText(text);
  // The loop below steps back while the cut would fall inside a UTF-8 character. If text[at] is
  // the second byte of a two-byte character, `at` drops by one and the character is left out
  // whole.
  size_t at = kQuotedAtMost;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return QuoteText(text.substr(0, at)) + "...";
}

// --- Recorder ------------------------------------------------------------------------------------

Recorder::Recorder(Engine& engine, const RecordingStart& start, Out out)
    : engine_(engine), out_(std::move(out)), tilt_(Input().accelerometer()) {
  text_ = std::string(kRecordingHeader) +
          "\n# Play it back with: artillero --replay FILE (--headless: without a window). Every line is "
          "described in docs/SCRIPTS.md.\n";
  text_ += "seed " + std::to_string(start.seed) + "\nads " + start.ads + "\nscene " + start.scene + "\n";
  for (const auto& [key, value] : start.settings) text_ += "setting " + key + "=" + std::to_string(value) + "\n";
  Flush();
  // Set after the start has gone out, so that log lines come behind it in the text. The lambda
  // holds `this`, hence the destructor takes it off again.
  engine_.log().SetWatch([this](std::string_view line) { Watch(line); });
}

Recorder::~Recorder() {
  // Comes first, and also after End or a failure: the engine's log must not call into a recorder
  // that is gone.
  engine_.log().SetWatch({});
  if (ended_ || failed_) return;
  CloseFrame();
  Flush();
}

void Recorder::Watch(std::string_view line) {
  if (ended_ || failed_ || !engine_.runningGame()) return;
  // Collected apart from the items, because the frame line that has to come before it can be
  // written only when the frame's length is known.
  during_ += "log " + QuoteText(line) + "\n";
}

void Recorder::Note(std::string_view what, const std::vector<std::string>& fields) {
  if (ended_ || failed_) return;
  during_ += "note " + std::string(what);
  for (const std::string& f : fields) during_ += " " + QuoteText(f);
  during_ += "\n";
}

void Recorder::Fill(Engine& engine, double& seconds) {
  // The last frame is closed here and not in AfterFrame, so notes given between the two still
  // belong to it. It must run before the front end's Fill, whose own notes belong to the new
  // frame.
  CloseFrame();
  // Runs even when the recording has ended or failed: the game still needs its input.
  if (own_) own_->Fill(engine, seconds);
  if (ended_ || failed_) return;
  CaptureInput(engine.input());
  open_ = true;
}

void Recorder::AfterFrame(Engine& engine) {
  // Read back from the clock after the step, since `seconds` as the front end gave it need not be
  // what the engine used.
  length_ = engine.clock().delta;
  number_ = engine.frameCount();
  endsAt_ = engine.clock().now;
  // Once a second of game time, the state as this frame left it.
  if (digestOf_ && open_ && endsAt_ >= nextDigest_) {
    digest_ = "digest " + DigestText(digestOf_()) + "\n";
    // Rounds up to the next whole multiple instead of adding to endsAt_, so the times do not
    // drift: a digest taken at 2.01 s makes the next one due at 3 s, not 3.01 s.
    nextDigest_ = (endsAt_ / kDigestEvery + 1) * kDigestEvery;
  }
  // Comes after the digest, so nothing the front end does here can change the state that was
  // digested.
  if (own_) own_->AfterFrame(engine);
}

void Recorder::CaptureInput(const Input& in) {
  // The engine has not counted the coming frame yet; AfterFrame reads the count without the + 1.
  const uint64_t frame = engine_.frameCount() + 1;
  // screen_ starts as 0 by 0, so the first frame with a real screen writes its size even if that
  // never changes again.
  if (in.screenSize() != screen_ || in.pixelsPerPoint() != points_) {
    screen_ = in.screenSize();
    points_ = in.pixelsPerPoint();
    items_ += "screen " + Point(screen_) + (points_ != 1.0f ? " " + Number(points_) : "") + "\n";
  }
  if (in.accelerometer() != tilt_) {
    tilt_ = in.accelerometer();
    items_ += "tilt " + Number(tilt_.x) + " " + Number(tilt_.y) + " " + Number(tilt_.z) + "\n";
  }
  if (in.backPressed()) items_ += "back\n";
  const Display& d = engine_.display();
  const int display = d.CanFullscreen() ? (d.fullscreen() ? 2 : 1) : 0;
  if (display != display_) {
    display_ = display;
    items_ += std::string("display ") + kDisplays[display] + "\n";
  }
  // Fingers of the last frame go on, still, where they were, unless a line says otherwise; a
  // lifted one is gone. A touch that fits none of the lines makes the recording inexact.
  const std::vector<Touch>& now = in.touches();
  // The Replayer keeps its touches ordered by finger, so a list in another order would reach the
  // game differently even with the same touches in it.
  bool exact = std::is_sorted(now.begin(), now.end(), [](const Touch& a, const Touch& b) { return a.id < b.id; });
  size_t kept = 0;
  for (const Touch& t : now) {
    const auto was = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& p) { return p.id == t.id; });
    // A finger goes on from the last frame only if it was there and not lifted. Where `was` is
    // used below, `live` is tested first, as `was` may be the end of the list.
    const bool live = was != touches_.end() && !Ended(was->phase);
    kept += live;
    const std::string id = std::to_string(t.id);
    switch (t.phase) {
      case TouchPhase::Began: {
        items_ += "down " + id + " " + Point(t.position);
        const glm::vec2 reference = UiSystem::ToReference(t.position, in.screenSize());
        // Names the control under the finger for whoever reads the recording. It follows a '#', so
        // the reader skips it.
        if (const Object* control = engine_.hasWorld() ? engine_.world().ui().ControlAt(reference) : nullptr) {
          items_ += "  # " + control->name();
        }
        items_ += "\n";
        break;
      }
      case TouchPhase::Moved:
        exact = exact && live;
        items_ += "move " + id + " " + Point(t.position) + "\n";
        break;
      case TouchPhase::Stationary:
        // No line is written for a resting finger. The replay leaves it where it was, so a changed
        // position here could not be told from none.
        exact = exact && live && was->position == t.position;
        break;
      case TouchPhase::Ended:
        exact = exact && live;
        // The position is left out when the finger was lifted where it last stood; the reader
        // turns that into Up, and the form with a position into UpAt.
        items_ += "up " + id + (live && was->position == t.position ? "" : " " + Point(t.position)) + "\n";
        break;
      case TouchPhase::Cancelled:
        // The format has no line for a cancelled touch, so the replay would go on holding the
        // finger down.
        exact = false;
        break;
    }
  }
  // Compares how many fingers were down with how many were found again. With fingers 1 and 2 down
  // before and just 1 now, kept is 1 against 2.
  const size_t wereLive = static_cast<size_t>(
      std::count_if(touches_.begin(), touches_.end(), [](const Touch& p) { return !Ended(p.phase); }));
  if (kept != wereLive) exact = false;  // a finger gone without being lifted
  if (!exact && inexact_ == 0) inexact_ = frame;
  // Ended touches are kept too; Ended() sorts them out in the next frame, where the same id may
  // begin again.
  touches_ = now;
}

void Recorder::CloseFrame() {
  if (!open_) {
    // Before the first frame: what the first scene's build wrote.
    text_ += during_;
    during_.clear();
    return;
  }
  open_ = false;
  if (items_.empty() && during_.empty() && digest_.empty()) {
    // A run holds frames of one length. Three empty frames of 16667 followed by one of 16666 write
    // "frames 3 16667" and begin a new run of 1.
    if (run_ > 0 && runLength_ != length_) WriteRun();
    runLength_ = length_;
    ++run_;
  } else {
    // The empty frames before this one have to go out first, or the text would put them after it.
    WriteRun();
    char when[64];
    std::snprintf(when, sizeof when, "  # %.3f s, frame %llu\n", ToSeconds(endsAt_),
                  static_cast<unsigned long long>(number_));
    // The items stand before the log lines and notes, and the digest last, as it describes the
    // state after the frame.
    text_ += "frame " + std::to_string(length_) + when + items_ + during_ + digest_;
    items_.clear();
    during_.clear();
    digest_.clear();
  }
  if (endsAt_ - flushedAt_ >= kFlushEvery) {
    // Measured in game time, at a frame's end. A flush also closes the current run, so a long
    // quiet stretch is written as several 'frames' lines.
    flushedAt_ = endsAt_;
    Flush();
  }
}

void Recorder::WriteRun() {
  if (run_ == 1) text_ += "frame " + std::to_string(runLength_) + "\n";
  // Resetting run_ below makes a second call harmless, which CloseFrame, Flush and End count on.
  if (run_ > 1) text_ += "frames " + std::to_string(run_) + " " + std::to_string(runLength_) + "\n";
  run_ = 0;
}

void Recorder::Flush() {
  WriteRun();
  if (failed_ || text_.empty()) return;
  // One refusal ends the recording for good. The text is cleared either way, so a failed sink does
  // not let it pile up.
  if (!out_(text_)) failed_ = true;
  text_.clear();
}

void Recorder::SendNow() {
  if (ended_ || failed_) return;
  // Closes the frame early, so call it between two frames: the frame's time comes from AfterFrame,
  // and the next Fill finds nothing left open.
  CloseFrame();
  Flush();
}

void Recorder::End(std::string_view summary) {
  if (ended_ || failed_) return;
  CloseFrame();
  // Has to come before the summary is added. Flush would write the run too, but behind the
  // summary, where the reader allows nothing more.
  WriteRun();
  text_ += "summary " + QuoteText(summary) + "\n";
  Flush();
  ended_ = true;
}

// --- Replayer ------------------------------------------------------------------------------------

Replayer::Replayer(Engine& engine, const Recording& recording)
    : engine_(engine),
      recording_(recording),
      logEnd_(recording.preamble.size()),
      tilt_(Input().accelerometer()),
      screen_(Input().screenSize()),
      points_(Input().pixelsPerPoint()) {
  engine_.log().SetWatch([this](std::string_view line) { Watch(line); });
  // Until the destructor takes it away, the engine asks this display, whose state comes from the
  // recording, and not a real one.
  engine_.SetDisplay(&display_);
}

Replayer::~Replayer() {
  engine_.log().SetWatch({});
  engine_.SetDisplay(nullptr);
}

void Replayer::Diverge(uint32_t line, std::string what) {
  // Keeps the first divergence. Once the game has gone another way, later differences mostly
  // follow from that one and would hide it.
  if (divergence_) return;
  divergence_ = Divergence{frame_, engine_.clock().sinceStart(), line, std::move(what)};
}

// The recorded lines of the current frame (the preamble's before the first frame).
void Replayer::Watch(std::string_view line) {
  if (divergence_ || !engine_.runningGame()) return;
  const bool first = frame_ == 0;
  // Frame 0 is the time before the first Fill. The preamble is a list of its own, so log_ counts
  // from 0 in it, and Fill sets it anew for the frames.
  const std::deque<Recording::Line>& lines = first ? recording_.preamble : recording_.logs;
  // Lines must match in text and order. A match moves on by one; a different line is reported at
  // once, even if it would match a later one.
  if (log_ < logEnd_ && lines[log_].text == line) {
    ++log_;
    return;
  }
  if (log_ < logEnd_) {
    Diverge(lines[log_].line, "the recording has " + QuoteForMessage(lines[log_].text) + " where the replay wrote " +
                                  QuoteForMessage(line));
  } else {
    Diverge(first ? 0 : frameLine_,
            "the replay wrote " + QuoteForMessage(line) + ", which the recording does not have in this frame");
  }
}

void Replayer::CheckFrameDone() {
  // Called when the next frame starts or the replay finishes, as the frame may write its lines
  // until then. Whatever lies between log_ and logEnd_ was never written.
  if (divergence_ || log_ >= logEnd_) return;
  const Recording::Line& missed = frame_ == 0 ? recording_.preamble[log_] : recording_.logs[log_];
  Diverge(missed.line, "the recording has " + QuoteForMessage(missed.text) + ", which the replay did not write");
}

void Replayer::Finish() {
  CheckFrameDone();
}

// After a frame the recording has a digest for: the parts both sides have, compared.
void Replayer::CheckDigest() {
  const std::vector<Recording::DigestAt>& digests = recording_.digests;
  while (digest_ < digests.size() && digests[digest_].frame < frame_) ++digest_;
  if (!digestOf_ || digest_ >= digests.size() || digests[digest_].frame != frame_) return;
  // Moves past the digest even when the replay has diverged already, so no digest is compared
  // twice when the replay has finished and the frame number stands still.
  const Recording::DigestAt& recorded = digests[digest_++];
  if (divergence_) return;
  std::string differ;
  for (const DigestPart& part : digestOf_()) {
    for (const auto& [name, value] : recorded.parts) {
      // Parts are matched by name, so one that just one side has is passed over; a game that
      // digests more than the recording holds can still be compared.
      if (name != part.name || value == part.value) continue;
      differ += (differ.empty() ? "" : ", ") + name + (part.what.empty() ? "" : " (" + part.what + ")");
    }
  }
  if (differ.empty()) {
    // Remembered for the message of a later difference: the fault then lies between this frame and
    // the one that differs.
    matchedAt_ = frame_;
    return;
  }
  Diverge(recorded.line,
          "the digest of the game's state differs in " + differ +
              (matchedAt_ ? "; the digest before, at frame " + std::to_string(matchedAt_) + ", was the same"
                          : "; it is the recording's first"));
}

std::optional<std::vector<std::string>> Replayer::TakeNote(std::string_view what) {
  while (note_ < recording_.notes.size() && recording_.notes[note_].what != what) ++note_;
  // The search moves forward and never back: notes of another name that it passes are not given
  // out later. Asking for the second of two differently named notes uses up the first.
  if (note_ >= recording_.notes.size()) return std::nullopt;
  return recording_.notes[note_++].fields;
}

void Replayer::Fill(Engine& engine, double& seconds) {
  CheckFrameDone();
  if (finished()) return;  // nothing more to play: the frame stands still
  const Recording::Frames& f = recording_.frames[entry_];
  // The items and logs of an entry are taken at its first frame; the other frames of a run repeat
  // the input that stands.
  if (repeat_ == 0) {
    const size_t items =
        entry_ + 1 < recording_.frames.size() ? recording_.frames[entry_ + 1].firstItem : recording_.items.size();
    for (size_t i = f.firstItem; i < items; ++i) {
      const Recording::Item& item = recording_.items[i];
      auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == item.finger; });
      switch (item.kind) {
        case Kind::Screen:
          screen_ = glm::vec2(item.value);
          points_ = item.value.z;
          break;
        case Kind::Tilt:
          tilt_ = item.value;
          break;
        case Kind::Back:
          back_ = true;
          break;
        case Kind::Display:
          display_.state = static_cast<int>(item.value.x);
          break;
        case Kind::Down:
          if (touch == touches_.end()) {
            // Inserting behind the last smaller or equal id keeps touches_ ordered by finger, the
            // order CaptureInput demands of an exact recording. insert may move the storage, so
            // `touch` is taken from its result.
            touch = touches_.insert(std::upper_bound(touches_.begin(), touches_.end(), item.finger,
                                                     [](int id, const Touch& t) { return id < t.id; }),
                                    Touch{item.finger});
          }
          *touch = Touch{item.finger, glm::vec2(item.value), TouchPhase::Began};
          break;
        case Kind::Move:
        case Kind::UpAt:
          // `touch` is valid here because the reader has refused a move or an up of a finger that
          // is not down.
          touch->position = glm::vec2(item.value);
          touch->phase = item.kind == Kind::Move ? TouchPhase::Moved : TouchPhase::Ended;
          break;
        case Kind::Up:
          touch->phase = TouchPhase::Ended;
          break;
      }
    }
    const size_t logs =
        entry_ + 1 < recording_.frames.size() ? recording_.frames[entry_ + 1].firstLog : recording_.logs.size();
    log_ = f.firstLog;
    logEnd_ = logs;
  } else {
    // The later frames of a run hold no log lines, so any line the game writes in them is a
    // divergence, reported at the run's own line.
    log_ = logEnd_ = 0;
  }
  frameLine_ = f.line;
  ++frame_;
  // A run of 3 is played with repeat_ at 0, 1 and 2; the third call brings it to the count and
  // moves on to the next entry.
  if (++repeat_ == f.count) {
    repeat_ = 0;
    ++entry_;
  }
  Input& in = engine.input();
  in.SetTouches(touches_);
  in.SetAccelerometer(tilt_);
  in.SetBack(back_);
  in.SetScreenSize(screen_);
  in.SetPixelsPerPoint(points_);
  engine.SetDisplay(&display_);
  seconds = ToSeconds(f.length);
}

void Replayer::AfterFrame(Engine& /*engine*/) {
  // Compared first, with frame_ still the number of the frame that has just run.
  CheckDigest();
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return Ended(t.phase); }),
                 touches_.end());
  // Fingers left over count as resting unless the next frame has a line for them, which is what
  // the recorder means by writing nothing. Back is likewise down for one frame alone.
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  back_ = false;
}

bool HeldRecording::Write(std::string_view text) {
  if (tooLong_) return false;
  // A recording that would pass the limit is dropped whole, not cut off. tooLong_ stays set, so
  // later pieces cannot start a text without its beginning.
  if (text_.size() + text.size() > kMaxHeldRecording) {
    tooLong_ = true;
    text_.clear();
    text_.shrink_to_fit();
    return false;
  }
  text_.append(text);
  return true;
}

std::string HeldRecording::Take() {
  std::string held = std::move(text_);
  // A moved-from string is valid but its content is not specified, so it is cleared before further
  // pieces are added.
  text_.clear();
  return held;
}

std::string RecordingFileName(const std::tm& local) {
  char name[64];
  // Year first and seconds last, so names sort by time. With a year of four digits the name has 29
  // characters and fits the buffer.
  std::strftime(name, sizeof name, "recording-%Y%m%d-%H%M%S.txt", &local);
  return name;
}

}  // namespace eng
