#pragma once
// TEMPORARY during the rename; removed before the session ends.
#include "engine/path/road_path.h"
namespace hl { using PathCreator = RoadPath; }
