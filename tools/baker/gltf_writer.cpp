/*
 * Turns a mesh into glTF text or a binary .glb. Both forms share one step that appends positions,
 * normals, uvs and indices to a byte buffer and returns the JSON saying where each part lies. The
 * text form then embeds that buffer as base64, while the binary form wraps JSON and buffer in
 * padded chunks behind a header. Numbers are copied in the machine's own byte order and glTF is
 * little-endian, so the baker has to run on a little-endian machine.
 */
#include "tools/baker/gltf_writer.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace hl::baker {

namespace {

// Packs three bytes into four digits of 6 bits each; '=' fills up a short last group. The single
// byte 0x4D gives 19, 16 and two fillers: "TQ==". Empty data gives an empty string.
std::string Base64(const std::vector<uint8_t>& data) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  for (size_t i = 0; i < data.size(); i += 3) {
    uint32_t v = uint32_t(data[i]) << 16;
    if (i + 1 < data.size()) v |= uint32_t(data[i + 1]) << 8;
    if (i + 2 < data.size()) v |= data[i + 2];
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < data.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < data.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

// Copies the value's raw memory, so T must be a plain type without padding or pointers.
template <typename T>
void Append(std::vector<uint8_t>& buffer, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  buffer.insert(buffer.end(), p, p + sizeof(T));
}

// 16-bit indices can end off a 4-byte boundary: one triangle takes 6 bytes and gets 2 zeros.
void Align4(std::vector<uint8_t>& buffer) {
  while (buffer.size() % 4 != 0) buffer.push_back(0);
}

}  // namespace

namespace {

// The document with its geometry in `buffer`; the buffer entry has no uri yet.
nlohmann::json Document(const Mesh& mesh, const GltfOptions& options, std::vector<uint8_t>& buffer) {
  using nlohmann::json;
  const size_t n = mesh.positions.size();
  // An attribute whose count differs from the positions is left out, because glTF wants equal
  // counts within a primitive.
  const bool hasNormals = mesh.normals.size() == n;
  const bool hasUvs = mesh.uvs.size() == n;
  // With 65535 vertices the highest index is 65534. The value 65535 itself is not allowed as a
  // 16-bit index in glTF.
  const bool shortIndices = n <= 65535;

  json views = json::array(), accessors = json::array();
  // The view reaches from offset to the present end of the buffer, so call this after its data is
  // appended and before anything else is.
  auto addView = [&](size_t offset, int target) {
    views.push_back({{"buffer", 0},
                     {"byteOffset", offset},
                     {"byteLength", buffer.size() - offset},
                     {"target", target}});
    return views.size() - 1;
  };

  // Positions, mirrored into glTF's handedness.
  Vector3 lo(0), hi(0);
  size_t start = buffer.size();
  for (size_t i = 0; i < n; ++i) {
    Vector3 p(-mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z);
    // The first vertex seeds the bounds; starting from 0 would give a mesh between heights 2 and 5
    // a minimum of 0. They are taken from the mirrored positions, the ones the file stores.
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
    Append(buffer, p);
  }
  json attributes;
  accessors.push_back({{"bufferView", addView(start, 34962)},
                       {"componentType", 5126},
                       {"count", n},
                       {"type", "VEC3"},
                       {"min", {lo.x, lo.y, lo.z}},
                       {"max", {hi.x, hi.y, hi.z}}});
  attributes["POSITION"] = accessors.size() - 1;

  if (hasNormals) {
    start = buffer.size();
    for (const Vector3& v : mesh.normals) Append(buffer, Vector3(-v.x, v.y, v.z));
    accessors.push_back({{"bufferView", addView(start, 34962)},
                         {"componentType", 5126},
                         {"count", n},
                         {"type", "VEC3"}});
    attributes["NORMAL"] = accessors.size() - 1;
  }
  if (hasUvs) {
    start = buffer.size();
    for (const Vector2& uv : mesh.uvs) Append(buffer, uv);
    accessors.push_back({{"bufferView", addView(start, 34962)},
                         {"componentType", 5126},
                         {"count", n},
                         {"type", "VEC2"}});
    attributes["TEXCOORD_0"] = accessors.size() - 1;
  }

  // Indices with the winding reversed (clockwise here, counter-clockwise in glTF).
  start = buffer.size();
  // A triangle 0, 1, 2 is written as 0, 2, 1. Leftover indices are dropped here and in the count
  // below: 8 indices give 6.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t tri[3] = {mesh.indices[t], mesh.indices[t + 2], mesh.indices[t + 1]};
    for (uint32_t index : tri) {
      if (shortIndices) Append(buffer, static_cast<uint16_t>(index));
      else Append(buffer, index);
    }
  }
  accessors.push_back({{"bufferView", addView(start, 34963)},
                       {"componentType", shortIndices ? 5123 : 5125},
                       {"count", mesh.indices.size() / 3 * 3},
                       {"type", "SCALAR"}});
  size_t indexAccessor = accessors.size() - 1;
  // Runs after the index view is measured, so the padding counts towards the buffer's length but
  // not the view's.
  Align4(buffer);

  json primitive = {{"attributes", attributes}, {"indices", indexAccessor}, {"mode", 4}};
  json node = {{"name", options.name}, {"mesh", 0}};
  json scene = {{"nodes", json::array({0})}};
  json bufferJson = {{"byteLength", buffer.size()}};
  json doc = json::object();
  doc["asset"] = {{"version", "2.0"}, {"generator", "hl-baker"}};
  doc["scene"] = 0;
  doc["scenes"] = json::array({scene});
  doc["nodes"] = json::array({node});
  // The material has to be set before primitive is copied into the meshes below.
  if (!options.textureUri.empty()) {
    primitive["material"] = 0;
    json pbr = {{"baseColorTexture", {{"index", 0}}},
                {"metallicFactor", 0.0},
                {"roughnessFactor", 0.9}};
    doc["materials"] = json::array({json{{"name", options.name}, {"pbrMetallicRoughness", pbr}}});
    doc["samplers"] = json::array({json{{"magFilter", 9729}, {"minFilter", 9987}}});
    doc["textures"] = json::array({json{{"source", 0}, {"sampler", 0}}});
    doc["images"] = json::array({json{{"uri", options.textureUri}}});
  }
  doc["meshes"] = json::array({json{{"name", options.name}, {"primitives", json::array({primitive})}}});
  doc["accessors"] = accessors;
  doc["bufferViews"] = views;
  doc["buffers"] = json::array({bufferJson});
  return doc;
}

// The length field holds the padded size: 10 bytes are stored as 12. The pad byte depends on the
// content, since spaces keep JSON valid where zeros would not.
void AppendChunk(std::vector<uint8_t>& out, uint32_t type, const void* data, size_t size, uint8_t pad) {
  const size_t padded = (size + 3) / 4 * 4;
  Append(out, static_cast<uint32_t>(padded));
  Append(out, type);
  const auto* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + size);
  out.insert(out.end(), padded - size, pad);
}

}  // namespace

std::string EncodeGltf(const Mesh& mesh, const GltfOptions& options) {
  std::vector<uint8_t> buffer;
  nlohmann::json doc = Document(mesh, options, buffer);
  doc["buffers"][0]["uri"] = "data:application/octet-stream;base64," + Base64(buffer);
  return doc.dump(1);
}

std::vector<uint8_t> EncodeGlb(const Mesh& mesh, const GltfOptions& options) {
  std::vector<uint8_t> buffer;
  // Document also fills buffer, so it must run before the chunks are written. Its buffer entry
  // keeps no uri, which in a .glb means the binary chunk.
  const std::string text = Document(mesh, options, buffer).dump();
  std::vector<uint8_t> out;
  Append(out, static_cast<uint32_t>(0x46546C67));  // "glTF"
  Append(out, static_cast<uint32_t>(2));
  Append(out, static_cast<uint32_t>(0));  // total length, set below
  AppendChunk(out, 0x4E4F534A, text.data(), text.size(), ' ');  // "JSON"
  AppendChunk(out, 0x004E4942, buffer.data(), buffer.size(), 0);  // "BIN"
  const uint32_t total = static_cast<uint32_t>(out.size());
  // The total sits at byte 8, after two 4-byte fields, and counts the header and both chunks with
  // their padding.
  std::memcpy(out.data() + 8, &total, 4);
  return out;
}

}  // namespace hl::baker
