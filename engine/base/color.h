#pragma once
// Colour of four floats in 0..1, with "#RRGGBB" / "#RRGGBBAA" parsing.
#include <optional>
#include <string>
#include <string_view>

namespace hl {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' is required). Nothing on malformed text.
  static std::optional<Color> ParseHtml(std::string_view text);
  // "#RRGGBB" (or "#RRGGBBAA" when alpha is not 1).
  std::string ToHtml() const;

  static Color Lerp(const Color& a, const Color& b, float t);
  bool operator==(const Color&) const = default;
};

}  // namespace hl
