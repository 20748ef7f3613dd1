/*
 * Turns the command line into an Options value or a single line of error text. CLI11 knows the
 * flags and splits the line, but most numbers are first taken as plain strings, and Check then
 * converts them so that every bad number is refused in the same wording. The order matters: a help
 * request is looked for first, then ValuesPresent looks for missing values, then CLI11 parses, and
 * only after that are ranges, names and paths checked. The first failure ends the work, so a
 * caller gets either a complete Options or none at all.
 */
#include "apps/hazard-lane/options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>

#include <sys/stat.h>

#include "engine/platform/asset_pack.h"
#include "sdk/admob/test_network.h"

namespace hl {

namespace {

// A value the player typed, checked by us so the message reads as a sentence rather than
// CLI11's type names and numeric limits.
struct Check {
  // Bound to the string ParseOptions was given, so a failed check reaches the caller without being
  // copied.
  std::string& error;

  // Returns false every time, which lets a check report and leave in one statement: return
  // Fail(...).
  bool Fail(const std::string& flag, const std::string& expected, const std::string& got) {
    error = flag + ": expected " + expected + ", got \"" + got + "\"";
    return false;
  }

  // A whole number in [low, high]; `expected` reads like "a whole number of 1 or more".
  template <typename T>
  bool Whole(const std::string& flag, const std::string& text, long long low, long long high, const std::string& expected,
             T& out) {
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // The end pointer must reach the end of the text, which refuses "12x". The search for blanks
    // is needed because strtoll skips leading ones and would take " 12".
    bool digits = !text.empty() && end == text.c_str() + text.size() && text.find_first_of(" \t") == std::string::npos;
    // The range is tested on the long long, before the cast to T, so a value too big for the
    // target is refused and not cut down.
    if (!digits || errno == ERANGE || v < low || v > high) return Fail(flag, expected, text);
    out = static_cast<T>(v);
    return true;
  }

  // Kept apart from Whole because a seed may use the full unsigned range. The digits test also
  // stops "-1", which strtoull would accept and wrap round to the largest value.
  bool Seed(const std::string& text, unsigned long long& out) {
    errno = 0;
    bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (!digits || errno == ERANGE) return Fail("--seed", "a whole number of 0 or more", text);
    out = v;
    return true;
  }

  // The bounds are cut to whole numbers for the message, so pass whole ones: 0.0f and 1.0f read
  // "from 0 to 1". The isfinite test is what stops "nan", since a NaN is neither below low nor
  // above high.
  bool Number(const std::string& flag, const std::string& text, float low, float high, float& out) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    std::string expected = "a number from " + std::to_string(static_cast<int>(low)) + " to " + std::to_string(static_cast<int>(high));
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < low || v > high)
      return Fail(flag, expected, text);
    out = static_cast<float>(v);
    return true;
  }
};

// A flag that takes a value, given without one or followed by the next flag, is refused here:
// CLI11 would otherwise take "--report --headless" as a report named "--headless". Which flags
// take a value is read from their definitions, so a new option is covered without a list.
bool ValuesPresent(const CLI::App& app, int argc, char** argv, std::string& error) {
  // Plain flags expect no items and stay out of the set. CLI11 gives long names without their
  // dashes, so these are put back to match argv.
  std::set<std::string> valueFlags;
  for (const CLI::Option* option : app.get_options())
    if (option->get_items_expected_min() > 0)
      for (const std::string& name : option->get_lnames()) valueFlags.insert("--" + name);
  // Only a flag that stands alone as an argument is matched. "--fps=30" is not in the set and goes
  // on to CLI11 unchanged.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--") break;
    if (!valueFlags.contains(arg)) continue;
    bool missing = i + 1 >= argc;
    if (!missing) {
      std::string next = argv[i + 1];
      // Two dashes mark the next flag; a single dash is let through as a value, so "--clock-offset
      // -2" still works.
      missing = next.size() > 1 && next[0] == '-' && next[1] == '-';
    }
    if (missing) {
      error = arg + ": expected a value after it" + (i + 1 < argc ? ", got the flag " + std::string(argv[i + 1]) : "");
      return false;
    }
    ++i;
  }
  return true;
}

}  // namespace

// A new numeric option needs three things here: a string to catch its text, an add_option call,
// and a check after the parse that writes the result to Options.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error, std::string& helpText) {
  Options o;
  // Named here: the help is printed before the command line is parsed, which would name it.
  CLI::App app{"Hazard Lane: hold to drive, release to brake, dodge the hazards.", "hazard-lane"};
  app.set_help_flag("-h,--help", "Show this help and exit");
  std::string frames, fps, seed, levels, width, height, report, botErrors;
  std::vector<std::string> shots;
  app.add_flag("--headless", o.headless, "No window and no sound device; fixed frame time, as fast as it runs");
  app.add_option("--frames", frames, "Stop after N frames (1 or more)")->type_name("N");
  app.add_option("--fps", fps, "Rendered frames a second, 1 to 1000: headless, each covers 1/F of game time (default 60); in a window, the most drawn")->type_name("F");
  app.add_option("--seed", seed, "Seed every random draw")->type_name("S");
  auto* dataDir = app.add_option("--data-dir", o.dataDir, "Where the save, analytics log and screenshots go")->type_name("DIR");
  app.add_flag("--autoplay", o.autoplay, "A bot drives the car");
  app.add_option("--levels", levels, "Stop once the rewards of N finished levels were paid (1 or more)")->type_name("N");
  app.add_option("--report", report, "Machine-readable report on stdout (jsonl)")->type_name("jsonl");
  app.add_option("--bot-errors", botErrors, "Share of hazards, 0 to 1, the autoplay bot drives into on purpose")->type_name("RATE");
  app.add_flag("--dump-prefs", o.dumpPrefs, "Print the saved preferences as one JSON object and exit");
  app.add_flag("--validate-levels", o.validateLevels, "Play every road with the bot and print one row per road");
  app.add_option("--ads", o.ads, "Simulated ad network: fill=F,latency=A-B,fault=K")->type_name("SETTINGS");
  app.add_option("--screenshot", shots, "Save a PNG of frame FRAME at PATH (FRAME:PATH)")->type_name("FRAME:PATH");
  app.add_option("--width", width, "Window width in pixels, 64 to 16384")->type_name("PIXELS");
  app.add_option("--height", height, "Window height in pixels, 64 to 16384")->type_name("PIXELS");
  app.add_option("--record", o.record, "Write a replay of this run (seed, frame times, input) to FILE")->type_name("FILE");
  app.add_option("--replay", o.replay,
                 "Play a recorded run back headless, in a scratch data folder, to the same report lines")->type_name("FILE");
  app.add_flag("--fullscreen", o.fullscreen, "Fullscreen window");
  std::string clockOffset;
  app.add_option("--clock-offset", clockOffset, "Move the device clock by HOURS (fractions allowed, negative for back)")->type_name("HOURS");
  app.add_flag("--debug-calendar", o.debugCalendar, "Show the login calendar's debug buttons");
  app.add_option("--splash", o.splash, "Launch splash: native (default), interstitial or mopub")->type_name("KIND");
  app.add_option("--scene", o.scene, "Scene after the launch: game (default) or ad-test")->type_name("NAME");
  app.add_option("--assets", o.assets,
                 "Read the assets from PATH, an asset pack or a folder (repeat to search several in order) instead of "
                 "the build's folders or the installed pack")
      ->type_name("PATH");
  std::string loseContext;
  app.add_option("--lose-gl-context", loseContext,
                 "Before frame FRAME is drawn, take the GL context away and rebuild every GPU object, as a phone "
                 "does to a game in the background")
      ->type_name("FRAME");
  std::string safeArea;
  app.add_option("--safe-area", safeArea,
                 "Screen insets in pixels the UI keeps out of, as a notch or rounded corners would: TOP,BOTTOM,LEFT,RIGHT")
      ->type_name("TOP,BOTTOM,LEFT,RIGHT");

  try {
    // --help wins over everything else on the line.
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") throw CLI::CallForHelp();
    // Has to run after the last add_option call, because it learns which flags take a value from
    // the definitions in app.
    if (!ValuesPresent(app, argc, argv, error)) return std::nullopt;
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a kind of ParseError, so its handler must stay first. The error text
    // is left alone here, which is how a caller tells help from a bad line.
    helpText = app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }

  // From here on the strings are converted. app.count() tells a flag that was left out, which
  // keeps its default from Options, from one that was given with unusable text.
  Check check{error};
  constexpr const char* kOneOrMore = "a whole number of 1 or more";
  if (app.count("--frames") && !check.Whole("--frames", frames, 1, LLONG_MAX, kOneOrMore, o.frames)) return std::nullopt;
  // The upper limit is INT_MAX because the target is an int; a larger one would let the cast in
  // Whole change the value.
  if (app.count("--levels") && !check.Whole("--levels", levels, 1, INT_MAX, kOneOrMore, o.levels)) return std::nullopt;
  if (app.count("--fps") && !check.Number("--fps", fps, 1.0f, 1000.0f, o.fps)) return std::nullopt;
  if (app.count("--bot-errors") && !check.Number("--bot-errors", botErrors, 0.0f, 1.0f, o.botErrors)) return std::nullopt;
  for (auto [flag, text, target] : {std::tuple{"--width", &width, &o.width}, std::tuple{"--height", &height, &o.height}})
    if (app.count(flag) && !check.Whole(flag, *text, 64, 16384, "a whole number from 64 to 16384", *target))
      return std::nullopt;
  // Parsed here as a double, while Number would narrow it to a float. Fractions and negatives are
  // allowed: "-1.5" moves the clock back by 90 minutes.
  if (app.count("--clock-offset")) {
    char* end = nullptr;
    const double hours = std::strtod(clockOffset.c_str(), &end);
    if (clockOffset.empty() || end != clockOffset.c_str() + clockOffset.size() || !std::isfinite(hours) ||
        std::fabs(hours) > 1e6) {
      check.Fail("--clock-offset", "a number of hours from -1000000 to 1000000", clockOffset);
      return std::nullopt;
    }
    o.clockOffsetHours = hours;
  }
  // Seed 0 is a valid choice, so the value alone cannot show whether one was given. ValidateLevels
  // puts in its own seed only when this is false.
  o.seedGiven = app.count("--seed") > 0;
  if (o.seedGiven && !check.Seed(seed, o.seed)) return std::nullopt;
  if (app.count("--report") && report != "jsonl") {
    check.Fail("--report", "jsonl", report);
    return std::nullopt;
  }
  o.fpsGiven = app.count("--fps") > 0;
  o.reportJsonl = report == "jsonl";
  // Without the flag an empty dataDir is normal; only an empty value typed by the player is an
  // error.
  if (dataDir->count() && o.dataDir.empty()) {
    error = "--data-dir: expected a folder, got an empty value";
    return std::nullopt;
  }
  // Only the success of this parse is used. The settings stay in Options as text.
  if (!o.ads.empty() && !sdk::admob::ParseTestNetworkSettings(o.ads, error)) return std::nullopt;
  // The default passes this test too, so no count() is needed; a new splash kind must be added
  // here and in ReadHeader of the replay code.
  if (o.splash != "native" && o.splash != "interstitial" && o.splash != "mopub") {
    check.Fail("--splash", "native, interstitial or mopub", o.splash);
    return std::nullopt;
  }
  if (o.scene != "game" && o.scene != "ad-test") {
    check.Fail("--scene", "game or ad-test", o.scene);
    return std::nullopt;
  }
  for (const std::string& path : o.assets) {
    // stat follows symbolic links, so a link to a folder or a pack is accepted.
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))) {
      check.Fail("--assets", "an asset pack or a folder", path);
      return std::nullopt;
    }
    std::string why;
    // A regular file must also open as an asset pack, so a wrong file is reported here with the
    // reason. For a folder, being there is enough.
    if (S_ISREG(info.st_mode) && !AssetPack::Open(path, why)) {
      error = "--assets: " + why;
      return std::nullopt;
    }
  }
  if (app.count("--lose-gl-context") &&
      !check.Whole("--lose-gl-context", loseContext, 0, LLONG_MAX, "a frame number of 0 or more", o.loseContextFrame))
    return std::nullopt;
  if (app.count("--safe-area")) {
    float* sides[] = {&o.safeTop, &o.safeBottom, &o.safeLeft, &o.safeRight};
    size_t start = 0, n = 0;
    bool fine = true;
    // Takes one part per turn. For "10,0,5,5" the first turn finds the comma at 2, reads "10" into
    // safeTop and moves start to 3.
    for (; fine && n < 4; ++n) {
      size_t comma = safeArea.find(',', start);
      // The first three parts must be followed by a comma and the fourth must not. "10,20" fails
      // at the second part, and a fifth number fails at the fourth.
      if ((comma == std::string::npos) != (n == 3)) fine = false;
      std::string part = safeArea.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      char* end = nullptr;
      double v = std::strtod(part.c_str(), &end);
      fine = fine && !part.empty() && end == part.c_str() + part.size() && std::isfinite(v) && v >= 0 && v <= 4096;
      *sides[n] = static_cast<float>(v);
      start = comma + 1;
    }
    if (!fine) {
      check.Fail("--safe-area", "four insets in pixels from 0 to 4096 as TOP,BOTTOM,LEFT,RIGHT", safeArea);
      return std::nullopt;
    }
  }
  for (const std::string& s : shots) {
    // The first colon splits the text, so the path may hold more of them. "12:out.png" gives frame
    // 12 and the path "out.png".
    size_t colon = s.find(':');
    ScreenshotRequest r;
    try {
      // Thrown so that a missing part ends in the same message as the exceptions stol raises for
      // text that is no number or is out of range.
      if (colon == std::string::npos || colon == 0 || colon + 1 == s.size()) throw std::invalid_argument("form");
      size_t used = 0;
      r.frame = std::stol(s.substr(0, colon), &used);
      // stol stops at the first character it cannot use, so "12a:out.png" would pass as 12 without
      // comparing the length it used.
      if (used != colon || r.frame < 0) throw std::invalid_argument("frame");
    } catch (const std::exception&) {
      error = "--screenshot: expected FRAME:PATH with a frame number of 0 or more, got \"" + s + "\"";
      return std::nullopt;
    }
    r.path = s.substr(colon + 1);
    o.screenshots.push_back(r);
  }
  return o;
}

}  // namespace hl
