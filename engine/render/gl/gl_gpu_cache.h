#pragma once
// GlGpuCache: the GPU copies of CPU resources, made on first use and refreshed when the CPU
// side's version changes — shader programs by shader, buffers by mesh, textures by texture.
// Entries hold weak references; those whose resource is gone are freed by Sweep(), and so is
// the GPU copy of a picture not drawn since the sweep before last (a screen shown once, the
// skins a shop page showed): it is uploaded again, from its pixels or its file, when next drawn.
// Render targets stay, their pixels exist on the GPU only. Only the
// GL backend owns one, so GL objects are never copied along with components or materials.
#include <map>
#include <memory>
#include <utility>
#include <unordered_map>

#include "engine/base/mesh.h"
#include "engine/render/gl/gl.h"
#include "engine/render/materials/shader.h"
#include "engine/render/materials/texture.h"

namespace hl {

struct GlProgram {
  GLuint id = 0;  // 0 when it failed to build (reported once)
  GLint model = -1, viewProj = -1, normalMatrix = -1, mainTexST = -1, time = -1, color = -1, mainTex = -1,
        toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
};

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

class GlGpuCache {
 public:
  GlGpuCache() = default;
  ~GlGpuCache();
  GlGpuCache(const GlGpuCache&) = delete;
  GlGpuCache& operator=(const GlGpuCache&) = delete;

  const GlProgram& ProgramFor(const Shader& shader);
  // Null for an empty mesh.
  const GlMesh* MeshFor(const MeshPtr& mesh);
  // Binds the texture (white for none) on the active unit and returns it.
  GLuint BindTexture(const TexturePtr& texture);
  // The frame buffer drawing into a renderTarget texture (with a depth buffer of its own); 0
  // when the texture is not a render target or the buffer cannot be made (reported once).
  GLuint FramebufferFor(const TexturePtr& texture);
  // Forgets every GPU copy without freeing it: the context they lived in is gone. What is drawn
  // next is uploaded anew from its CPU side (pixels, a file, a mesh, shader sources).
  void Abandon();
  // Frees the GPU copies of resources that no longer exist and of pictures left undrawn.
  void Sweep();
  // A new frame: the first upload of something new in it first frees what no longer exists
  // (the level just left), so the driver reuses that memory instead of holding both.
  void BeginFrame() { expiredFreedThisFrame_ = false; }

 private:
  struct MeshEntry {
    std::weak_ptr<hl::Mesh> source;
    uint64_t version = 0;
    GlMesh gl;
  };
  struct TextureEntry {
    std::weak_ptr<hl::Texture> source;
    uint64_t version = 0;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    FilterMode filter = FilterMode::Bilinear;
    bool mipmaps = false;
    int width = 0, height = 0;  // of the storage the GPU holds
    bool alphaOnly = false;     // that storage is one channel (whiteWithAlpha)
    int idleSweeps = 0;         // sweeps since it was last bound
    GLuint id = 0;
    GLuint fbo = 0, depthRb = 0;  // render targets only; depthRb is shared by size
    int depthWidth = 0, depthHeight = 0;
  };
  // Render targets of one size draw one after another, so they share one depth buffer (a skin
  // page's cells would otherwise hold one each).
  struct SharedDepth {
    GLuint id = 0;
    int users = 0;
  };
  void Free(TextureEntry& e);
  GLuint AcquireDepth(int width, int height);
  void ReleaseDepth(int width, int height);
  static void Free(GlMesh& m);
  void Upload(MeshEntry& e, const hl::Mesh& mesh);
  void Upload(TextureEntry& e, const hl::Texture& texture);
  void ApplySampling(TextureEntry& e, const hl::Texture& texture);
  void FreeExpiredOnce();
  void FreeExpiredMeshes();  // the copies of meshes that no longer exist

  std::unordered_map<const Shader*, GlProgram> programs_;
  std::unordered_map<const hl::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const hl::Texture*, TextureEntry> textures_;
  std::map<std::pair<int, int>, SharedDepth> depths_;
  bool expiredFreedThisFrame_ = false;
  bool reportedBadIndices_ = false;
  bool reportedBadTarget_ = false;
};

}  // namespace hl
