// ParseAnchors: the anchor list of a road data file, and clear errors for bad ones.
#include "engine/path/path_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace hl {
namespace {

// Covers the accepting side: a well-formed list keeps its order, and success also clears the error
// text.
TEST(ParseAnchors, ReadsPointsInOrder) {
  // Starting from non-empty text lets the last check prove that a successful call empties error,
  // not merely that it leaves it alone.
  std::string error = "stale";
  auto anchors = ParseAnchors(nlohmann::json::parse("[[0, 0, 0], [1.5, -2, 30], [4, 0.25, 60]]"), error);
  ASSERT_TRUE(anchors.has_value()) << error;
  ASSERT_EQ(anchors->size(), 3u);
  // Exact equality is fair here because 1.5, -2, 30 and 0.25 are all exactly representable as
  // floats.
  EXPECT_EQ((*anchors)[1], (Vector3{1.5f, -2, 30}));
  EXPECT_EQ((*anchors)[2], (Vector3{4, 0.25f, 60}));
  EXPECT_TRUE(error.empty());
}

// Each row is valid JSON, so parse succeeds and the refusal has to come from ParseAnchors. Point
// numbers count from 0: in [[0, 0, 0], [1, 2]] the short second entry is point 1.
TEST(ParseAnchors, RefusesMalformedListsSayingWhatIsWrong) {
  struct Case {
    const char* json;
    const char* mentions;  // part of the error text
  } cases[] = {
      {R"({"x": 1})", "expected an array of points"},
      {R"("[[0,0,0],[1,1,1]]")", "expected an array of points"},
      {"[]", "at least 2 points, got 0"},
      {"[[0, 0, 0]]", "at least 2 points, got 1"},
      {"[[0, 0, 0], [1, 2]]", "point 1: expected [x, y, z]"},
      {"[[0, 0, 0], [1, 2, 3, 4]]", "point 1"},
      {R"([[0, 0, 0], [1, "2", 3]])", "point 1"},
      {"[[0, 0, 0], 5, [1, 2, 3]]", "point 1"},
      {"[[0, 0, null], [1, 2, 3]]", "point 0"},
      {"[[0, 0, 0], [1, 2, 1e300]]", "point 1: coordinate out of range"},
      {"[[0, 0, 0], [-2e6, 2, 3]]", "point 1: coordinate out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(ParseAnchors(nlohmann::json::parse(c.json), error).has_value());
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace hl
