/*
 * Draws camera passes and a 2D overlay with OpenGL ES 3 into an off-screen frame buffer, then
 * copies that to the window. BeginFrame sizes and binds the buffer, the draw calls follow,
 * EndFrame copies the picture, and ReadFrame works only after EndFrame. Meshes, textures and
 * programs come from cache_. Other geometry goes through one shared set of dynamic buffers,
 * refilled by each pass that has some and by the overlay, so its draws must be issued before the
 * next refill.
 */
#include "engine/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/materials/material.h"
#include "engine/render/gl/window.h"
#include "engine/render/queue/screen.h"

namespace hl {
namespace {

// Each sweep counts as one idle step for a picture, so one that is no longer bound leaves the GPU
// 300 to 600 frames later.
constexpr int kSweepEveryFrames = 300;

// State set once per draw, skipping what did not change.
struct DrawState {
  // The starting values match no real setting, so the first change of each state reaches GL. Each
  // pass makes a fresh DrawState, because mesh uploads and the overlay change GL state without
  // telling it.
  const GlProgram* program = nullptr;
  const Material* material = nullptr;
  GLuint vao = ~0u;
  int blend = -1, cull = -1, depthTest = -1, depthWrite = -1;

  void Blend(BlendMode mode) {
    int m = static_cast<int>(mode);
    if (m == blend) return;
    blend = m;
    if (mode == BlendMode::Opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      // Additive leaves the alpha already in the target alone. The source alpha factor of the
      // normal mode is 1: alpha 0.5 over an empty target gives 0.5, where the colour factors would
      // give 0.25.
      if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
  void Cull(bool on) {
    if (static_cast<int>(on) == cull) return;
    cull = on;
    if (on) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
  }
  void Depth(bool test, bool write) {
    if (static_cast<int>(test) != depthTest) {
      depthTest = test;
      if (test) glEnable(GL_DEPTH_TEST);
      else glDisable(GL_DEPTH_TEST);
    }
    if (static_cast<int>(write) != depthWrite) {
      depthWrite = write;
      glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
  }
  void Vao(GLuint v) {
    if (v == vao) return;
    vao = v;
    glBindVertexArray(v);
  }
};

void SetMatrix(GLint loc, const Matrix4& m) {
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}
void SetColor(GLint loc, const Color& c) {
  if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}

// Particle and trail materials without a texture look like soft dots, not squares.
const TexturePtr& FallbackTexture(const Shader& s) {
  return s.transparent() && s.depthTest() ? Texture::SoftDot() : Texture::White();
}

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Window& window, std::string& error) {
  window.MakeCurrent();
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // Character 10 is the major version: "OpenGL ES 3.2" has '3' there and passes, while '2' is
  // refused.
  if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') {
    error = std::string("an OpenGL ES 3 context is needed (got ") + (version ? version : "none") + ")";
    return nullptr;
  }
  std::unique_ptr<GlRenderBackend> b(new GlRenderBackend(window));
  glGenVertexArrays(1, &b->dynVao_);
  glGenBuffers(1, &b->dynVbo_);
  glGenBuffers(1, &b->dynIbo_);
  glBindVertexArray(b->dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, b->dynVbo_);
  // This binding is kept in the vertex array's state, so UploadDynamic reaches the index buffer
  // just by binding dynVao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b->dynIbo_);
  const GLsizei stride = sizeof(DynamicVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
  glDisableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
  glBindVertexArray(0);
  // Values of attributes a vertex layout leaves out: meshes are white, dynamic geometry faces up.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  glVertexAttrib3f(1, 0, 1, 0);
  glFrontFace(GL_CW);  // our triangles are clockwise seen from the front
  glCullFace(GL_BACK);
  Screen::SetSize(window.drawableWidth(), window.drawableHeight());
  if (!b->MakeTarget(Screen::width(), Screen::height())) {
    error = "cannot make the off-screen frame buffer";
    return nullptr;
  }
  b->windowWidth_ = Screen::windowWidth();
  b->windowHeight_ = Screen::windowHeight();
  b->offsetX_ = Screen::offsetX();
  b->CheckErrors("setup");
  return b;
}

GlRenderBackend::~GlRenderBackend() {
  // The deletions below act on the current context, so it has to be this window's. Ids set to 0 by
  // AbandonGpuObjects are skipped.
  window_.MakeCurrent();
  FreeTarget();
  if (dynVao_) glDeleteVertexArrays(1, &dynVao_);
  if (dynVbo_) glDeleteBuffers(1, &dynVbo_);
  if (dynIbo_) glDeleteBuffers(1, &dynIbo_);
}

void GlRenderBackend::AbandonGpuObjects() {
  cache_.Abandon();
  // The ids are dropped without deleting, as their context is gone. fbo_ at 0 makes BeginFrame
  // build the target again, and frameReady_ at false makes ReadFrame refuse until a new frame is
  // finished.
  fbo_ = colorRb_ = depthRb_ = 0;
  dynVao_ = dynVbo_ = dynIbo_ = 0;
  width_ = height_ = 0;
  frameReady_ = false;
}

void GlRenderBackend::FreeTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  fbo_ = colorRb_ = depthRb_ = 0;
  width_ = height_ = 0;
}

// On failure the objects made here are deleted and fbo_ is 0, so the next BeginFrame tries again.
bool GlRenderBackend::MakeTarget(int width, int height) {
  FreeTarget();
  // A frame buffer with a side of 0 is incomplete, so a size of 0 by 720 becomes 1 by 720.
  width = width > 0 ? width : 1;
  height = height > 0 ? height : 1;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) {
    FreeTarget();
    return false;
  }
  width_ = width;
  height_ = height;
  frameReady_ = false;
  return true;
}

void GlRenderBackend::BeginFrame(int& width, int& height) {
  window_.MakeCurrent();
  // The frame is drawn at the play area's size and placed in the window when presented.
  Screen::SetSize(window_.drawableWidth(), window_.drawableHeight());
  int w = Screen::width(), h = Screen::height();
  if (w != width_ || h != height_ || !fbo_) MakeTarget(w, h);
  // Kept for EndFrame and ReadFrame, so both place the picture by the sizes this frame was drawn
  // with, even if Screen changes meanwhile.
  windowWidth_ = Screen::windowWidth();
  windowHeight_ = Screen::windowHeight();
  offsetX_ = Screen::offsetX();
  cache_.BeginFrame();
  if (++frames_ % kSweepEveryFrames == 0) cache_.Sweep();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  frameReady_ = false;
  width = width_;
  height = height_;
}

void GlRenderBackend::Clear(const Color& c) {
  // glClear obeys the depth mask: with it off, the depth buffer would keep its old values.
  glDepthMask(GL_TRUE);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::UploadDynamic(const std::vector<DynamicVertex>& vertices, const std::vector<uint32_t>& indices) {
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  // New storage for each upload lets the driver finish earlier draws from the old one without
  // waiting.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DynamicVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
}

// Draws into whatever frame buffer and viewport the caller has set. Walks order(), which indexes
// items(), and sets only what differs from the item before; a run of items sharing a mesh goes out
// as one instanced draw.
void GlRenderBackend::DrawPass(const CameraPass& pass, const RenderQueue& queue) {
  if (pass.clearFlags == CameraClearFlags::SolidColor) {
    Clear(pass.clearColor);
  } else if (pass.clearFlags == CameraClearFlags::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Comes after the clears, so a pass with no items still clears.
  if (queue.items().empty()) return;
  if (!queue.vertices().empty()) UploadDynamic(queue.vertices(), queue.indices());

  DrawState st;
  glActiveTexture(GL_TEXTURE0);
  const Matrix4 identity(1.0f);
  const PassLighting& light = pass.lighting;
  for (size_t at = 0; at < queue.order().size(); ++at) {
    const DrawItem& item = queue.items()[queue.order()[at]];
    const Material& mat = *item.material;
    const Shader& shader = mat.shader();
    const GlProgram& prog = cache_.ProgramFor(shader);
    if (!prog.id) continue;
    if (st.program != &prog) {
      st.program = &prog;
      // Material uniforms live in the program, so after a switch they are set again even for the
      // same material.
      st.material = nullptr;
      glUseProgram(prog.id);
      SetMatrix(prog.viewProj, pass.view.viewProjection);
      if (prog.time >= 0) glUniform1f(prog.time, light.time);
      if (prog.toLight >= 0) glUniform3f(prog.toLight, light.toLight.x, light.toLight.y, light.toLight.z);
      if (prog.lightColor >= 0) glUniform3f(prog.lightColor, light.lightColor.r, light.lightColor.g, light.lightColor.b);
      if (prog.ambient >= 0) glUniform3f(prog.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
      if (prog.cameraPosition >= 0)
        glUniform3f(prog.cameraPosition, pass.view.position.x, pass.view.position.y, pass.view.position.z);
    }
    if (st.material != &mat) {
      st.material = &mat;
      SetColor(prog.color, mat.color());
      if (prog.mainTexST >= 0) {
        Vector2 s = mat.mainTextureScale(), o = mat.mainTextureOffset();
        glUniform4f(prog.mainTexST, s.x, s.y, o.x, o.y);
      }
      if (prog.mainTex >= 0) {
        TexturePtr tex = mat.mainTexture();
        cache_.BindTexture(tex ? tex : FallbackTexture(shader));
      }
    }
    st.Blend(shader.blend());
    st.Cull(!shader.doubleSided() && !item.doubleSided);
    st.Depth(shader.depthTest(), !shader.transparent());

    if (item.mesh) {
      // The whole run takes its material, culling and mesh from its first item, so RunLength must
      // join only items that agree on them, and must return 1 to kMaxInstances, the size of the
      // arrays below.
      const uint32_t run = queue.RunLength(at);
      // Moves to the last item of the run before a missing mesh can skip it; the loop's own step
      // then goes past it.
      at += run - 1;
      const GlMesh* mesh = cache_.MeshFor(item.mesh);
      if (!mesh) continue;
      // Uploading may have bound another vertex array.
      st.vao = ~0u;
      st.Vao(mesh->vao);
      Matrix4 models[RenderQueue::kMaxInstances];
      glm::mat3 normals[RenderQueue::kMaxInstances];
      for (uint32_t i = 0; i < run; ++i) {
        // With a run of 3 starting at 4, at is now 6, so the order entries read are 4, 5 and 6.
        models[i] = queue.items()[queue.order()[at + 1 - run + i]].model;
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a
        // scale of (2, 1, 1) gives (0.5, 1, 1).
        normals[i] = glm::transpose(glm::inverse(glm::mat3(models[i])));
      }
      if (prog.model >= 0) glUniformMatrix4fv(prog.model, static_cast<GLsizei>(run), GL_FALSE, &models[0][0][0]);
      if (prog.normalMatrix >= 0)
        glUniformMatrix3fv(prog.normalMatrix, static_cast<GLsizei>(run), GL_FALSE, &normals[0][0][0]);
      if (run == 1) glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      else glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run));
    } else {
      st.Vao(dynVao_);
      SetMatrix(prog.model, identity);
      if (prog.normalMatrix >= 0) {
        glm::mat3 n(1.0f);
        glUniformMatrix3fv(prog.normalMatrix, 1, GL_FALSE, &n[0][0]);
      }
      // GL takes a byte offset into the bound index buffer: firstIndex 6 becomes 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(item.firstIndex) * sizeof(uint32_t)));
    }
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  CheckErrors("scene");
}

void GlRenderBackend::DrawPassToTexture(const TexturePtr& target, const CameraPass& pass, const RenderQueue& queue) {
  GLuint fbo = cache_.FramebufferFor(target);
  if (!fbo) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, target->width(), target->height());
  glDisable(GL_SCISSOR_TEST);
  DrawPass(pass, queue);
  // Back to the main target and its viewport, since DrawPass and DrawOverlay do not set them
  // themselves.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  CheckErrors("offscreen view");
}

void GlRenderBackend::DrawOverlay(const OverlayList& overlay) {
  if (overlay.batches.empty()) return;
  const Shader* ui = Shader::Find("UI/Default");
  const GlProgram& prog = cache_.ProgramFor(*ui);
  if (!prog.id) return;
  UploadDynamic(overlay.vertices, overlay.indices);
  glUseProgram(prog.id);
  // Pixels (origin top-left, y down) to clip space.
  Matrix4 toClip(1.0f);
  // For a target 800 by 600, pixel (0, 0) goes to (-1, 1), (400, 300) to (0, 0) and (800, 600) to
  // (1, -1).
  toClip[0][0] = 2.0f / width_;
  toClip[1][1] = -2.0f / height_;
  toClip[3][0] = -1;
  toClip[3][1] = 1;
  SetMatrix(prog.viewProj, toClip);
  SetMatrix(prog.model, Matrix4(1.0f));
  if (prog.mainTexST >= 0) glUniform4f(prog.mainTexST, 1, 1, 0, 0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (const OverlayBatch& b : overlay.batches) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      int x = static_cast<int>(b.clip.x), y = static_cast<int>(b.clip.y);
      int w = static_cast<int>(b.clip.width), h = static_cast<int>(b.clip.height);
      // GL counts scissor rows from the bottom: in a target 600 high, a clip at y 100 and 50 high
      // starts at 450. Negative sizes are a GL error, so they become 0, which hides the batch.
      glScissor(x, height_ - (y + h), w > 0 ? w : 0, h > 0 ? h : 0);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    cache_.BindTexture(b.texture);
    glBindVertexArray(dynVao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  // The clip of the last batch must not stay on, as the scissor test would also cut the copy in
  // EndFrame.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  CheckErrors("overlay");
}

void GlRenderBackend::EndFrame() {
  frameReady_ = true;
  if (!window_.hidden()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (windowWidth_ != width_ || windowHeight_ != height_) {
      // Pillarbox: black bars beside the play area.
      glViewport(0, 0, windowWidth_, windowHeight_);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glViewport(0, 0, width_, height_);
    }
    // Both rectangles have the same size, so pixels are copied one to one: a play area 1000 wide
    // with offset 100 fills window columns 100 to 1099.
    glBlitFramebuffer(0, 0, width_, height_, offsetX_, windowHeight_ - height_, offsetX_ + width_, windowHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  } else {
    // A hidden window is never swapped, and a swap is what hands a frame's commands to the
    // driver: without this, a software renderer keeps queueing frame after frame (hundreds of
    // megabytes over a long off-screen run).
    glFlush();
  }
  CheckErrors("present");
}

bool GlRenderBackend::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
  // BeginFrame clears frameReady_ and EndFrame sets it, so a half-drawn frame is refused.
  if (!fbo_ || !frameReady_) {
    error = "no finished frame yet";
    return false;
  }
  window_.MakeCurrent();
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The picture is the window as shown: the play area at its place, black bars beside it. GL
  // rows run bottom to top; images run top to bottom.
  width = std::max(windowWidth_, width_);
  height = std::max(windowHeight_, height_);
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // Only alpha is raised; the zeros left in the other channels make the bars opaque black.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  const size_t row = static_cast<size_t>(width_) * 4;
  const int top = height - height_;
  // The first image row takes the last GL row, 599 for a height of 600. An offset of 100 skips 400
  // bytes, and offsetX_ + width_ has to stay within width for the row to fit.
  for (int y = 0; y < height_; ++y)
    std::memcpy(rgba.data() + (static_cast<size_t>(y + top) * width + offsetX_) * 4,
                bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
  CheckErrors("read back");
  return true;
}

void GlRenderBackend::CheckErrors(const char* where) {
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    // The limit of 8 holds for the backend's whole life. The loop goes on past it to empty GL's
    // error state, so old errors are not blamed on a later step.
    if (reportedErrors_ >= 8) continue;
    ++reportedErrors_;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", e);
    Log::Warning(std::string("GL error ") + code + " during " + where);
  }
}

}  // namespace hl
