#pragma once
// Reading a road's anchor points from a data file: "anchors": [[x, y, z], ...].
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/math.h"

namespace hl {

// At least 2 points, each an array of exactly 3 numbers (each within +-1e6). On failure returns nothing and
// `error` says what was wrong and where ("point 3: expected [x, y, z] ..."), for the caller to
// prefix with the file and field.
std::optional<std::vector<Vector3>> ParseAnchors(const nlohmann::json& value, std::string& error);

}  // namespace hl
