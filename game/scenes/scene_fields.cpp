/*
 * Builds a material from a scene field and reports each parse problem under the field's dotted
 * path.
 */
#include "game/scenes/scene_fields.h"

#include "engine/render/materials/material_data.h"

namespace hl {

void ReadMaterial(FieldReader& r, std::string_view key, MaterialPtr& out) {
  const nlohmann::json* j = r.Raw(key);
  if (!j) return;
  std::vector<MaterialProblem> problems;
  MaterialPtr m = MaterialFromJson(*j, problems);
  for (const MaterialProblem& p : problems)
    r.Error(p.field.empty() ? std::string(key) : std::string(key) + "." + p.field, p.expected);
  // On failure the caller keeps the material it had.
  if (m) out = m;
}

}  // namespace hl
