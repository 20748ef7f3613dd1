/*
 * Turns a JSON value into anchor points, all or nothing. The checks run from the outside in: the
 * array, its length, each point's form, then each coordinate. The first failure fills the message
 * and ends the parse.
 */
#include "engine/path/path_data.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hl {

namespace {

// Far beyond any road, and still where floats place points to a tenth of a unit.
constexpr double kMaxCoordinate = 1e6;

// A short rendering of a bad value for the message.
std::string Shown(const nlohmann::json& v) {
  std::string s = v.dump();
  // Cuts to 37 characters plus three dots, so a long value takes exactly 40.
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

}  // namespace

std::optional<std::vector<Vector3>> ParseAnchors(const nlohmann::json& value, std::string& error) {
  if (!value.is_array()) {
    error = "expected an array of points [[x, y, z], ...], got " + Shown(value);
    return std::nullopt;
  }
  if (value.size() < 2) {
    error = "expected at least 2 points, got " + std::to_string(value.size());
    return std::nullopt;
  }
  std::vector<Vector3> out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& p = value[i];
    bool numbers = p.is_array() && p.size() == 3;
    // The test of `numbers` comes first, so p[k] is not read when p is no array of three.
    for (size_t k = 0; numbers && k < 3; ++k) numbers = p[k].is_number();
    if (!numbers) {
      error = "point " + std::to_string(i) + ": expected [x, y, z] with 3 numbers, got " + Shown(p);
      return std::nullopt;
    }
    double c[3];
    for (size_t k = 0; k < 3; ++k) {
      c[k] = p[k].get<double>();
      // Negated so that NaN fails too, and done on the double, before narrowing to float.
      if (!(std::abs(c[k]) <= kMaxCoordinate)) {
        error = "point " + std::to_string(i) + ": coordinate out of range (at most 1000000 either way), got " + Shown(p);
        return std::nullopt;
      }
    }
    out.emplace_back(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
  }
  error.clear();
  return out;
}

}  // namespace hl
