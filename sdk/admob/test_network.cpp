#include "sdk/admob/test_network.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <set>

#include "sdk/admob/network.h"

namespace hl::sdk::admob {
namespace {

// Serves both parsing and FaultName. A new fault needs a row here and its name in the parser's
// error text, which spells the list out by hand.
constexpr std::pair<NetworkFault, std::string_view> kFaults[] = {
    {NetworkFault::None, "none"},
    {NetworkFault::NeverAnswer, "never-answer"},
    {NetworkFault::FailToShow, "fail-to-show"},
    {NetworkFault::DuplicateCallbacks, "duplicate-callbacks"},
    {NetworkFault::LateCallbacks, "late-callbacks"},
};

// A whole finite decimal number, nothing else: an optional minus, digits with an optional
// point, an optional exponent. The shape is checked here and the value read by strtod, since
// not every C++ library has a floating-point from_chars (strtod alone would also take spaces,
// a plus, hex and "inf"). A number too large or too small for a double is refused.
std::optional<double> ParseNumber(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  bool nonZero = false;
  auto digits = [&] {
    const size_t start = i;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) nonZero = nonZero || text[i] != '0';
    return i - start;
  };
  if (i < n && text[i] == '-') ++i;
  size_t mantissa = digits();
  if (i < n && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  const bool mantissaNonZero = nonZero;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  if (value == 0 && mantissaNonZero) return std::nullopt;  // underflowed to zero
  return value;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string_view FaultName(NetworkFault fault) {
  for (auto& [f, name] : kFaults)
    if (f == fault) return name;
  return "none";
}

std::optional<TestNetworkSettings> ParseTestNetworkSettings(std::string_view text, std::string& error) {
  TestNetworkSettings settings;
  std::set<std::string, std::less<>> seen;
  size_t pos = 0;
  // Empty text skips the loop and yields the defaults. A trailing comma counts as one more, empty
  // pair: "fill=1," leaves pos at 7, equal to the size, so the loop runs again and refuses "".
  while (pos <= text.size() && !text.empty()) {
    size_t comma = text.find(',', pos);
    std::string_view pair = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    // After the last pair pos goes one past the size, which ends the loop.
    pos = comma == std::string_view::npos ? text.size() + 1 : comma + 1;

    size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      error = "--ads: expected key=value pairs separated by commas (keys fill, latency, fault), got " + Quoted(pair);
      return std::nullopt;
    }
    std::string_view key = pair.substr(0, eq);
    std::string_view value = pair.substr(eq + 1);
    // Repeats are refused before the value is looked at, so "fill=1,fill=1" fails too.
    if (!seen.insert(std::string(key)).second) {
      error = "--ads: " + std::string(key) + ": expected to be given once, got it twice";
      return std::nullopt;
    }

    if (key == "fill") {
      auto fill = ParseNumber(value);
      if (!fill || *fill < 0 || *fill > 1) {
        error = "--ads: fill: expected a number from 0 to 1, got " + Quoted(value);
        return std::nullopt;
      }
      settings.fill = *fill;
    } else if (key == "latency") {
      // "A-B" or "A"; the dash is searched after the first character so "-1" reads as one
      // (negative, refused) number.
      size_t dash = value.find('-', 1);
      // "0.5-2" has its dash at index 3 and splits into 0.5 and 2. "3" has none, so substr takes
      // the whole text and hi equals lo.
      auto lo = ParseNumber(value.substr(0, dash));
      auto hi = dash == std::string_view::npos ? lo : ParseNumber(value.substr(dash + 1));
      // Requiring lo >= 0 and hi >= lo also rules out a negative hi.
      if (!lo || !hi || *lo < 0 || *hi < *lo) {
        error = "--ads: latency: expected seconds as A-B with 0 <= A <= B, got " + Quoted(value);
        return std::nullopt;
      }
      settings.latencyMin = *lo;
      settings.latencyMax = *hi;
    } else if (key == "fault") {
      bool known = false;
      for (auto& [f, name] : kFaults)
        if (value == name) {
          settings.fault = f;
          known = true;
        }
      if (!known) {
        error = "--ads: fault: expected one of none, never-answer, fail-to-show, duplicate-callbacks, "
                "late-callbacks, got " +
                Quoted(value);
        return std::nullopt;
      }
    } else {
      error = "--ads: " + std::string(key) + ": expected one of the keys fill, latency, fault";
      return std::nullopt;
    }
  }
  return settings;
}

void SetTestNetworkSettings(const TestNetworkSettings& settings) { internal::Network::Get().SetSettings(settings); }

const TestNetworkSettings& GetTestNetworkSettings() { return internal::Network::Get().settings(); }

}  // namespace hl::sdk::admob
