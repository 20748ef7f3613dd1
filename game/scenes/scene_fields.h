#pragma once
// Field readers the game's registrations share.
#include <string>

#include "engine/render/materials/material.h"
#include "engine/resources/component_registry.h"

namespace hl {

// "@Folder/Name" or "Folder/Name" -> "Folder/Name".
inline std::string TemplatePath(std::string p) {
  if (!p.empty() && p.front() == '@') p.erase(0, 1);
  return p;
}

// A material field: a resource path of a material file, shared by everyone who names it.
void ReadMaterial(FieldReader& r, std::string_view key, MaterialPtr& out);

}  // namespace hl
