/*
 * Checks that render components take their fields from JSON. Build parses a text and passes it to
 * DataLoader::BuildTemplate, and the tests read the resulting components and search the captured
 * log lines. A bad value doesn't stop the build: it is logged with the name of its field, and the
 * rest is still read. The log sink and the texture and material loaders are global, so the fixture
 * installs what it needs before each test and clears all three afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/system/camera.h"
#include "engine/render/materials/material_data.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/render/effects/water_surface.h"
#include "engine/resources/data_loader.h"

namespace hl {
// Declared by hand, so the name, namespace and signature must match the definition, or the test
// won't link.
void RegisterRenderComponents();
}

using namespace hl;

class RenderComponentsDataTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, because Build can create just the component
  // types registered by then.
  static void SetUpTestSuite() { RegisterRenderComponents(); }
  void SetUp() override {
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed. The
    // line arrives as a view and is copied into a string, since the text behind it may not last
    // beyond the call.
    Log::SetSink([this](LogLevel, std::string_view line) { messages.emplace_back(line); });
    SetTextureLoader([](const std::string& path) -> TexturePtr {
      // One path is known; any other returns null, which stands for a texture that can't be
      // loaded.
      if (path != "Textures/Road") return nullptr;
      auto t = std::make_shared<Texture>(2, 2, Color::White());
      t->name = "Road";
      return t;
    });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    SetTextureLoader(nullptr);
    // Cleared after every test, though one test alone installs a material loader. That loader
    // holds a shared pointer, which is released here.
    SetMaterialLoader(nullptr);
  }
  // The second argument is the source name that log messages carry. Malformed JSON makes parse
  // throw, so a typo in a literal shows up as an exception and not as a log line. The caller owns
  // the object, and component pointers taken from it are valid while it lives.
  std::unique_ptr<GameObject> Build(const std::string& json) {
    return DataLoader::BuildTemplate(nlohmann::json::parse(json), "Props/Test.json");
  }
  // Looks for a part of a line, so tests pin the field or path that is named and not the wording
  // around it.
  bool Said(const std::string& part) const {
    for (auto& m : messages)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> messages;
};

TEST_F(RenderComponentsDataTest, InlineMaterialWithShaderColourAndTexture) {
  auto obj = Build(R"({ "name": "Road", "components": [
      { "type": "MeshRenderer", "material": { "shader": "Unlit/Texture", "color": "#FF8000",
                                              "texture": "Textures/Road", "tiling": [1, 20] } } ] })");
  ASSERT_NE(obj, nullptr);
  auto* r = obj->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->sharedMaterial, nullptr);
  EXPECT_EQ(r->sharedMaterial->shader().name(), "Unlit/Texture");
  EXPECT_EQ(r->sharedMaterial->color(), *Color::ParseHtml("#FF8000"));
  ASSERT_NE(r->sharedMaterial->mainTexture(), nullptr);
  EXPECT_EQ(r->sharedMaterial->mainTexture()->name, "Road");
  EXPECT_EQ(r->sharedMaterial->mainTextureScale(), Vector2(1, 20));
  // An empty log shows that no field was refused, which the value checks alone would not.
  EXPECT_TRUE(messages.empty());
}

TEST_F(RenderComponentsDataTest, BadMaterialFieldsAreNamedAndTheRestIsKept) {
  // Each of the three fields is wrong in its own way: an unknown shader, a colour word that is not
  // accepted, and a texture the loader doesn't have. The material is still made, with "Standard"
  // and white.
  auto obj = Build(R"({ "name": "Bad", "components": [
      { "type": "MeshRenderer", "material": { "shader": "Unlit/Sparkle", "color": "red",
                                              "texture": "Textures/Missing" } } ] })");
  ASSERT_NE(obj, nullptr);
  auto* r = obj->GetComponent<MeshRenderer>();
  ASSERT_NE(r->sharedMaterial, nullptr);
  EXPECT_EQ(r->sharedMaterial->shader().name(), "Standard");
  EXPECT_EQ(r->sharedMaterial->color(), Color::White());
  // If this check fails the log may be empty, so the failure text must test for that before it
  // reads messages[0].
  EXPECT_TRUE(Said("Props/Test.json")) << (messages.empty() ? "" : messages[0]);
  EXPECT_TRUE(Said("material.shader"));
  EXPECT_TRUE(Said("material.color"));
  EXPECT_TRUE(Said("Textures/Missing"));
}

TEST_F(RenderComponentsDataTest, MaterialPathsGoThroughTheInstalledLoader) {
  auto shared = Material::Create("Unlit/Color");
  // The lambda keeps its own reference to the material. Pointer equality below then shows that the
  // component uses the loader's object itself and not a copy.
  SetMaterialLoader([shared](const std::string& path) { return path == "Materials/Water" ? shared : nullptr; });
  auto obj = Build(R"({ "name": "Water", "components": [
      { "type": "WaterSurface", "material": "Materials/Water", "size": 50 } ] })");
  auto* w = obj->GetComponent<WaterSurface>();
  EXPECT_EQ(w->sharedMaterial, shared);
  EXPECT_EQ(w->size, 50);
  auto missing = Build(R"({ "name": "W", "components": [ { "type": "WaterSurface", "material": "Materials/None" } ] })");
  EXPECT_TRUE(Said("Materials/None"));
}

TEST_F(RenderComponentsDataTest, ParticleModulesReadAsNestedObjects) {
  // startLifetime is given as a pair and becomes min 0.5 and max 1, while startSpeed is a single
  // number; the field type accepts both forms.
  auto obj = Build(R"({ "name": "Burst", "components": [ { "type": "ParticleSystem",
      "material": { "shader": "Particles/Additive" },
      "main": { "duration": 1, "looping": false, "startLifetime": [0.5, 1], "startSpeed": 4,
                "startColor": "#FFD000", "gravityModifier": 1, "simulationSpace": "World",
                "maxParticles": 200, "playOnAwake": false },
      "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 30 } ] },
      "shape": { "shapeType": "Sphere", "radius": 0.5 },
      "colorOverLifetime": { "endColor": [1, 1, 1, 0] } } ] })");
  auto* ps = obj->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->main.duration, 1);
  EXPECT_FALSE(ps->main.looping);
  EXPECT_EQ(ps->main.startLifetime.min, 0.5f);
  EXPECT_EQ(ps->main.startLifetime.max, 1.0f);
  EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
  EXPECT_FALSE(ps->main.playOnAwake);
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].count, 30);
  EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Sphere);
  // The JSON never sets enabled: giving the colorOverLifetime object is enough to switch the
  // module on.
  EXPECT_TRUE(ps->colorOverLifetime.enabled);
  EXPECT_EQ(ps->colorOverLifetime.endColor.a, 0);
  EXPECT_EQ(ps->sharedMaterial->shader().name(), "Particles/Additive");
  // The streamed text is evaluated only when the check fails, and then the log has at least one
  // entry, so messages[0] is in range.
  EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(RenderComponentsDataTest, WrongParticleAndCameraValuesAreReportedWithTheirField) {
  // The built object is dropped, as the log is what counts. The faults are an unknown enum name, a
  // string for a number, a burst without count and a field of view of 0. The last is in a second
  // component, so errors in the first must not end the reading.
  Build(R"({ "name": "P", "components": [ { "type": "ParticleSystem",
      "main": { "simulationSpace": "Galaxy", "startSpeed": "fast" },
      "emission": { "bursts": [ { "time": 0 } ] } },
      { "type": "Camera", "fieldOfView": 0 } ] })");
  EXPECT_TRUE(Said("main.simulationSpace"));
  EXPECT_TRUE(Said("main.startSpeed"));
  EXPECT_TRUE(Said("emission.bursts"));
  EXPECT_TRUE(Said("fieldOfView"));
}

TEST_F(RenderComponentsDataTest, TrailAndCameraFields) {
  auto obj = Build(R"({ "name": "Car", "components": [
      { "type": "TrailRenderer", "time": 0.8, "startWidth": 0.5, "endWidth": 0.1, "startColor": "#00FF00",
        "minVertexDistance": 0.2, "emitting": false },
      { "type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.1, "farClipPlane": 300, "backgroundColor": "#000000" } ] })");
  auto* t = obj->GetComponent<TrailRenderer>();
  // 0.8 has no exact binary form and passes from JSON into a float, so the check allows a few
  // units of rounding. Whole numbers such as 45 and 300 are exact and compared directly.
  EXPECT_FLOAT_EQ(t->time, 0.8f);
  EXPECT_FLOAT_EQ(t->startWidth, 0.5f);
  // The six-digit form carries no alpha, and the colour comes out opaque.
  EXPECT_EQ(t->startColor, Color(0, 1, 0, 1));
  EXPECT_FALSE(t->emitting);
  auto* c = obj->GetComponent<Camera>();
  EXPECT_EQ(c->fieldOfView, 45);
  EXPECT_EQ(c->farClipPlane, 300);
  EXPECT_EQ(c->backgroundColor, Color::Black());
  EXPECT_TRUE(messages.empty()) << messages[0];
}
