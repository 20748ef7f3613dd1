/*
 * Makes the engine's component types known to the registry by name: MeshFilter is registered here
 * directly, with its one field "mesh", while the path, physics, render, audio and UI modules each
 * add theirs through a function of their own.
 */
#include "engine/app/register_engine_components.h"

#include "engine/scene/mesh_filter.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/audio/register_audio_components.h"
#include "engine/path/register_path_components.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/register_render_components.h"
#include "engine/ui/register_ui_components.h"

namespace hl {


void RegisterEngineComponents() {
  ComponentRegistry::Register<MeshFilter>("MeshFilter", [](MeshFilter& m, FieldReader& r) { r.Read("mesh", m.sharedMesh); });
  RegisterPathComponents();
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterAudioComponents();
  RegisterUiComponents();
}

}  // namespace hl
