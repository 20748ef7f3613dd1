/*
 * Registers a reader for each of the two road components, which fills its fields from a data file;
 * when a road's anchors are missing or fail to parse, the reader reports an error and returns
 * before SetAnchors, leaving the path as it was.
 */
#include "engine/path/register_path_components.h"
// Data-file fields of the road path and the road-mesh builder.
#include "engine/path/road_path.h"
#include "engine/path/path_data.h"
#include "engine/path/road_mesh_creator.h"
#include "engine/resources/component_registry.h"

namespace hl {

void RegisterPathComponents() {
  auto readRoadPath = [](RoadPath& c, FieldReader& r) {
    const nlohmann::json* anchors = r.Raw("anchors");
    if (!anchors) return r.Error("anchors", "a list of at least 2 points [x, y, z]");
    std::string error;
    auto points = ParseAnchors(*anchors, error);
    if (!points) {
      // Cuts the 9 characters of a leading "expected ", so that "expected X" is quoted as "X" in
      // the parentheses; a message starting "point 3: " stays whole.
      if (error.rfind("expected ", 0) == 0) error.erase(0, 9);
      return r.Error("anchors", "a list of at least 2 points [x, y, z] (" + error + ")");
    }
    bool closed = false;
    r.Read("closed", closed);
    c.SetAnchors(std::move(*points), closed);
  };
  ComponentRegistry::Register<RoadPath>("RoadPath", readRoadPath);
  ComponentRegistry::Register<RoadMeshCreator>("RoadMeshCreator", [](RoadMeshCreator& c, FieldReader& r) {
    r.Read("roadWidth", c.roadWidth);
    r.Read("thickness", c.thickness);
    r.Read("textureTiling", c.textureTiling);
    r.Read("flattenSurface", c.flattenSurface);
  });
}

}  // namespace hl
