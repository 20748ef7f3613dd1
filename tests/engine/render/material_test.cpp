/*
 * Checks how a material holds its shader and properties, and how renderers share a material or get
 * one of their own. The first tests work on bare Material objects; the fixture tests build
 * renderers and compare sharedMaterial before and after a call to material(). They turn on one
 * rule: material() puts an instance of the renderer's own in sharedMaterial, so calling it even
 * just to read changes what later comparisons see.
 */
#include <gtest/gtest.h>

#include "engine/render/materials/material.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/effects/trail_renderer.h"
#include "render_test_scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

TEST(MaterialTest, PropertiesByNameWithColorAndMainTextureShortcuts) {
  Material m;
  EXPECT_EQ(m.shader().name(), "Standard");
  EXPECT_EQ(m.color(), Color::White());  // "_Color" starts white
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
  EXPECT_EQ(m.mainTexture(), nullptr);
  // An unset property reads as a default and does not fail: 0 for this float, null for the texture
  // above. HasProperty shows that nothing was set.
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
  EXPECT_FALSE(m.HasProperty("_MainTex"));

  auto tex = std::make_shared<Texture>(2, 2);
  m.SetColor("_Color", Color(1, 0, 0, 1));
  m.SetTexture("_MainTex", tex);
  m.SetFloat("_Glossiness", 0.5f);
  EXPECT_EQ(m.color(), Color(1, 0, 0, 1));
  EXPECT_EQ(m.mainTexture(), tex);
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
  EXPECT_TRUE(m.HasProperty("_MainTex"));
}

TEST(MaterialTest, CopyIsAnIndependentInstance) {
  auto a = Material::Create("Unlit/Color");
  a->SetColor(Color(0, 1, 0, 1));
  // The copy starts with the shader and colour of a, then changes both, so the checks on a would
  // catch storage shared between the two.
  Material b(*a);
  b.SetColor(Color(0, 0, 1, 1));
  b.SetShader(Shader::Find("Unlit/Texture"));
  EXPECT_EQ(a->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(a->shader().name(), "Unlit/Color");
  EXPECT_EQ(b.shader().name(), "Unlit/Texture");
}

TEST(MaterialTest, ShaderSwitchByNameAndUnknownNamesAreRefused) {
  EXPECT_EQ(Shader::Find("Nope/Missing"), nullptr);
  for (const char* name : {"Standard", "Unlit/Color", "Unlit/Texture", "Custom/Water", "Particles/Additive",
                           "Particles/Alpha", "UI/Default"})
    EXPECT_NE(Shader::Find(name), nullptr) << name;

  Material m(Shader::Find("Unlit/Color"));
  m.SetShader(Shader::Find("Unlit/Texture"));
  EXPECT_EQ(m.shader().name(), "Unlit/Texture");
  m.SetShader(Shader::Find("Nope/Missing"));  // ignored: the material keeps a usable shader
  EXPECT_EQ(m.shader().name(), "Unlit/Texture");
  // Create has no earlier shader to keep, so an unknown name falls back to "Standard".
  EXPECT_EQ(Material::Create("Nope/Missing")->shader().name(), "Standard");
}

class RendererMaterialTest : public ::testing::Test {
 protected:
  test::FrameDriver frames;
};

TEST_F(RendererMaterialTest, MaterialMakesOneInstanceOnFirstAccessAndLeavesTheSharedOneAlone) {
  auto shared = test::Unlit(Color::White());
  auto& a = test::MakeMeshObject("A", PrimitiveMeshes::Cube(), shared);
  auto& b = test::MakeMeshObject("B", PrimitiveMeshes::Cube(), shared);

  MaterialPtr own = a.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a.material(), own);  // the same instance from then on
  EXPECT_EQ(a.sharedMaterial, own);
  own->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(b.sharedMaterial, shared);

  // Editing the shared material reaches every renderer still using it.
  shared->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(b.sharedMaterial->color(), Color(0, 1, 0, 1));
  EXPECT_EQ(a.sharedMaterial->color(), Color(1, 0, 0, 1));
}

TEST_F(RendererMaterialTest, TemplateCopiesShareTheMaterialUntilTheyAskForTheirOwn) {
  auto shared = test::Unlit(Color::White());
  auto tmpl = GameObject::CreateTemplate("Effect");
  tmpl->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Quad();
  auto* r = tmpl->AddComponent<MeshRenderer>();
  r->sharedMaterial = shared;
  // The copies start out with this instance, but not with the claim to own it: material() on copy1
  // still makes a new one. Otherwise the red set below would also show in the template and in
  // copy2.
  r->material();  // the template's own instance

  GameObject& copy1 = Instantiate(*tmpl);
  GameObject& copy2 = Instantiate(*tmpl);
  auto* r1 = copy1.GetComponent<MeshRenderer>();
  auto* r2 = copy2.GetComponent<MeshRenderer>();
  EXPECT_EQ(r1->sharedMaterial, r->sharedMaterial);
  r1->material()->SetColor(Color(1, 0, 0, 1));
  EXPECT_NE(r1->sharedMaterial, r2->sharedMaterial);
  EXPECT_EQ(r2->sharedMaterial->color(), Color::White());
  EXPECT_EQ(r->sharedMaterial->color(), Color::White());
}

TEST_F(RendererMaterialTest, RendererWithoutMaterialGetsItsKindsDefault) {
  GameObject* o = GameObject::Create("Trail");
  auto* trail = o->AddComponent<TrailRenderer>();
  // No material was assigned to the trail, so material() has to supply one. The default depends on
  // the kind of renderer: a transparent shader here, "Standard" for the mesh renderer below.
  ASSERT_NE(trail->material(), nullptr);
  EXPECT_TRUE(trail->material()->shader().transparent());
  auto& mr = test::MakeMeshObject("M", PrimitiveMeshes::Cube(), nullptr);
  EXPECT_EQ(mr.material()->shader().name(), "Standard");
}
