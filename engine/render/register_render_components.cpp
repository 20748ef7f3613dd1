/*
 * Connects component type names to functions that fill a component from its JSON fields.
 * RegisterRenderComponents registers one reader per type; those for renderers start with
 * ReadRenderer, which handles the shared fields and itself starts with ReadEnabled. Nested
 * particle modules go through ModuleReader, which checks types and reports problems under
 * "module.field". In the module readers a missing or mistyped field leaves the component's present
 * value in place, so loading carries on after a mistake. Range checks come after the reads and
 * replace bad values with usable ones.
 */
#include "engine/render/register_render_components.h"
// Data-file fields of the render components. Materials are inline objects or material paths
// (engine/render/materials/material_data.h), textures and material paths by default through
// Resources::Load<Texture> / Load<Material>; particle modules are nested objects named as in C++:
//
//   { "type": "ParticleSystem", "material": { "shader": "Particles/Additive" },
//     "main": { "duration": 1, "looping": false, "startLifetime": [0.5, 1], "startSpeed": 4,
//               "startSize": 0.3, "startColor": "#FFD000", "gravityModifier": 1,
//               "simulationSpace": "World", "maxParticles": 200, "playOnAwake": false },
//     "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 30 } ] },
//     "shape": { "shapeType": "Sphere", "radius": 0.5 },
//     "colorOverLifetime": { "endColor": [1, 1, 1, 0] } }
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/system/camera.h"
#include "engine/render/system/light.h"
#include "engine/render/materials/material_data.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/render/effects/water_surface.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"

namespace hl {

void RegisterRenderComponents();

namespace {

constexpr const char* kColorText = "a colour \"#RRGGBB\" or [r, g, b(, a)]";

// Writes to out only on success, so a caller's default survives a bad value. Three numbers leave
// alpha at 1, and the numbers are used as given, without scaling or clamping: [1, 0.5, 0] becomes
// (1, 0.5, 0, 1).
bool ParseColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    auto c = Color::ParseHtml(j.get<std::string>());
    if (c) out = *c;
    return c.has_value();
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  float v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    v[i] = j[i].get<float>();
  }
  out = Color(v[0], v[1], v[2], v[3]);
  return true;
}

// Fields of a nested object ("main", "shape", ...), reporting through the component's reader
// as "<module>.<field>".
class ModuleReader {
 public:
  // obj_ stays null both when the module is absent and when it is not an object, but only the
  // second is reported. Callers test the reader in an if, so either case skips the module's block.
  // The reader is held by reference and obj_ points into its JSON, so a ModuleReader must not
  // outlive the callback it is made in.
  ModuleReader(FieldReader& r, std::string module) : r_(r), module_(std::move(module)) {
    const nlohmann::json* j = r.Raw(module_);
    if (j && !j->is_object()) r.Error(module_, "an object of fields");
    else obj_ = j;
  }
  explicit operator bool() const { return obj_ != nullptr; }

  // Null means the key is absent, which is not an error. A key written with a JSON null still
  // yields a pointer, so it fails the type checks in Read and is reported.
  const nlohmann::json* Get(const char* key) const {
    if (!obj_) return nullptr;
    auto it = obj_->find(key);
    return it == obj_->end() ? nullptr : &*it;
  }
  void Error(const char* key, const std::string& expected) const { r_.Error(module_ + "." + key, expected); }

  void Read(const char* key, float& out) const {
    // Both arms are made void because a conditional expression needs matching types, and an
    // assignment and a call to Error have different ones.
    if (auto* j = Get(key)) j->is_number() ? void(out = j->get<float>()) : Error(key, "a number");
  }
  void Read(const char* key, int& out) const {
    // A number written with a decimal point is refused, even 3.0, since the JSON library stores it
    // as floating point.
    if (auto* j = Get(key)) j->is_number_integer() ? void(out = j->get<int>()) : Error(key, "a whole number");
  }
  void Read(const char* key, bool& out) const {
    if (auto* j = Get(key)) j->is_boolean() ? void(out = j->get<bool>()) : Error(key, "true or false");
  }
  void Read(const char* key, Color& out) const {
    if (auto* j = Get(key); j && !ParseColor(*j, out)) Error(key, kColorText);
  }
  void Read(const char* key, Vector3& out) const {
    auto* j = Get(key);
    if (!j) return;
    // The three elements are checked before any is assigned, so a bad array never leaves a
    // half-updated vector.
    if (j->is_array() && j->size() == 3 && (*j)[0].is_number() && (*j)[1].is_number() && (*j)[2].is_number())
      out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
    else
      Error(key, "[x, y, z]");
  }
  // A number, or [min, max] picked between per particle.
  void Read(const char* key, ParticleRange& out) const {
    auto* j = Get(key);
    if (!j) return;
    // A single number gives a fixed value; the two numbers of a pair are passed on in the order
    // written.
    if (j->is_number()) out = ParticleRange(j->get<float>());
    else if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number())
      out = ParticleRange((*j)[0].get<float>(), (*j)[1].get<float>());
    else
      Error(key, "a number or [min, max]");
  }
  void Read(const char* key, ParticleColorRange& out) const {
    auto* j = Get(key);
    if (!j) return;
    Color a, b;
    // A single colour is tried first. It cannot be confused with a pair, since ParseColor refuses
    // arrays of two: [1, 0, 0] is one colour, while ["#FF0000", [1, 1, 1]] falls through to the
    // next branch.
    if (ParseColor(*j, a)) out = ParticleColorRange(a);
    else if (j->is_array() && j->size() == 2 && ParseColor((*j)[0], a) && ParseColor((*j)[1], b))
      out = ParticleColorRange(a, b);
    else
      Error(key, std::string(kColorText) + ", or two of them to pick between");
  }
  template <class E>
  void ReadEnum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
    // Names must match exactly, including case. The error text is built from the same table, so a
    // new entry shows up in it by itself: "world" for simulationSpace reports one of "Local"
    // "World".
    auto* j = Get(key);
    if (!j) return;
    if (j->is_string())
      for (auto& [n, v] : names)
        if (j->get<std::string>() == n) {
          out = v;
          return;
        }
    std::string expected = "one of";
    for (auto& [n, v] : names) expected += std::string(" \"") + n + "\"";
    Error(key, expected);
  }

 private:
  FieldReader& r_;
  std::string module_;
  const nlohmann::json* obj_ = nullptr;
};

void ReadEnabled(Component& c, FieldReader& r) {
  // Starts from the component's present state, so a missing field hands that same state back to
  // SetEnabled.
  bool enabled = c.enabled();
  r.Read("enabled", enabled);
  c.SetEnabled(enabled);
}

void ReadRenderer(Renderer& renderer, FieldReader& r) {
  ReadEnabled(renderer, r);
  r.Read("sortingOrder", renderer.sortingOrder);
  const nlohmann::json* j = r.Raw("material");
  if (!j) return;
  std::vector<MaterialProblem> problems;
  MaterialPtr m = MaterialFromJson(*j, problems);
  // Problems inside the material are reported under its name, so a problem in a field "color"
  // appears as "material.color"; one without a field is reported on the material itself.
  for (auto& p : problems) r.Error(p.field.empty() ? "material" : "material." + p.field, p.expected);
  // A null result keeps the renderer's earlier material. Reported problems alone do not prevent
  // the assignment.
  if (m) renderer.sharedMaterial = m;
}

void ReadParticles(ParticleSystem& ps, FieldReader& r) {
  ReadRenderer(ps, r);
  if (ModuleReader m{r, "main"}) {
    m.Read("duration", ps.main.duration);
    m.Read("looping", ps.main.looping);
    m.Read("startLifetime", ps.main.startLifetime);
    m.Read("startSpeed", ps.main.startSpeed);
    m.Read("startSize", ps.main.startSize);
    m.Read("startColor", ps.main.startColor);
    m.Read("gravityModifier", ps.main.gravityModifier);
    m.ReadEnum("simulationSpace", ps.main.simulationSpace,
               {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
    m.Read("maxParticles", ps.main.maxParticles);
    // Runs after the read, so a value of -5 is a valid whole number there, is reported here and
    // then becomes 0.
    if (ps.main.maxParticles < 0) {
      m.Error("maxParticles", "a count of 0 or more");
      ps.main.maxParticles = 0;
    }
    m.Read("playOnAwake", ps.main.playOnAwake);
  }
  if (ModuleReader m{r, "emission"}) {
    m.Read("enabled", ps.emission.enabled);
    m.Read("rateOverTime", ps.emission.rateOverTime);
    if (auto* bursts = m.Get("bursts")) {
      bool ok = bursts->is_array();
      // Bursts are gathered aside and moved in only when each one is valid, so one bad entry
      // leaves the existing bursts untouched. An empty array is valid and clears them.
      std::vector<ParticleSystem::Burst> list;
      if (ok)
        for (auto& b : *bursts) {
          // An element that is not an object gets end() for both iterators, and the test below
          // rejects it before either is dereferenced.
          auto t = b.is_object() ? b.find("time") : b.end();
          auto c = b.is_object() ? b.find("count") : b.end();
          if (!b.is_object() || t == b.end() || c == b.end() || !t->is_number() || !c->is_number_integer()) {
            ok = false;
            break;
          }
          list.push_back({t->get<float>(), c->get<int>()});
        }
      if (ok) ps.emission.bursts = std::move(list);
      else m.Error("bursts", "an array of { \"time\": seconds, \"count\": whole number }");
    }
  }
  if (ModuleReader m{r, "shape"}) {
    m.Read("enabled", ps.shape.enabled);
    m.ReadEnum("shapeType", ps.shape.shapeType,
               {{"Sphere", ParticleSystemShapeType::Sphere},
                {"Hemisphere", ParticleSystemShapeType::Hemisphere},
                {"Cone", ParticleSystemShapeType::Cone},
                {"Box", ParticleSystemShapeType::Box},
                {"Mesh", ParticleSystemShapeType::Mesh}});
    m.Read("radius", ps.shape.radius);
    m.Read("angle", ps.shape.angle);
    m.Read("scale", ps.shape.scale);
    m.Read("rotation", ps.shape.rotation);
    if (auto* mesh = m.Get("mesh")) {
      if (mesh->is_string()) ps.shape.mesh = Resources::LoadMesh(mesh->get<std::string>());
      else m.Error("mesh", "a model path");
    }
  }
  if (ModuleReader m{r, "sizeOverLifetime"}) {
    // Writing the module is enough to turn it on, so this must come before the read, which lets
    // "enabled": false turn it off again. Emission and shape differ: without the field they keep
    // the component's own setting.
    ps.sizeOverLifetime.enabled = true;
    m.Read("enabled", ps.sizeOverLifetime.enabled);
    m.Read("endSize", ps.sizeOverLifetime.endSize);
  }
  if (ModuleReader m{r, "colorOverLifetime"}) {
    ps.colorOverLifetime.enabled = true;
    m.Read("enabled", ps.colorOverLifetime.enabled);
    m.Read("startColor", ps.colorOverLifetime.startColor);
    m.Read("endColor", ps.colorOverLifetime.endColor);
  }
}

}  // namespace

void RegisterRenderComponents() {
  // Unless the app installed its own, data files find textures and materials through the
  // resource cache (whose loaders for those kinds the app installs).
  if (!HasTextureLoader()) SetTextureLoader([](const std::string& path) { return Resources::Load<Texture>(path); });
  if (!HasMaterialLoader()) SetMaterialLoader([](const std::string& path) { return Resources::Load<Material>(path); });
  // Reads just the shared renderer fields: enabled, sortingOrder and material.
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& c, FieldReader& r) { ReadRenderer(c, r); });

  ComponentRegistry::Register<Camera>("Camera", [](Camera& c, FieldReader& r) {
    ReadEnabled(c, r);
    r.Read("fieldOfView", c.fieldOfView);
    // Both ends are excluded, so 180 is reported and becomes 60. The check looks at the
    // component's value whether or not the field was present.
    if (c.fieldOfView <= 0 || c.fieldOfView >= 180) {
      r.Error("fieldOfView", "an angle between 0 and 180 degrees");
      c.fieldOfView = 60;
    }
    r.Read("nearClipPlane", c.nearClipPlane);
    r.Read("farClipPlane", c.farClipPlane);
    // The planes are judged as a pair, after both reads, because each limits the other. A failure
    // is reported under farClipPlane whichever one is at fault, and both are replaced: near 5 with
    // far 3 becomes 0.3 and 1000.
    if (c.nearClipPlane <= 0 || c.farClipPlane <= c.nearClipPlane) {
      r.Error("farClipPlane", "0 < nearClipPlane < farClipPlane");
      c.nearClipPlane = 0.3f;
      c.farClipPlane = 1000;
    }
    r.Read("backgroundColor", c.backgroundColor);
    r.Read("depth", c.depth);
    r.ReadEnum("clearFlags", c.clearFlags,
               {{"SolidColor", CameraClearFlags::SolidColor}, {"Depth", CameraClearFlags::Depth},
                {"Nothing", CameraClearFlags::Nothing}});
  });

  ComponentRegistry::Register<Light>("Light", [](Light& c, FieldReader& r) {
    ReadEnabled(c, r);
    r.Read("color", c.color);
    r.Read("intensity", c.intensity);
    r.Read("ambientColor", c.ambientColor);
  });

  ComponentRegistry::Register<TrailRenderer>("TrailRenderer", [](TrailRenderer& c, FieldReader& r) {
    ReadRenderer(c, r);
    r.Read("time", c.time);
    r.Read("startWidth", c.startWidth);
    r.Read("endWidth", c.endWidth);
    r.Read("startColor", c.startColor);
    r.Read("endColor", c.endColor);
    r.Read("minVertexDistance", c.minVertexDistance);
    r.Read("emitting", c.emitting);
  });

  // ReadParticles already takes the component and the reader, so it needs no lambda around it.
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem", ReadParticles);

  ComponentRegistry::Register<WaterSurface>("WaterSurface", [](WaterSurface& c, FieldReader& r) {
    ReadRenderer(c, r);
    r.Read("size", c.size);
    r.Read("subdivisions", c.subdivisions);
    // A value out of range falls back to 80 instead of the nearest limit, so 600 becomes 80, not
    // 512.
    if (c.subdivisions < 1 || c.subdivisions > 512) {
      r.Error("subdivisions", "a whole number from 1 to 512");
      c.subdivisions = 80;
    }
  });
}

}  // namespace hl
