// LoadGltfMesh on small hand-written standard glTF files: the switch to our axes and winding,
// node transforms, merging, the accessor forms, and one-line errors for bad files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/gltf_mesh_loader.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Base64(const std::vector<uint8_t>& data) {
  static const char* d = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < data.size(); i += 3) {
    // Packs up to three bytes into 24 bits, with missing bytes as zero, then cuts them into four
    // 6-bit digits. The single byte 77 becomes 0x4D0000, whose digits 19 and 16 give "TQ", and the
    // two absent bytes turn into "==".
    uint32_t v = uint32_t(data[i]) << 16 | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                 (i + 2 < data.size() ? data[i + 2] : 0);
    out += d[v >> 18 & 63];
    out += d[v >> 12 & 63];
    out += i + 1 < data.size() ? d[v >> 6 & 63] : '=';
    out += i + 2 < data.size() ? d[v & 63] : '=';
  }
  return out;
}

// Builds a glTF document one accessor at a time, all in one embedded buffer.
class GltfDoc {
 public:
  // Appends the values to the shared buffer and returns the index of the new accessor, which is
  // what primitives refer to. The count is passed apart from the values, so a test can store more
  // values than the accessor declares.
  template <typename T>
  int Accessor(const std::vector<T>& values, int componentType, const char* type, size_t count) {
    // Taken before the insert, so it marks where this view begins. The padding that follows keeps
    // the next view on a 4-byte boundary and is left out of this view's byteLength.
    size_t offset = buffer_.size();
    const auto* p = reinterpret_cast<const uint8_t*>(values.data());
    buffer_.insert(buffer_.end(), p, p + values.size() * sizeof(T));
    while (buffer_.size() % 4) buffer_.push_back(0);
    doc_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
    doc_["accessors"].push_back({{"bufferView", doc_["bufferViews"].size() - 1},
                                 {"componentType", componentType},
                                 {"count", count},
                                 {"type", type}});
    return static_cast<int>(doc_["accessors"].size() - 1);
  }
  // The count is in elements, not floats: nine floats make three VEC3 positions.
  int Vec3(const std::vector<float>& v) { return Accessor(v, 5126, "VEC3", v.size() / 3); }
  int Vec2(const std::vector<float>& v) { return Accessor(v, 5126, "VEC2", v.size() / 2); }

  // Gives out the live document, so tests can add meshes and nodes or spoil accessors and views at
  // any time before Write.
  json& Doc() { return doc_; }

  // Works on a copy and fills in the asset and buffers there, so the byte length matches
  // everything added so far and edits made through Doc() can't touch the embedded data. The
  // process id in the name keeps test processes running at the same time apart, but a second write
  // under the same name in one process replaces the first file.
  fs::path Write(const std::string& name) {
    json doc = doc_;
    doc["asset"] = {{"version", "2.0"}};
    doc["buffers"] = json::array({json{{"byteLength", buffer_.size()},
                                       {"uri", "data:application/octet-stream;base64," + Base64(buffer_)}}});
    fs::path file = fs::temp_directory_path() / ("hl-gltf-" + std::to_string(getpid()) + "-" + name);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << doc.dump();
    return file;
  }

 private:
  json doc_ = {{"bufferViews", json::array()}, {"accessors", json::array()}};
  std::vector<uint8_t> buffer_;
};

// One triangle facing glTF's +z (counter-clockwise seen from there), normals +z.
json Triangle(GltfDoc& g, bool withNormals = true) {
  // The order of these calls fixes the accessor numbers: on a new document they are 0 for
  // positions, 1 for normals and 2 for UVs, and the corruption test relies on that. Without
  // normals the UVs would move up to 1.
  json attributes = {{"POSITION", g.Vec3({0, 0, 0, 1, 0, 0, 0, 1, 0})}};
  if (withNormals) attributes["NORMAL"] = g.Vec3({0, 0, 1, 0, 0, 1, 0, 0, 1});
  attributes["TEXCOORD_0"] = g.Vec2({0, 0, 1, 0, 0, 1});
  return {{"attributes", attributes}};
}

// Takes the offset of the triangle's first index, not the triangle's number, so callers step t by
// 3. The corners must not lie on one line, because the cross product would then have no direction
// to normalize.
Vector3 FaceNormal(const Mesh& m, size_t t) {
  const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                &c = m.positions[m.indices[t + 2]];
  return Math::Normalize(glm::cross(b - a, c - a));
}

// Keeps the path of each file a test writes so that TearDown can delete it, also when an assertion
// ends the test early.
class GltfLoader : public ::testing::Test {
 protected:
  void TearDown() override {
    // Removing a file that is already gone just returns false, so a path that was listed twice
    // does no harm.
    for (auto& f : files_) fs::remove(f);
  }
  MeshPtr Load(GltfDoc& g, const std::string& name) {
    files_.push_back(g.Write(name));
    MeshPtr mesh = LoadGltfMesh(files_.back(), error_);
    // A failed EXPECT doesn't stop the test, so callers still assert the mesh before they
    // dereference it.
    EXPECT_TRUE(mesh) << error_;
    return mesh;
  }
  std::vector<fs::path> files_;
  std::string error_;
};

TEST_F(GltfLoader, MirrorsXAndTurnsTheWindingSoFrontsStayInFront) {
  GltfDoc g;
  g.Doc()["meshes"] = json::array({json{{"primitives", json::array({Triangle(g)})}}});
  MeshPtr mesh = Load(g, "triangle.gltf");
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->indices.size(), 3u);
  // glTF's +x is the asset's left: it lands at our -x.
  EXPECT_EQ(mesh->positions[1], Vector3(-1, 0, 0));
  EXPECT_EQ(mesh->normals[0], Vector3(0, 0, 1));
  // Mirroring x alone puts the corners at (0,0,0), (-1,0,0) and (0,1,0), whose cross product in
  // stored order is (0,0,-1). The loader has to swap two indices of the triangle to bring it back
  // to +z, in line with the stored normal.
  EXPECT_EQ(FaceNormal(*mesh, 0), Vector3(0, 0, 1)) << "face normal = cross(b - a, c - a) points out";
  EXPECT_EQ(mesh->uvs[1], Vector2(1, 0)) << "UVs as stored";
  EXPECT_EQ(mesh->name, fs::path(files_.back()).stem().string());
}

TEST_F(GltfLoader, AppliesNodeTransformsDownTheTreeAndKeepsMirroredNodesFacingOut) {
  GltfDoc g;
  g.Doc()["meshes"] = json::array({json{{"primitives", json::array({Triangle(g)})}}});
  // Root moves by +5 in z and holds two children: one doubled in size, one mirrored in x.
  g.Doc()["nodes"] = json::array({
      json{{"translation", {0, 0, 5}}, {"children", {1, 2}}},
      json{{"scale", {2, 2, 2}}, {"mesh", 0}},
      json{{"matrix", {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}}, {"mesh", 0}},
  });
  // Only the root is listed, so the children are reached by walking down from it. Both refer to
  // mesh 0, whose three vertices must therefore come out once per node, six in all.
  g.Doc()["scenes"] = json::array({json{{"nodes", {0}}}});
  g.Doc()["scene"] = 0;
  MeshPtr mesh = Load(g, "tree.gltf");
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->positions.size(), 6u);
  ASSERT_EQ(mesh->indices.size(), 6u);
  // The child's scale applies first and the root's move after it: (1,0,0) becomes (2,0,0), then
  // (2,0,5), and the switch of axes negates x.
  EXPECT_EQ(mesh->positions[1], Vector3(-2, 0, 5));
  EXPECT_EQ(mesh->positions[2], Vector3(0, 2, 5));
  // glTF matrices are stored by column, so the 10 in the last four numbers is a move along x. The
  // origin goes to x = 10 and lands at -10; the corner at x = 1 goes to -1 + 10 = 9 and lands at
  // -9.
  EXPECT_EQ(mesh->positions[3], Vector3(-10, 0, 5));
  EXPECT_EQ(mesh->positions[4], Vector3(-9, 0, 5));
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    SCOPED_TRACE(t / 3);
    // The mirrored node flips the winding once and the switch of axes flips it again, so its
    // triangle must keep the stored order while the other node's is turned. Turning both alike
    // would leave one of them facing away from its normals.
    EXPECT_GT(glm::dot(FaceNormal(*mesh, t), mesh->normals[mesh->indices[t]]), 0.99f);
    EXPECT_EQ(mesh->normals[mesh->indices[t]], Vector3(0, 0, 1));
  }
}

TEST_F(GltfLoader, MergesPrimitivesAndReadsEveryIndexAndStripForm) {
  GltfDoc g;
  json byteIndexed = Triangle(g);
  byteIndexed["indices"] = g.Accessor(std::vector<uint8_t>{0, 1, 2}, 5121, "SCALAR", 3);
  json shortIndexed = Triangle(g);
  // The fourth value just fills the buffer up; the count of 3 keeps it out of the mesh.
  shortIndexed["indices"] = g.Accessor(std::vector<uint16_t>{0, 1, 2, 0}, 5123, "SCALAR", 3);
  // A strip of four points: two triangles, the second with its order swapped back.
  json strip = {{"attributes", {{"POSITION", g.Vec3({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0})}}}, {"mode", 5}};
  json points = {{"attributes", {{"POSITION", g.Vec3({0, 0, 0, 1, 1, 1})}}}, {"mode", 0}};
  g.Doc()["meshes"] = json::array({json{{"primitives", json::array({byteIndexed, shortIndexed, strip, points})}}});
  MeshPtr mesh = Load(g, "forms.gltf");
  ASSERT_TRUE(mesh);
  // A strip of n points gives n - 2 triangles, so four points give two triangles and six indices.
  EXPECT_EQ(mesh->indices.size(), 3u + 3u + 6u) << "points add nothing";
  // The two vertices of the points primitive are missing from the sum, so a skipped primitive must
  // leave no positions behind either.
  ASSERT_EQ(mesh->positions.size(), 3u + 3u + 4u);
  // Positions, normals and UVs share one set of indices, so a primitive that lacks an attribute
  // still has to fill its stretch of that array, or later entries would belong to the wrong
  // vertices.
  ASSERT_EQ(mesh->uvs.size(), mesh->positions.size()) << "the strip without UVs reads (0, 0)";
  ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    SCOPED_TRACE(t / 3);
    EXPECT_EQ(FaceNormal(*mesh, t), Vector3(0, 0, 1));
    // The strip had no normals: computed ones point the same way as its faces.
    EXPECT_GT(glm::dot(mesh->normals[mesh->indices[t]], Vector3(0, 0, 1)), 0.99f);
  }
}

// Bad files: no mesh, and one line naming the file and what is wrong with it.
TEST_F(GltfLoader, BadFilesGiveOneLineErrorsNamingTheFile) {
  // make runs inside the loop, so a file is written just before it is loaded. expected is a part
  // of the message; an empty one is found in any string, which leaves the cycle case to check the
  // failure, the single line and the file name.
  struct Case {
    const char* name;
    std::function<fs::path()> make;
    const char* expected;
  };
  // Writes the text as it stands, for input that GltfDoc couldn't produce because it isn't JSON.
  auto raw = [&](const char* name, const std::string& text) {
    fs::path f = fs::temp_directory_path() / ("hl-gltf-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(f) << text;
    files_.push_back(f);
    return f;
  };
  // Builds a well-formed document that fill then gives one fault, so the loader gets past parsing
  // before it fails.
  auto doc = [&](const char* name, const std::function<void(GltfDoc&)>& fill) {
    GltfDoc g;
    fill(g);
    files_.push_back(g.Write(name));
    return files_.back();
  };
  const Case cases[] = {
      {"missing.gltf", [&] { return fs::temp_directory_path() / "hl-gltf-no-such-file.gltf"; }, "file not found"},
      {"garbage.gltf", [&] { return raw("garbage.gltf", "{ this is not json"); }, "not a readable glTF"},
      {"png.gltf", [&] { return raw("png.gltf", "\x89PNG\r\n\x1a\n...."); }, "not a readable glTF"},
      {"points.gltf",
       [&] {
         return doc("points.gltf", [](GltfDoc& g) {
           json p = {{"attributes", {{"POSITION", g.Vec3({0, 0, 0})}}}, {"mode", 0}};
           g.Doc()["meshes"] = json::array({json{{"primitives", json::array({p})}}});
         });
       },
       "no triangles"},
      {"short.gltf",
       [&] {
         return doc("short.gltf", [](GltfDoc& g) {
           int a = g.Vec3({0, 0, 0, 1, 0, 0, 0, 1, 0});
           // The view holds 36 bytes, three positions of 12, while a count of 1000 asks for 12000.
           g.Doc()["accessors"][a]["count"] = 1000;
           g.Doc()["meshes"] = json::array({json{{"primitives", json::array({json{{"attributes", {{"POSITION", a}}}}})}}});
         });
       },
       "reads past the end"},
      {"index.gltf",
       [&] {
         return doc("index.gltf", [](GltfDoc& g) {
           json t = Triangle(g);
           // The triangle has vertices 0 to 2, so the 7 points outside it although the index
           // accessor itself is readable.
           t["indices"] = g.Accessor(std::vector<uint16_t>{0, 1, 7, 0}, 5123, "SCALAR", 3);
           g.Doc()["meshes"] = json::array({json{{"primitives", json::array({t})}}});
         });
       },
       "index 7"},
      {"cycle.gltf",
       [&] {
         return doc("cycle.gltf", [](GltfDoc& g) {
           g.Doc()["meshes"] = json::array({json{{"primitives", json::array({Triangle(g)})}}});
           // Node 0 has child 1, whose child is node 0 again; a walk that just follows children
           // would never end.
           g.Doc()["nodes"] = json::array({json{{"mesh", 0}, {"children", {1}}}, json{{"children", {0}}}});
           g.Doc()["scenes"] = json::array({json{{"nodes", {0}}}});
         });
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = c.make();
    std::string error;
    EXPECT_FALSE(LoadGltfMesh(file, error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// Fields of an otherwise good file bent out of range one at a time: the loader refuses each
// with a message and never reads outside the buffer (the sanitizer build would catch it).
TEST_F(GltfLoader, CorruptAccessorsAndViewsAreRefusedWithoutReadingOutOfBounds) {
  // apply edits the finished JSON, never the bytes, so a refusal comes from the changed field
  // alone.
  struct Mutation {
    const char* what;
    std::function<void(json&)> apply;
  };
  // The intact buffer is 36 + 36 + 24 + 8 = 104 bytes, so offsets and lengths of 1000 or 100000
  // lie well outside it. The huge count also tests the arithmetic: 2^30 positions of 12 bytes are
  // 3 * 2^32 bytes, which would wrap to 0 in 32 bits and pass a careless range check. A stride of
  // 4 is too short for a 12-byte position.
  const Mutation mutations[] = {
      {"huge count", [](json& d) { d["accessors"][0]["count"] = 1u << 30; }},
      {"offset past the view", [](json& d) { d["accessors"][0]["byteOffset"] = 1000; }},
      {"missing view", [](json& d) { d["accessors"][0]["bufferView"] = 99; }},
      {"view past the buffer", [](json& d) { d["bufferViews"][0]["byteLength"] = 100000; }},
      {"view offset past the buffer", [](json& d) { d["bufferViews"][0]["byteOffset"] = 100000; }},
      {"stride smaller than an element", [](json& d) { d["bufferViews"][0]["byteStride"] = 4; }},
      {"positions as 2-vectors", [](json& d) { d["accessors"][0]["type"] = "VEC2"; }},
      {"float indices", [](json& d) { d["accessors"][3]["componentType"] = 5126; }},
      {"normals short of positions", [](json& d) { d["accessors"][1]["count"] = 2; }},
      {"missing index accessor", [](json& d) { d["meshes"][0]["primitives"][0]["indices"] = 42; }},
      {"node names a missing mesh", [](json& d) { d["nodes"] = json::array({json{{"mesh", 5}}}); }},
      {"scene names a missing node",
       [](json& d) { d["scenes"] = json::array({json{{"nodes", {7}}}}); d["scene"] = 0; }},
  };
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.what);
    GltfDoc g;
    json t = Triangle(g);  // accessors 0 position, 1 normal, 2 uv
    t["indices"] = g.Accessor(std::vector<uint16_t>{0, 1, 2, 0}, 5123, "SCALAR", 3);  // accessor 3
    g.Doc()["meshes"] = json::array({json{{"primitives", json::array({t})}}});
    // Has to come after all four accessors and the mesh exist, since the mutations address them by
    // index.
    m.apply(g.Doc());
    files_.push_back(g.Write("corrupt.gltf"));
    // Declared anew for each mutation, so a message left from the round before can't satisfy the
    // checks.
    std::string error;
    EXPECT_FALSE(LoadGltfMesh(files_.back(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(files_.back().string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace hl
