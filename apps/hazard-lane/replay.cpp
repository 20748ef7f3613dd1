/*
 * Stores a run as text and reads it back: a JSON header line with the settings the run began with,
 * then one JSON line per frame, where equal quiet frames share a line with a count. ReplayWriter
 * holds the current quiet run back and writes it before any other frame, so lines stay in playing
 * order. ReplayReader checks the whole input up front and then unrolls the counts one frame per
 * Next call. Field names are spelled out on both the writing and the reading side, so a change to
 * one must be made to the other.
 */
#include "apps/hazard-lane/replay.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/platform/device_clock.h"

namespace hl {
namespace {

// The key that marks a header; its value is kVersion. ReadHeader accepts that exact number only,
// so raising the version shuts out every file recorded before.
constexpr const char* kMagic = "hazard_lane_replay";
constexpr int kVersion = 1;
// Upper limit for the count "n" on one line.
constexpr long kMaxRun = 1L << 30;
// A quiet run is written out once it is a second long: a crash loses at most that much.
constexpr long kRunFlush = 60;

// The device clock a replay may start at: 1900 to 2200 (the clock can be moved ±114 years by
// --clock-offset). Beyond that the offset from today's clock would overflow in nanoseconds.
constexpr int64_t TicksAt(int y) {
  using namespace std::chrono;
  // Days since 1970 times the ticks in a day, added to the tick count at 1970. A tick is 100 ns,
  // so a day has 86,400 x 10,000,000 of them. Years before 1970 give a negative day count and so
  // land below the epoch.
  return DeviceClock::kTicksAtUnixEpoch + sys_days(year(y) / 1 / 1).time_since_epoch().count() * 864'000'000'000LL;
}
constexpr int64_t kEarliestTicks = TicksAt(1900);
constexpr int64_t kLatestTicks = TicksAt(2200);

// The pressed state is the second item for a pointer but the third for a key, and ReadChange
// expects them in those places.
nlohmann::json ChangeToJson(const InputChange& c) {
  if (c.kind == InputChange::Kind::Pointer) return {"p", c.down ? 1 : 0, c.position.x, c.position.y};
  return {"k", static_cast<int>(c.key), c.down ? 1 : 0};
}

// Reads one field, or says what was expected of it.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& object, std::string& error) : object_(object), error_(error) {}
  // Keeps the first message and ignores later ones. It returns false every time, so a reader can
  // return its result directly.
  bool Fail(const std::string& field, const std::string& expected) {
    if (error_.empty()) error_ = field + ": expected " + expected;
    return false;
  }
  // A missing optional field counts as success and leaves out untouched, so the caller must set
  // the default beforehand. The other readers here treat missing fields the same way.
  bool Number(const char* field, double& out, double min, double max, bool required = true) {
    auto it = object_.find(field);
    if (it == object_.end()) return !required || Fail(field, "a number");
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min || it->get<double>() > max)
      return Fail(field, "a number from " + Text(min) + " to " + Text(max));
    out = it->get<double>();
    return true;
  }
  // Bounds are checked on the exact integer, never through a double, so nothing narrows.
  template <class Int>
  bool Whole(const char* field, Int& out, int64_t min, int64_t max, bool required = true) {
    auto it = object_.find(field);
    if (it == object_.end()) return !required || Fail(field, "a whole number");
    // A JSON number may be stored as unsigned, and it is then compared as unsigned first.
    // Otherwise 18446744073709551615 would turn into -1 and pass as a valid "levels". Clamping max
    // at 0 keeps a negative limit from becoming a huge unsigned one.
    const bool inRange = it->is_number_integer() &&
                         (it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(std::max<int64_t>(max, 0)) &&
                                                         static_cast<int64_t>(it->get<uint64_t>()) >= min
                                                   : it->get<int64_t>() >= min && it->get<int64_t>() <= max);
    if (!inRange) return Fail(field, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<Int>(it->get<int64_t>());
    return true;
  }
  // For seeds, which may use all 64 bits; Whole could not go past the int64 limit. Negative
  // numbers and fractions are refused.
  bool Unsigned(const char* field, uint64_t& out, bool required = true) {
    auto it = object_.find(field);
    if (it == object_.end()) return !required || Fail(field, "a whole number of 0 or more");
    if (!it->is_number_unsigned()) return Fail(field, "a whole number of 0 or more");
    out = it->get<uint64_t>();
    return true;
  }
  bool Flag(const char* field, bool& out, bool required = true) {
    auto it = object_.find(field);
    if (it == object_.end()) return !required || Fail(field, "true or false");
    if (!it->is_boolean()) return Fail(field, "true or false");
    out = it->get<bool>();
    return true;
  }
  // Leaves out empty when the field is missing, so "not mentioned" stays distinct from an explicit
  // false.
  bool OptionalFlag(const char* field, std::optional<bool>& out) {
    if (!object_.contains(field)) return true;
    bool v = false;
    if (!Flag(field, v)) return false;
    out = v;
    return true;
  }
  // An optional array of `N` numbers in [min, max].
  template <size_t N>
  bool Numbers(const char* field, std::array<float, N>& out, double min, double max) {
    auto it = object_.find(field);
    if (it == object_.end()) return true;
    // Every element is checked before the first is stored, so a bad list never leaves the array
    // half filled.
    bool fine = it->is_array() && it->size() == N;
    for (size_t i = 0; fine && i < N; ++i)
      fine = (*it)[i].is_number() && (*it)[i].get<double>() >= min && (*it)[i].get<double>() <= max;
    if (!fine) return Fail(field, std::to_string(N) + " numbers from " + Text(min) + " to " + Text(max));
    for (size_t i = 0; i < N; ++i) out[i] = (*it)[i].get<float>();
    return true;
  }
  bool String(const char* field, std::string& out, bool required = true) {
    auto it = object_.find(field);
    if (it == object_.end()) return !required || Fail(field, "text");
    if (!it->is_string()) return Fail(field, "text");
    out = it->get<std::string>();
    return true;
  }

 private:
  // %g keeps limits short in messages: 3600 prints as "3600" and not "3600.000000".
  static std::string Text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
  // References only: the JSON object and the error string must outlive the reader.
  const nlohmann::json& object_;
  std::string& error_;
};

bool ReadChange(const nlohmann::json& j, InputChange& c, std::string& error) {
  auto zeroOrOne = [](const nlohmann::json& v) { return v.is_number_integer() && (v == 0 || v == 1); };
  // The size is tested before any element is read, because indexing a const JSON array past its
  // end is undefined.
  const bool pointer = j.is_array() && j.size() == 4 && j[0] == "p" && zeroOrOne(j[1]) && j[2].is_number() &&
                       j[3].is_number();
  const bool key = j.is_array() && j.size() == 3 && j[0] == "k" && j[1].is_number_integer() && zeroOrOne(j[2]);
  if (pointer) {
    // The x and y are checked after narrowing: a number such as 1e300 is finite as a double but
    // not as a float, and falls through to the error below.
    c = {InputChange::Kind::Pointer, j[1] == 1, {j[2].get<float>(), j[3].get<float>()}, KeyCode::None};
    if (std::isfinite(c.position.x) && std::isfinite(c.position.y)) return true;
  } else if (key && j[1] > 0 && j[1] < static_cast<int>(KeyCode::Count)) {
    // The code was compared as a JSON number, before get<int>(), so an oversized one cannot wrap
    // into the valid range.
    c = {InputChange::Kind::Key, j[2] == 1, {}, static_cast<KeyCode>(j[1].get<int>())};
    return true;
  }
  error = "in: expected [\"p\", 0 or 1, x, y] or [\"k\", key code 1 to " +
          std::to_string(static_cast<int>(KeyCode::Count) - 1) + ", 0 or 1], got " + j.dump();
  return false;
}

bool ReadHeader(const nlohmann::json& j, ReplayHeader& h, std::string& error) {
  const auto magic = j.is_object() ? j.find(kMagic) : j.end();
  if (!j.is_object() || magic == j.end() || !magic->is_number_integer() || *magic != kVersion) {
    error = std::string("expected a replay header {\"") + kMagic + "\":" + std::to_string(kVersion) + ", ...}";
    return false;
  }
  // The chain stops at the first field that fails, so the error names that one. A field added
  // later should be optional, or existing recordings stop loading.
  FieldReader f(j, error);
  // Fields added after the first recordings are optional; left out, they read as those runs
  // were played (no bot mistakes, the bot's draws from seed 0, 60 frames a second).
  if (!f.Unsigned("seed", h.seed) || !f.Unsigned("ads_seed", h.adsSeed) || !f.String("ads", h.ads) ||
      !f.Flag("auto_close_ads", h.autoCloseAds) || !f.Flag("autoplay", h.autoplay) ||
      !f.Number("bot_errors", h.botErrors, 0, 1, /*required=*/false) ||
      !f.Unsigned("bot_seed", h.botSeed, /*required=*/false) || !f.Number("fps", h.fps, 1, 1000, /*required=*/false) ||
      !f.Flag("debug_calendar", h.debugCalendar, /*required=*/false) ||
      !f.String("splash", h.splash, /*required=*/false) || !f.String("scene", h.scene, /*required=*/false) ||
      !f.Whole("levels", h.levels, -1, 1'000'000) || !f.Whole("max_steps", h.maxSteps, 1, 1000) ||
      !f.Whole("width", h.width, 64, 16384) || !f.Whole("height", h.height, 64, 16384) ||
      !f.Numbers("safe_area", h.safeArea, 0, 4096) ||
      !f.Whole("device_ticks", h.deviceTicks, kEarliestTicks, kLatestTicks))
    return false;
  // Whole was given the range from -1 up, which lets 0 through, so it is refused separately.
  if (h.levels == 0) return f.Fail("levels", "-1 (not counted) or a whole number from 1 to 1000000");
  if (h.splash != "native" && h.splash != "interstitial" && h.splash != "mopub")
    return f.Fail("splash", "native, interstitial or mopub");
  if (h.scene != "game" && h.scene != "ad-test") return f.Fail("scene", "game or ad-test");
  auto prefs = j.find("prefs");
  if (prefs == j.end() || !prefs->is_object()) return f.Fail("prefs", "an object of saved values");
  // Saved values may be text or whole numbers that fit an int; a fraction, a flag or a nested
  // object refuses the whole file.
  for (const auto& [key, value] : prefs->items())
    if (!(value.is_string() || (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                                value <= std::numeric_limits<int>::max())))
      return f.Fail("prefs." + key, "a whole number from -2147483648 to 2147483647, or text");
  h.prefs = *prefs;
  return true;
}

// Fills one frame and says in count how often it is to be played. A line without "n" stands for
// one frame.
bool ReadFrame(const nlohmann::json& j, ReplayFrame& frame, long& count, std::string& error) {
  if (!j.is_object()) {
    error = "expected a frame object {\"t\": seconds, ...}";
    return false;
  }
  FieldReader f(j, error);
  frame = {};
  count = 1;
  if (!f.Number("t", frame.seconds, 0, 10)) return false;
  // Set before "r" is read: the writer leaves "r" out when both times are equal, and this puts the
  // value back.
  frame.realSeconds = frame.seconds;
  if (!f.Number("r", frame.realSeconds, 0, 3600, false) || !f.Whole("n", count, 1, kMaxRun, false) ||
      !f.OptionalFlag("min", frame.minimised) || !f.OptionalFlag("bg", frame.background) ||
      !f.String("quit", frame.quit, false))
    return false;
  if (auto in = j.find("in"); in != j.end()) {
    if (!in->is_array()) return f.Fail("in", "a list of input changes");
    for (const auto& c : *in) {
      InputChange change;
      if (!ReadChange(c, change, error)) return false;
      frame.input.push_back(change);
    }
  }
  // Next hands the same frame out count times, so a press on a counted line would be repeated that
  // often.
  if (count > 1 && !frame.Quiet()) return f.Fail("n", "no count on a frame where something happens");
  return true;
}

}  // namespace

// Writes out a quiet run that is still being counted, so its last frames are not lost.
ReplayWriter::~ReplayWriter() { Close(); }

// An existing file of that name is emptied. The header goes out at once, as Read takes the first
// line that is not blank for the header.
bool ReplayWriter::Open(const std::filesystem::path& file, const ReplayHeader& h, std::string& error) {
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    error = file.string() + ": cannot write the replay file";
    return false;
  }
  // Each line goes out in one write when it is flushed, so a killed run leaves whole lines.
  std::setvbuf(out_, nullptr, _IOFBF, 1 << 16);
  nlohmann::json j = {{kMagic, kVersion},       {"seed", h.seed},         {"ads_seed", h.adsSeed},
                      {"ads", h.ads},           {"auto_close_ads", h.autoCloseAds}, {"autoplay", h.autoplay},
                      {"bot_errors", h.botErrors}, {"bot_seed", h.botSeed}, {"fps", h.fps},
                      {"debug_calendar", h.debugCalendar}, {"splash", h.splash}, {"scene", h.scene},
                      {"levels", h.levels},     {"max_steps", h.maxSteps}, {"width", h.width},
                      {"height", h.height},     {"safe_area", h.safeArea}, {"device_ticks", h.deviceTicks},
                      {"prefs", h.prefs}};
  WriteLine(j);
  return true;
}

// Needs an open file; the callers check that. Newlines inside strings are escaped by dump, so one
// object stays on one line, and bytes that are not valid UTF-8 are replaced where dump would
// otherwise throw.
void ReplayWriter::WriteLine(const nlohmann::json& line) {
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

// Does nothing when no run is pending. A run of 25 frames becomes one line with "n" 25; for a
// single frame "n" is left out and read back as 1.
void ReplayWriter::FlushRun() {
  if (!out_ || runLength_ == 0) return;
  nlohmann::json j = {{"t", run_.seconds}};
  if (run_.realSeconds != run_.seconds) j["r"] = run_.realSeconds;
  if (runLength_ > 1) j["n"] = runLength_;
  WriteLine(j);
  runLength_ = 0;
}

void ReplayWriter::Frame(const ReplayFrame& frame) {
  if (!out_) return;
  // Headless frames all cover the same time: a run of quiet ones is one line, written out
  // when something else happens or once it is a second long.
  const bool sameAsRun = runLength_ > 0 && frame.seconds == run_.seconds && frame.realSeconds == run_.realSeconds;
  // Times are compared exactly, so the slightest difference starts a new line and no frame is
  // replayed with another's time. With 150 equal quiet frames the lines carry 60, 60 and 30.
  if (frame.Quiet() && sameAsRun) {
    if (++runLength_ >= kRunFlush) FlushRun();
    return;
  }
  // The pending run came earlier, so it must be written before this frame is stored or written.
  FlushRun();
  if (frame.Quiet()) {
    run_ = frame;
    runLength_ = 1;
    return;
  }
  nlohmann::json j = {{"t", frame.seconds}};
  if (frame.realSeconds != frame.seconds) j["r"] = frame.realSeconds;
  if (!frame.input.empty()) {
    j["in"] = nlohmann::json::array();
    for (const InputChange& c : frame.input) j["in"].push_back(ChangeToJson(c));
  }
  // Written whenever a value is present, false included; the value itself, not its presence, goes
  // into the file.
  if (frame.minimised) j["min"] = *frame.minimised;
  if (frame.background) j["bg"] = *frame.background;
  if (!frame.quit.empty()) j["quit"] = frame.quit;
  WriteLine(j);
}

// Clearing out_ makes a second call, such as the destructor's, do nothing, and Frame ignores
// whatever arrives afterwards.
void ReplayWriter::Close() {
  if (!out_) return;
  FlushRun();
  std::fclose(out_);
  out_ = nullptr;
}

std::optional<ReplayReader> ReplayReader::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot read the replay file";
    return std::nullopt;
  }
  return Read(in, file.string(), error);
}

// Reads to the end before returning, so a bad line anywhere means no reader at all and not a
// replay that breaks off midway.
std::optional<ReplayReader> ReplayReader::Read(std::istream& in, const std::string& name, std::string& error) {
  ReplayReader r;
  std::string line;
  long number = 0;
  bool header = false;
  while (std::getline(in, line)) {
    // Blank lines are skipped but still counted, so the number in an error matches the line in the
    // file.
    ++number;
    if (line.empty()) continue;
    std::string why;
    try {
      // Exceptions are switched off for the parse; broken JSON comes back as a discarded value and
      // gets a plain message.
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_discarded()) {
        why = "expected one JSON object on the line";
      } else if (!header) {
        // Turns true once a valid header is read, and every later line is taken as a frame. A
        // refused header sets why and ends the load below.
        header = ReadHeader(j, r.header_, why);
      } else {
        ReplayFrame frame;
        long count = 1;
        if (ReadFrame(j, frame, count, why)) {
          // The frame is kept once with its count, and total_ adds up the counts, so it is the
          // number of frames and not of lines.
          r.runs_.emplace_back(std::move(frame), count);
          r.total_ += static_cast<size_t>(count);
        }
      }
    } catch (const nlohmann::json::exception& e) {
      // Every field is checked before it is read; this only keeps an oversight from aborting.
      if (why.empty()) why = std::string("unreadable: ") + e.what();
    }
    if (!why.empty()) {
      error = name + ": line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
  }
  if (!header) {
    error = name + ": expected a replay header on the first line; the file is empty";
    return std::nullopt;
  }
  return r;
}

// run_ is the current entry and used_ is how often it was handed out. With counts 1 and 3, four
// calls return true; the fifth returns false and leaves frame as it was.
bool ReplayReader::Next(ReplayFrame& frame) {
  if (run_ >= runs_.size()) return false;
  frame = runs_[run_].first;
  if (++used_ >= runs_[run_].second) {
    ++run_;
    used_ = 0;
  }
  return true;
}

}  // namespace hl
