/*
 * Builds GL programs, vertex buffers and textures from CPU resources and hands out their ids. Mesh
 * and texture lookups go by address, then compare the weak reference and version kept in the
 * entry, and upload only on a mismatch. Expired entries are erased in Sweep or before a frame's
 * first new upload, so a reference to an entry must be taken after that step. Calls that reach GL
 * need the context to be current; Abandon and BeginFrame touch only the cache's own data.
 */
#include "engine/render/gl/gl_gpu_cache.h"

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace hl {
namespace {

// A picture not bound during this many whole sweep periods leaves the GPU.
constexpr int kIdleSweepsKept = 1;

GLuint Compile(GLenum type, const char* source, const std::string& shaderName) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("Shader \"" + shaderName + "\": " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage did not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// Freeing a texture entry also gives up its use of a shared depth buffer, so depths_ needs no loop
// here: the last user's release deletes the buffer.
GlGpuCache::~GlGpuCache() {
  for (auto& [s, p] : programs_)
    if (p.id) glDeleteProgram(p.id);
  for (auto& [m, e] : meshes_) Free(e.gl);
  for (auto& [t, e] : textures_) Free(e);
}

// Makes no glDelete calls: the ids belonged to the lost context, and in a new one the same numbers
// may name other objects.
void GlGpuCache::Abandon() {
  programs_.clear();
  meshes_.clear();
  textures_.clear();
  depths_.clear();
}

GLuint GlGpuCache::AcquireDepth(int width, int height) {
  SharedDepth& d = depths_[{width, height}];
  if (!d.id) {
    glGenRenderbuffers(1, &d.id);
    glBindRenderbuffer(GL_RENDERBUFFER, d.id);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  ++d.users;
  return d.id;
}

void GlGpuCache::ReleaseDepth(int width, int height) {
  auto it = depths_.find({width, height});
  // The decrement sits inside the test: with two 256 by 256 targets, users goes from 2 to 1 and
  // the buffer stays, and the second release brings it to 0 and deletes it.
  if (it == depths_.end() || --it->second.users > 0) return;
  if (it->second.id) glDeleteRenderbuffers(1, &it->second.id);
  depths_.erase(it);
}

// The depth buffer is released by the size stored in the entry, so that size is cleared only
// afterwards. Width and height end at 0, which makes the next Upload allocate new storage. source
// and version stay as they were, so the caller erases the entry or uploads again.
void GlGpuCache::Free(TextureEntry& e) {
  if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
  if (e.depthRb) ReleaseDepth(e.depthWidth, e.depthHeight);
  if (e.id) glDeleteTextures(1, &e.id);
  e.fbo = e.depthRb = e.id = 0;
  e.depthWidth = e.depthHeight = 0;
  e.width = e.height = 0;
  e.alphaOnly = false;
}

// The entry is inserted before building, so a shader that fails keeps id 0 and is neither compiled
// nor reported again. The returned reference stays valid while other programs are added, as
// unordered_map does not move its elements; DrawPass compares these addresses to notice a program
// change.
const GlProgram& GlGpuCache::ProgramFor(const Shader& shader) {
  auto [it, inserted] = programs_.try_emplace(&shader);
  GlProgram& p = it->second;
  if (!inserted) return p;
  GLuint vs = Compile(GL_VERTEX_SHADER, shader.vertexSource(), shader.name());
  GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.fragmentSource(), shader.name());
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return p;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Shaders attached to a program are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    Log::Error("Shader \"" + shader.name() + "\" did not link: " + log);
    glDeleteProgram(id);
    return p;
  }
  p.id = id;
  // A uniform the linked program does not use gives -1, which callers test before setting it.
  p.model = glGetUniformLocation(id, "uModel");
  p.viewProj = glGetUniformLocation(id, "uViewProj");
  p.normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
  p.mainTexST = glGetUniformLocation(id, "uMainTexST");
  p.time = glGetUniformLocation(id, "uTime");
  p.color = glGetUniformLocation(id, "uColor");
  p.mainTex = glGetUniformLocation(id, "uMainTex");
  p.toLight = glGetUniformLocation(id, "uToLight");
  p.lightColor = glGetUniformLocation(id, "uLightColor");
  p.ambient = glGetUniformLocation(id, "uAmbient");
  p.cameraPosition = glGetUniformLocation(id, "uCameraPosition");
  // glUniform1i acts on the program in use, so this one is made current, and stays so on return.
  // The sampler reads unit 0, the unit the backend makes active before binding textures.
  glUseProgram(id);
  if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
  return p;
}

void GlGpuCache::Free(GlMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  m = {};
}

void GlGpuCache::Upload(MeshEntry& e, const hl::Mesh& mesh) {
  // Interleaved position, normal, uv. Missing normals are computed on a copy, missing UVs are 0.
  const std::vector<Vector3>* normals = &mesh.normals;
  hl::Mesh withNormals;
  if (mesh.normals.size() != mesh.positions.size()) {
    withNormals.positions = mesh.positions;
    withNormals.indices = mesh.indices;
    // Bad indices point at vertex 0 here so that computing normals stays within the positions; the
    // triangles themselves are left out further down. Vertex 0 exists because MeshFor turns away
    // meshes with no positions.
    for (auto& i : withNormals.indices)
      if (i >= mesh.positions.size()) i = 0;
    withNormals.RecalculateNormals();
    normals = &withNormals.normals;
  }
  bool hasUv = mesh.uvs.size() == mesh.positions.size();
  std::vector<float> data;
  // Eight floats a vertex: 3 position, 3 normal, 2 uv, so the stride below is 32 bytes, with
  // normals at byte 12 and uv at byte 24.
  data.reserve(mesh.positions.size() * 8);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    const Vector3& n = (*normals)[i];
    Vector2 uv = hasUv ? mesh.uvs[i] : Vector2(0, 0);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  // Triangles naming a vertex that does not exist are dropped, never sent to the GPU.
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  bool dropped = false;
  // Leftover indices that make no whole triangle are ignored: with 7 indices the loop runs for i =
  // 0 and 3.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size()) {
      dropped = true;
      continue;
    }
    indices.insert(indices.end(), {a, b, c});
  }
  if (dropped && !reportedBadIndices_) {
    reportedBadIndices_ = true;
    Log::Warning("Mesh \"" + mesh.name + "\": triangles with vertex indices out of range were not drawn");
  }

  if (!e.gl.vao) {
    glGenVertexArrays(1, &e.gl.vao);
    glGenBuffers(1, &e.gl.vbo);
    glGenBuffers(1, &e.gl.ibo);
  }
  // The vertex array records the element buffer binding and the attribute setup, so it is bound
  // before them and unbound after, or later buffer binds would change it.
  glBindVertexArray(e.gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Attribute 3, the vertex colour, is left off and takes the constant white the backend sets at
  // setup.
  glDisableVertexAttribArray(3);
  glBindVertexArray(0);
  e.gl.indexCount = static_cast<GLsizei>(indices.size());
  e.version = mesh.version;
}

const GlMesh* GlGpuCache::MeshFor(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  auto found = meshes_.find(mesh.get());
  // A different mesh now living at the same address counts as new.
  if (found != meshes_.end() && found->second.source.lock() == mesh && found->second.version == mesh->version)
    return found->second.gl.indexCount > 0 ? &found->second.gl : nullptr;
  // Tested after the cached copy, because a drawOnly mesh has empty arrays once uploaded and must
  // still be found above.
  if (mesh->positions.empty() || mesh->indices.empty()) return nullptr;
  // Runs before the entry is taken: it may erase an expired mesh's entry at this same address, and
  // a reference taken earlier would dangle.
  FreeExpiredOnce();
  MeshEntry& e = meshes_[mesh.get()];
  e.source = mesh;
  Upload(e, *mesh);
  if (mesh->drawOnly) {
    // The GPU holds it now; the CPU arrays of a mesh that is only drawn are let go.
    mesh->drawnIndexCount = mesh->indices.size();
    std::vector<Vector3>().swap(mesh->positions);
    std::vector<Vector3>().swap(mesh->normals);
    std::vector<Vector2>().swap(mesh->uvs);
    std::vector<uint32_t>().swap(mesh->indices);
  }
  return e.gl.indexCount > 0 ? &e.gl : nullptr;
}

void GlGpuCache::ApplySampling(TextureEntry& e, const hl::Texture& t) {
  GLint wrap = t.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Without mipmaps the minifying filter must be a plain one, or GL treats the texture as
  // incomplete; Trilinear then acts as Bilinear.
  GLint min = mag;
  if (t.mipmaps) {
    switch (t.filterMode) {
      case FilterMode::Point: min = GL_NEAREST_MIPMAP_NEAREST; break;
      case FilterMode::Bilinear: min = GL_LINEAR_MIPMAP_NEAREST; break;
      case FilterMode::Trilinear: min = GL_LINEAR_MIPMAP_LINEAR; break;
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  e.wrap = t.wrapMode;
  e.filter = t.filterMode;
}

void GlGpuCache::Upload(TextureEntry& e, const hl::Texture& t) {
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  // One-channel rows are packed tightly: with the default alignment of 4, GL would step 8 bytes
  // for a row 5 pixels wide.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A render target's pixels come from the GPU: only its storage is made, once.
  bool gpuDrawn = t.renderTarget && e.fbo;
  // New pixels of the same size go into the storage there is (a glyph atlas gains glyphs many
  // times): making it anew each time has the driver free and allocate megabytes at every change.
#if defined(__EMSCRIPTEN__)
  // WebGL 2 has no texture swizzles: a white-with-alpha picture keeps its four channels there,
  // made white, so it reads the same.
  constexpr bool kSwizzles = false;
#else
  constexpr bool kSwizzles = true;
#endif
  const bool alphaOnly = kSwizzles && t.whiteWithAlpha && !t.renderTarget;
  // A fresh or freed entry has width 0, so it does not match, as BindTexture lets no empty texture
  // through. alphaOnly is compared because the storage format differs.
  bool sameStorage = e.width == t.width() && e.height == t.height() && e.alphaOnly == alphaOnly;
  std::vector<uint8_t> converted;  // the picture in the layout uploaded
  const void* pixels = nullptr;
  if (!kSwizzles && t.whiteWithAlpha && !t.renderTarget) {
    const std::vector<uint8_t>& rgba = t.rgba();
    converted.assign(rgba.size(), 255);
    for (size_t i = 3; i < converted.size(); i += 4) converted[i] = rgba[i];
    pixels = converted.data();
  } else if (alphaOnly) {
    const std::vector<uint8_t>& rgba = t.rgba();
    converted.resize(rgba.size() / 4);
    // The fourth byte of each pixel is its alpha: i = 2 reads byte 11.
    for (size_t i = 0; i < converted.size(); ++i) converted[i] = rgba[i * 4 + 3];
    pixels = converted.data();
  } else if (!t.renderTarget) {
    pixels = t.rgba().data();
  }
  const GLenum format = alphaOnly ? GL_RED : GL_RGBA;
  if (!gpuDrawn && sameStorage && !t.renderTarget) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), format, GL_UNSIGNED_BYTE, pixels);
  } else if (!gpuDrawn) {
    glTexImage2D(GL_TEXTURE_2D, 0, alphaOnly ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // One channel reads as white with that alpha; four read as they are.
    if (kSwizzles) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alphaOnly ? GL_ONE : GL_RED);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alphaOnly ? GL_ONE : GL_GREEN);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alphaOnly ? GL_ONE : GL_BLUE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alphaOnly ? GL_RED : GL_ALPHA);
    }
  }
  e.width = t.width();
  e.height = t.height();
  e.alphaOnly = alphaOnly;
  bool mipmaps = t.mipmaps && !t.renderTarget;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  e.mipmaps = t.mipmaps;
  e.version = t.version();
  ApplySampling(e, t);
  // The GPU holds the picture now; a picture from a file decodes again should it be read.
  t.ReleasePixels();
}

GLuint GlGpuCache::BindTexture(const TexturePtr& texture) {
  // White has to have a size above zero, or this would call itself without end.
  if (!texture || texture->width() == 0 || texture->height() == 0) return BindTexture(hl::Texture::White());
  if (auto found = textures_.find(texture.get()); found == textures_.end() || found->second.source.lock() != texture)
    FreeExpiredOnce();
  auto [it, inserted] = textures_.try_emplace(texture.get());
  TextureEntry& e = it->second;
  e.idleSweeps = 0;
  // An expired entry can still be here when this frame's one cleanup has already run, so the owner
  // is compared again.
  bool stale = inserted || e.source.lock() != texture;
  if (stale) e.source = texture;
  if (stale && e.id) Free(e);  // a new texture at an old one's address
  // A changed mipmaps flag needs a full upload to build the levels, while wrap and filter are mere
  // parameters, set below without one.
  if (stale || e.version != texture->version() || e.mipmaps != texture->mipmaps) {
    Upload(e, *texture);
    return e.id;
  }
  glBindTexture(GL_TEXTURE_2D, e.id);
  if (e.wrap != texture->wrapMode || e.filter != texture->filterMode) ApplySampling(e, *texture);
  return e.id;
}

GLuint GlGpuCache::FramebufferFor(const TexturePtr& texture) {
  if (!texture || !texture->renderTarget || texture->width() == 0 || texture->height() == 0) return 0;
  // Makes sure the entry and its colour storage exist before they are attached below.
  BindTexture(texture);
  TextureEntry& e = textures_[texture.get()];
  if (e.fbo) return e.fbo;
  glGenFramebuffers(1, &e.fbo);
  e.depthWidth = texture->width();
  e.depthHeight = texture->height();
  e.depthRb = AcquireDepth(e.depthWidth, e.depthHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.id, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (!reportedBadTarget_) Log::Warning("Texture \"" + texture->name + "\": cannot be drawn into; offscreen views stay empty");
    reportedBadTarget_ = true;
    glDeleteFramebuffers(1, &e.fbo);
    ReleaseDepth(e.depthWidth, e.depthHeight);
    e.fbo = e.depthRb = 0;
    e.depthWidth = e.depthHeight = 0;
  }
  return e.fbo;
}

void GlGpuCache::FreeExpiredMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gl);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// The scan covers both maps, so doing it once a frame keeps a level that uploads many things from
// repeating it for each.
void GlGpuCache::FreeExpiredOnce() {
  if (expiredFreedThisFrame_) return;
  expiredFreedThisFrame_ = true;
  FreeExpiredMeshes();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlGpuCache::Sweep() {
  FreeExpiredMeshes();
  for (auto it = textures_.begin(); it != textures_.end();) {
    TextureEntry& e = it->second;
    const TexturePtr texture = e.source.lock();
    // The count goes up first in the condition, so it also advances for entries that stay. A
    // picture no longer bound has count 1 at the next sweep and is kept, then 2 at the one after
    // and is freed.
    const bool undrawn = ++e.idleSweeps > kIdleSweepsKept && texture && !texture->renderTarget && !e.fbo;
    if (!texture || undrawn) {
      Free(e);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hl
