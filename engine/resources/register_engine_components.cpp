/*
 * Fills ComponentRegistry with the engine's component types: MeshFilter directly, the other
 * modules through functions that are called only when their HL_HAS_ macro is defined. The
 * declarations need no such guard, because a function that is declared but not called needs no
 * definition to link.
 */
#include "engine/resources/register_engine_components.h"

#include "engine/render/mesh_filter.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"

namespace hl {

// Each module's registration lives beside this file (register_<module>_components.cpp).
void RegisterPathComponents();
void RegisterPhysicsComponents();
void RegisterRenderComponents();
void RegisterAudioComponents();
void RegisterUiComponents();

void RegisterEngineComponents() {
  ComponentRegistry::Register<MeshFilter>("MeshFilter", [](MeshFilter& m, FieldReader& r) { r.Read("mesh", m.sharedMesh); });
#ifdef HL_HAS_PATH_COMPONENTS
  RegisterPathComponents();
#endif
#ifdef HL_HAS_PHYSICS_COMPONENTS
  RegisterPhysicsComponents();
#endif
#ifdef HL_HAS_RENDER_COMPONENTS
  RegisterRenderComponents();
#endif
#ifdef HL_HAS_AUDIO_COMPONENTS
  RegisterAudioComponents();
#endif
#ifdef HL_HAS_UI_COMPONENTS
  RegisterUiComponents();
#endif
}

}  // namespace hl
