/*
 * Reads a glTF file, text or binary, and flattens its triangles into one Mesh. tinygltf parses the
 * bytes, fetching side buffers through callbacks tied to the model's AssetSource. Visit then walks
 * the nodes from the roots, multiplying transforms, and hands each mesh it meets to a MeshMerger,
 * which reads vertex data through AccessorReader and appends it in glTF space. Only after the walk
 * is the result mirrored into the engine's space. A problem found at any depth travels up as a
 * string and a false or empty return, and the load then yields null with that message.
 */
#include "engine/resources/gltf_mesh_loader.h"

#include <stdexcept>

#include <algorithm>
#include <cstring>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

// The implementation of tinygltf lives in this one file. We only read geometry, so its image
// decoding (and with it stb) stays out: textures come from the resource loader.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/platform/asset_pack.h"

namespace hl {
namespace {

// Images are skipped: accept whatever the file holds without decoding it.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                 const unsigned char*, int, void*) {
  return true;
}

std::string FirstLine(const std::string& text) {
  // Without a newline, find gives npos and substr takes the whole text.
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// A checked view of one accessor's elements.
class AccessorReader {
 public:
  // Fails (with `problem` set) when the accessor is unusable or points outside its buffer.
  static std::optional<AccessorReader> Make(const tinygltf::Model& model, int index,
                                            std::string& problem) {
    // The index comes straight from the file, so each link from accessor to view to buffer is
    // checked before it is followed.
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
      problem = "accessor " + std::to_string(index) + " does not exist";
      return std::nullopt;
    }
    const tinygltf::Accessor& acc = model.accessors[index];
    std::string name = "accessor " + std::to_string(index);
    if (acc.sparse.isSparse) {
      problem = name + " is sparse, which is not supported";
      return std::nullopt;
    }
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(model.bufferViews.size())) {
      problem = name + " has no valid buffer view";
      return std::nullopt;
    }
    const tinygltf::BufferView& view = model.bufferViews[acc.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
      problem = name + ": its buffer view names no valid buffer";
      return std::nullopt;
    }
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    int componentSize = tinygltf::GetComponentSizeInBytes(acc.componentType);
    int components = tinygltf::GetNumComponentsInType(acc.type);
    // tinygltf's size helpers return -1 for types they don't know; this must be caught before the
    // product below is taken as a size_t.
    if (componentSize <= 0 || components <= 0) {
      problem = name + " has an unknown component or element type";
      return std::nullopt;
    }
    AccessorReader r;
    r.componentType_ = acc.componentType;
    r.components_ = components;
    r.componentSize_ = componentSize;
    r.normalized_ = acc.normalized;
    r.count_ = acc.count;
    size_t elementSize = static_cast<size_t>(componentSize) * components;
    // A byteStride of 0 means tightly packed: a float 3-vector then advances 12 bytes. Interleaved
    // data gives a larger stride.
    r.stride_ = view.byteStride != 0 ? view.byteStride : elementSize;
    uint64_t viewEnd = static_cast<uint64_t>(view.byteOffset) + view.byteLength;
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 32 need 32 * 2 + 12 = 76. Zero elements are handled apart because count - 1 would
    // wrap around.
    uint64_t needed = acc.count == 0 ? 0
                                     : static_cast<uint64_t>(acc.byteOffset) +
                                           static_cast<uint64_t>(r.stride_) * (acc.count - 1) +
                                           elementSize;
    if (r.stride_ < elementSize || viewEnd > buffer.data.size() || needed > view.byteLength) {
      problem = name + " reads past the end of its buffer";
      return std::nullopt;
    }
    // Points into the model's own buffer, so a reader must not outlive the model.
    r.data_ = buffer.data.data() + view.byteOffset + acc.byteOffset;
    return r;
  }

  size_t Count() const { return count_; }
  int Components() const { return components_; }
  // True for the unsigned types only, the ones glTF allows for indices; signed bytes and shorts
  // give false.
  bool IsIntegerType() const {
    return componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
           componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
  }

  // Component c of element i as a float (normalised integers scaled to 0..1 or -1..1).
  float Float(size_t i, int c) const {
    // The memcpy in the cases below matters: file offsets and strides need not be aligned for the
    // type being read.
    const unsigned char* p = data_ + i * stride_ + static_cast<size_t>(c) * componentSize_;
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_DOUBLE: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v);
      }
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        int8_t v;
        std::memcpy(&v, p, sizeof v);
        // The signed range has one extra negative value: -128 / 127 is about -1.008, so it is
        // clamped to -1.
        return normalized_ ? std::max(v / 127.0f, -1.0f) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        return normalized_ ? std::max(v / 32767.0f, -1.0f) : v;
      }
      default: {
        uint32_t v = Uint(i, c);
        if (!normalized_) return static_cast<float>(v);
        if (componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return v / 255.0f;
        if (componentType_ == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) return v / 65535.0f;
        // Divided as double because 4294967295 has no exact float value.
        return static_cast<float>(v / 4294967295.0);
      }
    }
  }

  // Indices are read through this rather than Float, since a float cannot hold every integer above
  // 16777216.
  uint32_t Uint(size_t i, int c) const {
    const unsigned char* p = data_ + i * stride_ + static_cast<size_t>(c) * componentSize_;
    switch (componentType_) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
      }
      default: return static_cast<uint32_t>(Float(i, c));
    }
  }

 private:
  const unsigned char* data_ = nullptr;
  size_t stride_ = 0, count_ = 0;
  int componentType_ = 0, components_ = 0, componentSize_ = 0;
  bool normalized_ = false;
};

Matrix4 NodeMatrix(const tinygltf::Node& node) {
  // A full matrix wins over separate translation, rotation and scale, which are then not looked
  // at.
  if (node.matrix.size() == 16) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
    return m;  // both column-major
  }
  // Builds translation * rotation * scale, so a point is scaled first, then rotated, then moved. A
  // part the node lacks counts as identity.
  Matrix4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4) {
    // glTF stores x, y, z, w, but this constructor takes w first.
    Quaternion q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    m = m * glm::mat4_cast(glm::normalize(q));
  }
  if (node.scale.size() == 3)
    m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Gathers geometry in glTF space; the switch to our space happens once at the end.
class MeshMerger {
 public:
  // Keeps a reference, so the model must live as long as the merger.
  explicit MeshMerger(const tinygltf::Model& model) : model_(model) {}

  // A mesh named by several nodes is appended once per call, each time baked with that node's
  // transform. After a failure, what earlier primitives added stays in the result, so the caller
  // has to discard it.
  bool AddMesh(int meshIndex, const Matrix4& transform, std::string& problem) {
    if (meshIndex < 0 || meshIndex >= static_cast<int>(model_.meshes.size())) {
      problem = "a node names mesh " + std::to_string(meshIndex) + ", which does not exist";
      return false;
    }
    for (const tinygltf::Primitive& prim : model_.meshes[meshIndex].primitives)
      if (!AddPrimitive(prim, transform, problem)) return false;
    return true;
  }

  const Mesh& Result() const { return mesh_; }
  bool AnyUvs() const { return anyUvs_; }

 private:
  bool AddPrimitive(const tinygltf::Primitive& prim, const Matrix4& transform,
                    std::string& problem) {
    // tinygltf leaves the mode at -1 when the file gives none; glTF's default is triangles.
    int mode = prim.mode < 0 ? TINYGLTF_MODE_TRIANGLES : prim.mode;
    if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
        mode != TINYGLTF_MODE_TRIANGLE_FAN)
      return true;  // points and lines carry no surface
    auto posIt = prim.attributes.find("POSITION");
    if (posIt == prim.attributes.end()) {
      problem = "a triangle primitive has no POSITION attribute";
      return false;
    }
    auto positions = AccessorReader::Make(model_, posIt->second, problem);
    if (!positions) return false;
    if (positions->Components() != 3) {
      problem = "POSITION accessor " + std::to_string(posIt->second) + " is not a 3-vector";
      return false;
    }
    size_t vertexCount = positions->Count();
    std::optional<AccessorReader> normals, uvs;
    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
      normals = AccessorReader::Make(model_, it->second, problem);
      if (!normals) return false;
      // Normals are read with the same index as positions, so the counts must match exactly. The
      // UV check below holds for the same reason.
      if (normals->Components() != 3 || normals->Count() != vertexCount) {
        problem = "NORMAL accessor " + std::to_string(it->second) +
                  " does not hold one 3-vector per position";
        return false;
      }
    }
    if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
      uvs = AccessorReader::Make(model_, it->second, problem);
      if (!uvs) return false;
      if (uvs->Components() != 2 || uvs->Count() != vertexCount) {
        problem = "TEXCOORD_0 accessor " + std::to_string(it->second) +
                  " does not hold one 2-vector per position";
        return false;
      }
    }

    std::vector<uint32_t> order;
    if (prim.indices >= 0) {
      auto idx = AccessorReader::Make(model_, prim.indices, problem);
      if (!idx) return false;
      if (idx->Components() != 1 || !idx->IsIntegerType()) {
        problem = "index accessor " + std::to_string(prim.indices) +
                  " is not a list of unsigned integers";
        return false;
      }
      order.resize(idx->Count());
      for (size_t i = 0; i < order.size(); ++i) {
        order[i] = idx->Uint(i, 0);
        // Checked against this primitive's own vertices, before the base offset is added: with 24
        // vertices, 0 to 23 pass. FaceNormals and the triangle loop index arrays with these values
        // unchecked.
        if (order[i] >= vertexCount) {
          problem = "index accessor " + std::to_string(prim.indices) + " holds index " +
                    std::to_string(order[i]) + " but there are only " +
                    std::to_string(vertexCount) + " vertices";
          return false;
        }
      }
    } else {
      // Without an index accessor the vertices are used in stored order: 0, 1, 2 and so on.
      order.resize(vertexCount);
      for (size_t i = 0; i < vertexCount; ++i) order[i] = static_cast<uint32_t>(i);
    }
    std::vector<uint32_t> tris = Triangulate(order, mode);
    // Returns before anything is appended, so a primitive without a whole triangle leaves no stray
    // vertices.
    if (tris.empty()) return true;

    // A negative determinant means the transform reflects, for example a scale of (-1, 1, 1).
    const bool mirrored = glm::determinant(Matrix4(transform)) < 0;
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1),
    // the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Taken before vertices are appended: the primitive's indices start at 0, so with 24 vertices
    // already merged its index 3 becomes 27.
    const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    // The first primitive with UVs fills in (0, 0) for all vertices merged before it. From then on
    // each vertex gets a UV, so the array is either empty or as long as positions.
    if (uvs && !anyUvs_) {
      mesh_.uvs.assign(mesh_.positions.size(), Vector2(0));
      anyUvs_ = true;
    }
    for (size_t i = 0; i < vertexCount; ++i) {
      Vector4 p(positions->Float(i, 0), positions->Float(i, 1), positions->Float(i, 2), 1);
      mesh_.positions.push_back(Vector3(transform * p));
      // Stays zero when the file has no normals; FaceNormals uses it as the starting sum.
      Vector3 n(0);
      if (normals)
        n = Math::Normalize(normalMatrix *
                            Vector3(normals->Float(i, 0), normals->Float(i, 1), normals->Float(i, 2)));
      mesh_.normals.push_back(n);
      if (anyUvs_) mesh_.uvs.push_back(uvs ? Vector2(uvs->Float(i, 0), uvs->Float(i, 1)) : Vector2(0));
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      uint32_t a = base + tris[t], b = base + tris[t + 1], c = base + tris[t + 2];
      if (mirrored) std::swap(b, c);  // a mirroring node flips the winding; undo it
      mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // Must follow the index loop, since it reads the triangles just appended, with their winding
    // already corrected.
    if (!normals) FaceNormals(base);
    return true;
  }

  // Turns any of the three modes into a plain triangle list. Fewer than 3 indices give an empty
  // list in each mode.
  static std::vector<uint32_t> Triangulate(const std::vector<uint32_t>& v, int mode) {
    std::vector<uint32_t> out;
    if (mode == TINYGLTF_MODE_TRIANGLES) {
      // Drops an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6.
      out.assign(v.begin(), v.begin() + (v.size() / 3) * 3);
    } else if (mode == TINYGLTF_MODE_TRIANGLE_STRIP) {
      // Winding alternates along a strip, so odd triangles swap their first two corners: 0 1 2 3
      // gives (0, 1, 2) and (2, 1, 3).
      for (size_t i = 0; i + 2 < v.size(); ++i) {
        if (i % 2 == 0) out.insert(out.end(), {v[i], v[i + 1], v[i + 2]});
        else out.insert(out.end(), {v[i + 1], v[i], v[i + 2]});
      }
    } else {  // fan
      // All triangles share the first vertex: 0 1 2 3 gives (0, 1, 2) and (0, 2, 3).
      for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
    }
    return out;
  }

  // Normals for the vertices added since `base`, from their faces (still in glTF space, so the
  // counter-clockwise rule gives the outward side).
  void FaceNormals(uint32_t base) {
    for (size_t t = 0; t + 2 < mesh_.indices.size(); t += 3) {
      uint32_t a = mesh_.indices[t], b = mesh_.indices[t + 1], c = mesh_.indices[t + 2];
      // A triangle's corners all come from one primitive, so testing one corner tells whether it
      // belongs to this one. Earlier triangles must be skipped because their normals are finished.
      if (a < base) continue;
      Vector3 n = glm::cross(mesh_.positions[b] - mesh_.positions[a],
                             mesh_.positions[c] - mesh_.positions[a]);
      // The cross product is added unnormalised. Its length is twice the face's area, so larger
      // faces weigh more in the normal of a shared vertex.
      mesh_.normals[a] += n;
      mesh_.normals[b] += n;
      mesh_.normals[c] += n;
    }
    for (size_t i = base; i < mesh_.normals.size(); ++i)
      mesh_.normals[i] = Math::Normalize(mesh_.normals[i]);
  }

  const tinygltf::Model& model_;
  Mesh mesh_;
  bool anyUvs_ = false;
};

// Walks the node tree from `node`, guarding against cycles in malformed files.
bool Visit(const tinygltf::Model& model, int node, const Matrix4& parent,
           std::vector<char>& onPath, MeshMerger& merger, bool& anyMesh, std::string& problem) {
  if (node < 0 || node >= static_cast<int>(model.nodes.size())) {
    problem = "node " + std::to_string(node) + " does not exist";
    return false;
  }
  // Marks only the nodes between the root and here, not all visited ones. A node reached through
  // two separate branches is therefore merged twice, while one that contains itself stops the
  // load.
  if (onPath[node]) {
    problem = "node " + std::to_string(node) + " is its own ancestor";
    return false;
  }
  onPath[node] = 1;
  const tinygltf::Node& n = model.nodes[node];
  Matrix4 world = parent * NodeMatrix(n);
  if (n.mesh >= 0) {
    // Set even if the mesh adds no triangles; it only tells LoadGltfMesh that the node tree did
    // place a mesh.
    anyMesh = true;
    if (!merger.AddMesh(n.mesh, world, problem)) return false;
  }
  for (int child : n.children)
    if (!Visit(model, child, world, onPath, merger, anyMesh, problem)) return false;
  // Cleared on the way out so that sibling branches and later roots may reach this node again.
  // Failures skip this, since they end the whole load.
  onPath[node] = 0;
  return true;
}

std::vector<int> RootNodes(const tinygltf::Model& model) {
  if (!model.scenes.empty()) {
    // A missing or out-of-range default scene falls back to the first one.
    int s = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                ? model.defaultScene
                : 0;
    return model.scenes[s].nodes;
  }
  // With no scenes, the roots are the nodes that no other node lists as a child. Child numbers out
  // of range are passed over here and reported by Visit when it reaches their parent.
  std::vector<char> isChild(model.nodes.size(), 0);
  for (const auto& n : model.nodes)
    for (int c : n.children)
      if (c >= 0 && c < static_cast<int>(isChild.size())) isChild[c] = 1;
  std::vector<int> roots;
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (!isChild[i]) roots.push_back(static_cast<int>(i));
  return roots;
}

// A side-by-side buffer ("model.bin" next to "model.gltf") is read from the model's own source,
// by a name that may not leave it.
std::string SideFileName(const std::string& joined) {
  // Strips every leading "./", so "././model.bin" becomes "model.bin" before the name is checked
  // and looked up.
  std::string name = joined;
  while (name.rfind("./", 0) == 0) name.erase(0, 2);
  return name;
}
// Applies the same stripping and name check as ReadSideFile, so both judge the same name.
bool SideFileExists(const std::string& path, void* source) {
  const std::string name = SideFileName(path);
  return IsPlainAssetName(name) && static_cast<const AssetSource*>(source)->Has(name);
}
// Path expansion does nothing here: ReadSideFile gets the name just as tinygltf joined it.
std::string SameFilePath(const std::string& path, void*) { return path; }
bool ReadSideFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* source) {
  const std::string name = SideFileName(path);
  if (!IsPlainAssetName(name)) {
    if (err) *err = "buffer '" + path + "' leaves the asset folder";
    return false;
  }
  std::string why;
  if (!static_cast<const AssetSource*>(source)->Read(name, *out, why)) {
    if (err) *err = why;
    return false;
  }
  return true;
}
// tinygltf's callback set has a slot for writing; loading needs none, so a write just reports
// failure.
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

}  // namespace

// The error is cleared on entry, and each failure returns null with a message that starts with the
// file's `where`. Empty bytes count as a missing file.
MeshPtr LoadGltfMesh(const AssetData& file, std::string& error) {
  error.clear();
  auto fail = [&](const std::string& problem) {
    error = file.where + ": " + problem;
    return MeshPtr();
  };
  if (file.bytes.empty()) return fail("file not found");

  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&IgnoreImage, nullptr);
  // This copy keeps the source alive while the callbacks hold only its raw pointer. They take a
  // void*, hence the const_cast, and turn it back into a const AssetSource.
  const std::shared_ptr<const AssetSource> source = file.source;
  if (source) {
    tinygltf::FsCallbacks fs{&SideFileExists, &SameFilePath, &ReadSideFile, &RefuseWrite,
                             const_cast<AssetSource*>(source.get())};
    loader.SetFsCallbacks(fs);
  } else {
    // With no source there is nowhere to look up side files, so only buffers embedded in the file
    // itself can load.
    tinygltf::FsCallbacks none{[](const std::string&, void*) { return false; }, &SameFilePath,
                               [](std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; },
                               &RefuseWrite, nullptr};
    loader.SetFsCallbacks(none);
  }
  const size_t slash = file.name.find_last_of('/');
  // tinygltf joins this folder with buffer names: "Cars/Body.gltf" naming "Body.bin" leads to a
  // lookup of "Cars/Body.bin".
  const std::string folder = slash == std::string::npos ? std::string() : file.name.substr(0, slash);
  // The first four bytes decide the format, not the file extension. The size test keeps memcmp
  // from reading past a shorter file.
  const bool binary = file.bytes.size() >= 4 && std::memcmp(file.bytes.data(), "glTF", 4) == 0;
  tinygltf::Model model;
  std::string err, warn;
  bool ok = false;
  try {
    const auto length = static_cast<unsigned int>(file.bytes.size());
    ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, file.bytes.data(), length, folder)
                : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(file.bytes.data()),
                                             length, folder);
  } catch (const std::exception& e) {    // tinygltf indexes some of what it reads with at(): a binary file whose buffer points at a
    // missing binary chunk throws out_of_range instead of failing.
    err = e.what();
    ok = false;
  }
  if (!ok) {
    std::string detail = FirstLine(err);
    return fail("not a readable glTF 2.0 file" + (detail.empty() ? "" : " (" + detail + ")"));
  }

  MeshMerger merger(model);
  std::string problem;
  // One flag per node, shared by the walks from all roots; each successful walk leaves it all
  // zero.
  std::vector<char> onPath(model.nodes.size(), 0);
  bool anyMesh = false;
  for (int root : RootNodes(model))
    if (!Visit(model, root, Matrix4(1.0f), onPath, merger, anyMesh, problem)) return fail(problem);
  // If the walk met no node with a mesh, every mesh in the file is merged untransformed instead.
  if (!anyMesh)
    for (size_t m = 0; m < model.meshes.size(); ++m)
      if (!merger.AddMesh(static_cast<int>(m), Matrix4(1.0f), problem)) return fail(problem);

  const Mesh& merged = merger.Result();
  // Reached, for example, when the file holds only points and lines, which AddPrimitive passes
  // over without an error.
  if (merged.indices.empty()) return fail("holds no triangles");

  // glTF space to ours: mirror x and turn the counter-clockwise fronts clockwise.
  auto mesh = std::make_shared<Mesh>(merged);
  mesh->name = AssetFiles::Stem(file.name);
  for (auto& p : mesh->positions) p.x = -p.x;
  for (auto& n : mesh->normals) n.x = -n.x;
  // Reverses each triangle by swapping its last two corners: (0, 1, 2) becomes (0, 2, 1).
  for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3)
    std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
  mesh->MarkChanged();
  return mesh;
}

}  // namespace hl

namespace hl {

// Mounts the model's folder as the source, so side buffers are found next to it: "models/car.glb"
// mounts "models" and reads "car.glb", while a bare name mounts ".". A failed mount and a failed
// read give the same message.
MeshPtr LoadGltfMesh(const std::string& path, std::string& error) {
  const size_t slash = path.find_last_of('/');
  AssetData file;
  file.name = slash == std::string::npos ? path : path.substr(slash + 1);
  file.where = path;
  std::string why;
  file.source = AssetFiles::Mount(slash == std::string::npos ? std::string(".") : path.substr(0, slash), why);
  if (!file.source || !file.source->Read(file.name, file.bytes, why)) {
    error = path + ": file not found";
    return nullptr;
  }
  return LoadGltfMesh(file, error);
}

}  // namespace hl
