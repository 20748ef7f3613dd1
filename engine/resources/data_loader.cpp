/*
 * Builds object trees from parsed JSON, for templates and for scenes. BuildNode makes or copies
 * one object, then ApplyNode sets its fields, runs its component factories and goes back to
 * BuildNode for the children. Each component reads its entry through a JsonFieldReader, which
 * queues object links in the shared BuildContext instead of following them. ResolveLinks binds the
 * queue once the roots are listed. A wrong value inside a node is logged and the build goes on,
 * but a single broken reference refuses the result, so a scene receives its roots only as the last
 * step.
 */
#include "engine/resources/data_loader.h"

#include <functional>
#include <set>

#include "engine/base/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"

namespace hl {
using nlohmann::json;

namespace {

// Links wait until every object of the file exists.
struct PendingLink {
  // The strings are copies because the reader that queued the link is gone by the time
  // ResolveLinks uses them.
  std::string where;
  std::string key;
  std::string path;
  // Holds a reference to the field it fills, so the component must stay alive and in place until
  // ResolveLinks has run.
  std::function<bool(GameObject*)> bind;
  std::string expectation;  // what a refused target was expected to be; empty: the usual words
};

// State of one build. The pointers in roots do not own anything: BuildTemplate and BuildScene hold
// the objects and must keep them until the links are resolved.
struct BuildContext {
  std::string file;
  std::vector<GameObject*> roots;
  std::vector<PendingLink> links;
  int errors = 0;
  // Above zero, the build is refused. A failure with an empty message raises this count but not
  // errors.
  int brokenReferences = 0;

  void Error(const std::string& where, std::string_view key, std::string_view expected) {
    ++errors;
    // An empty key means the node itself is wrong, so the message names just its place, such as
    // roots[0].children[2].
    std::string field = key.empty() ? where : where + "." + std::string(key);
    Log::Error(file + ": " + field + ": expected " + std::string(expected));
  }
  // A template or object the data names is missing; an empty `expected` was reported before.
  void Broken(const std::string& where, std::string_view key, std::string_view expected) {
    ++brokenReferences;
    if (!expected.empty()) Error(where, key, expected);
  }

  // Finds an object by path, or gives null. In a scene with the roots Car and Road,
  // "Car/Model/Lid" splits into first "Car" and tail "Model/Lid", and the tail is looked up below
  // Car.
  GameObject* Resolve(const std::string& path) const {
    if (roots.empty()) return nullptr;
    // With several roots this is the first one that could be built.
    if (path.empty() || path == ".") return roots.front();
    std::string_view rest = path;
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    std::string_view tail = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // A single-root file resolves from inside its root; a scene from its roots by name.
    if (roots.size() == 1 && roots.front()->name() != first) {
      // For a lone root named Car, "Model/Lid" is searched whole from here, while "Car/Model"
      // passes this branch and has "Car" matched against the root below.
      Transform* t = roots.front()->transform().Find(path);
      return t ? &t->gameObject() : nullptr;
    }
    for (GameObject* r : roots)
      if (r->name() == first) {
        if (tail.empty()) return r;
        // The first root with a matching name decides: when the tail is not found under it, a
        // later root of the same name is not tried.
        Transform* t = r->transform().Find(tail);
        return t ? &t->gameObject() : nullptr;
      }
    return nullptr;
  }
};

// A bare number fills all three parts, so 2 gives (2, 2, 2). The output is written only on
// success.
bool ReadVec3(const json& j, Vector3& out) {
  if (j.is_number()) {
    float v = j.get<float>();
    out = {v, v, v};
    return true;
  }
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!j[i].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

bool ReadColor(const json& j, Color& out) {
  if (j.is_string()) {
    auto c = Color::ParseHtml(j.get<std::string>());
    if (!c) return false;
    out = *c;
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  // Alpha starts at 1, so [1, 0.5, 0] becomes the opaque colour (1, 0.5, 0, 1).
  float v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    v[i] = j[i].get<float>();
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Reads the fields of one component entry. A missing key leaves the field at its default without a
// message. It refers to the JSON and the context without owning them, so both must outlive it.
class JsonFieldReader final : public FieldReader {
 public:
  JsonFieldReader(const json& fields, BuildContext& ctx, std::string where)
      : fields_(fields), ctx_(ctx), where_(std::move(where)) {}

  bool Has(std::string_view key) const override { return Raw(key) != nullptr; }
  const json* Raw(std::string_view key) const override {
    // Noted even when the key is absent or its value is wrong, so ReportUnknownFields complains
    // only about keys the component never asked for.
    touched_.insert(std::string(key));
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
  }
  void Error(std::string_view key, std::string_view expectation) const override {
    ctx_.Error(where_, key, expectation);
  }
  void BrokenReference(std::string_view key, std::string_view expectation) const override {
    // Covers references that fail while the component is being read, such as templates. Object
    // links fail later, in ResolveLinks, and do not set this flag.
    broken_ = true;
    ctx_.Broken(where_, key, expectation);
  }
  bool HasBrokenReference() const override { return broken_; }

  void Read(std::string_view key, float& out) override {
    if (auto* j = Raw(key)) j->is_number() ? void(out = j->get<float>()) : Error(key, "a number");
  }
  void Read(std::string_view key, int& out) override {
    // The JSON type counts, not the value: 5 is accepted, 5.0 is refused.
    if (auto* j = Raw(key)) j->is_number_integer() ? void(out = j->get<int>()) : Error(key, "a whole number");
  }
  void Read(std::string_view key, bool& out) override {
    if (auto* j = Raw(key)) j->is_boolean() ? void(out = j->get<bool>()) : Error(key, "true or false");
  }
  void Read(std::string_view key, std::string& out) override {
    if (auto* j = Raw(key)) j->is_string() ? void(out = j->get<std::string>()) : Error(key, "a string");
  }
  void Read(std::string_view key, Vector3& out) override {
    if (auto* j = Raw(key); j && !ReadVec3(*j, out)) Error(key, "[x, y, z]");
  }
  void Read(std::string_view key, Color& out) override {
    if (auto* j = Raw(key); j && !ReadColor(*j, out)) Error(key, "a colour \"#RRGGBB\" or [r, g, b(, a)]");
  }
  void Read(std::string_view key, std::vector<float>& out) override {
    ReadArray<float>(key, out, "an array of numbers", [](const json& e, float& v) {
      if (!e.is_number()) return false;
      v = e.get<float>();
      return true;
    });
  }
  void Read(std::string_view key, std::vector<Color>& out) override {
    ReadArray<Color>(key, out, "an array of colours \"#RRGGBB\"", ReadColor);
  }
  void Read(std::string_view key, std::vector<std::string>& out) override {
    ReadArray<std::string>(key, out, "an array of strings", [](const json& e, std::string& v) {
      if (!e.is_string()) return false;
      v = e.get<std::string>();
      return true;
    });
  }
  void Read(std::string_view key, TemplateRef& out) override {
    auto* j = Raw(key);
    if (!j) return;
    if (!j->is_string()) return Error(key, "a template path \"@Folder/Name\"");
    std::string whyNot;
    if (!ReadTemplate(*j, out, whyNot)) BrokenReference(key, whyNot.empty() ? "" : "a loadable template (" + whyNot + ")");
  }
  void Read(std::string_view key, std::vector<TemplateRef>& out) override {
    auto* j = Raw(key);
    if (!j) return;
    constexpr const char* kExpected = "an array of template paths \"@Folder/Name\"";
    if (!j->is_array()) return Error(key, kExpected);
    // Collected apart and moved over at the end, so one bad entry leaves the caller's list as it
    // was.
    std::vector<TemplateRef> values;
    for (size_t i = 0; i < j->size(); ++i) {
      const json& e = (*j)[i];
      if (!e.is_string()) return Error(key, kExpected);
      TemplateRef v = nullptr;
      std::string whyNot;
      if (!ReadTemplate(e, v, whyNot)) {
        // A template that failed before was reported then, naming its own file.
        BrokenReference(std::string(key) + "[" + std::to_string(i) + "]",
                        whyNot.empty() ? "" : "a loadable template (" + whyNot + ")");
        return;
      }
      values.push_back(v);
    }
    out = std::move(values);
  }
  void Read(std::string_view key, MeshPtr& out) override {
    auto* j = Raw(key);
    if (!j) return;
    if (!j->is_string()) return Error(key, "a model path");
    std::string whyNot;
    out = Resources::LoadMesh(j->get<std::string>(), &whyNot);
    // Unlike a missing template, a missing model is not counted as a broken reference, so it does
    // not refuse the file.
    if (!out && !whyNot.empty()) Error(key, "a loadable model (" + whyNot + ")");
  }

 protected:
  void ReadLink(std::string_view key, std::function<bool(GameObject*)> bind, std::string expectation) override {
    auto* j = Raw(key);
    if (!j) return;
    // An explicit null queues no link and leaves the field as it is.
    if (j->is_null()) return;
    if (!j->is_string()) return Error(key, "a path to an object in this file");
    // The target may be a child or a later sibling that has not been built yet, so only its path
    // is kept here.
    ctx_.links.push_back({where_, std::string(key), j->get<std::string>(), std::move(bind), std::move(expectation)});
  }

 private:
  template <class T, class F>
  void ReadArray(std::string_view key, std::vector<T>& out, std::string_view expected, F each) {
    auto* j = Raw(key);
    if (!j) return;
    if (!j->is_array()) return Error(key, expected);
    std::vector<T> values;
    for (auto& e : *j) {
      T v{};
      // The first bad element ends the read: [1, 2, "x"] read as numbers gives one message and
      // changes nothing in the output.
      if (!each(e, v)) return Error(key, expected);
      values.push_back(v);
    }
    out = std::move(values);
  }

  bool ReadTemplate(const json& j, TemplateRef& out, std::string& whyNot) {
    std::string path = j.get<std::string>();
    // The @ is optional, so "@Props/Bob" and "Props/Bob" load the same template.
    if (!path.empty() && path.front() == '@') path.erase(0, 1);
    out = Resources::LoadTemplate(path, &whyNot);
    return out != nullptr;
  }

  const json& fields_;
  BuildContext& ctx_;
  std::string where_;
  mutable std::set<std::string> touched_;
  mutable bool broken_ = false;

 public:
  // A field nobody asked for is most likely a typo; say so instead of ignoring it.
  void ReportUnknownFields() const {
    // "type" is exempt because ApplyNode reads it directly, without going through Raw.
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
      if (it.key() != "type" && !touched_.count(it.key())) ctx_.Error(where_, it.key(), "a field this component has (check the spelling)");
  }
};

// Declared early because ApplyNode and BuildNode call each other for nested children.
std::unique_ptr<GameObject> BuildNode(const json& node, BuildContext& ctx, const std::string& where);

// Touches only what the node names, so a template copy keeps its other values. A bad field is
// reported and skipped while the rest still apply.
void ApplyNode(GameObject& obj, const json& node, BuildContext& ctx, const std::string& where) {
  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string()) obj.SetName(it->get<std::string>());
    else ctx.Error(where, "name", "a string");
  }
  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string()) obj.SetTag(it->get<std::string>());
    else ctx.Error(where, "tag", "a string");
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean()) obj.SetActive(it->get<bool>());
    else ctx.Error(where, "active", "true or false");
  }
  Transform& t = obj.transform();
  Vector3 v;
  if (auto it = node.find("position"); it != node.end()) {
    // ReadVec3 also takes a bare number, which is meant for scale; a position of 3 is refused here
    // instead of becoming (3, 3, 3).
    if (ReadVec3(*it, v) && !it->is_number()) t.SetLocalPosition(v);
    else ctx.Error(where, "position", "[x, y, z]");
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    if (ReadVec3(*it, v) && !it->is_number()) t.SetLocalRotation(Math::Euler(v));
    else ctx.Error(where, "rotation", "Euler angles [x, y, z] in degrees");
  }
  if (auto it = node.find("scale"); it != node.end()) {
    if (ReadVec3(*it, v)) t.SetLocalScale(v);
    else ctx.Error(where, "scale", "a number or [x, y, z]");
  }
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) {
      ctx.Error(where, "components", "an array");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        std::string cwhere = where + ".components[" + std::to_string(i) + "]";
        auto type = c.find("type");
        // On a value that is not an object, find() returns end(), so such an entry is reported
        // here too and costs only this one component.
        if (!c.is_object() || type == c.end() || !type->is_string()) {
          ctx.Error(cwhere, "type", "a component type name");
          continue;
        }
        const auto* factory = ComponentRegistry::Find(type->get<std::string>());
        if (!factory) {
          ctx.Error(cwhere, "type", "a known component type, not \"" + type->get<std::string>() + "\"");
          continue;
        }
        // The type is added to the place, so a message can read roots[0].components[1]
        // (PathFollower).speed.
        JsonFieldReader reader(c, ctx, cwhere + " (" + type->get<std::string>() + ")");
        (*factory)(obj, reader);
        // Has to follow the factory call, since the component's reads are what mark the known
        // keys.
        reader.ReportUnknownFields();
      }
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      ctx.Error(where, "children", "an array");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        auto child = BuildNode((*it)[i], ctx, where + ".children[" + std::to_string(i) + "]");
        // A child that is not an object node was already reported and is left out; its siblings
        // are still built.
        if (child) obj.AdoptChild(std::move(child));
      }
    }
  }
}

// Returns null only when the node is not a JSON object. If its template cannot be loaded, a plain
// object takes its place, so the rest of the node is still read and its mistakes are logged before
// the file is refused.
std::unique_ptr<GameObject> BuildNode(const json& node, BuildContext& ctx, const std::string& where) {
  if (!node.is_object()) {
    ctx.Error(where, "", "an object node { \"name\": ..., \"components\": [...] }");
    return nullptr;
  }
  std::unique_ptr<GameObject> obj;
  if (auto it = node.find("template"); it != node.end()) {
    std::string path = it->is_string() ? it->get<std::string>() : "";
    if (!path.empty() && path.front() == '@') path.erase(0, 1);
    // Stays as the reason when the path is absent, empty or not a string, because LoadTemplate is
    // not called then.
    std::string whyNot = "no template path";
    TemplateRef base = path.empty() ? nullptr : Resources::LoadTemplate(path, &whyNot);
    if (!base) {
      // A template that failed before was reported then, naming its own file.
      ctx.Broken(where, "template", whyNot.empty() ? "" : "the path of a loadable template (" + whyNot + ")");
    } else {
      // A copy of another template, with this node's fields on top.
      obj = CopyAsTemplate(*base);
    }
  }
  if (!obj) obj = GameObject::CreateTemplate("GameObject");
  ApplyNode(*obj, node, ctx, where);
  return obj;
}

// Needs every root listed in the context first, because Resolve searches from them.
void ResolveLinks(BuildContext& ctx) {
  for (auto& link : ctx.links) {
    GameObject* target = ctx.Resolve(link.path);
    if (!target) {
      ctx.Broken(link.where, link.key, "a path to an object in this file; \"" + link.path + "\" names none");
      continue;
    }
    // The bindings made by FieldReader store the target before they answer, so a refused target
    // can already be in the field.
    if (link.bind(target)) continue;
    // A target the field checks itself (it was mended and kept) is a bad value; a target
    // without the component the field needs is a broken reference.
    if (!link.expectation.empty())
      ctx.Error(link.where, link.key, link.expectation + " at \"" + link.path + "\"");
    else
      ctx.Broken(link.where, link.key, "an object with the right component at \"" + link.path + "\"");
  }
  ctx.links.clear();
}

}  // namespace

// Null means that the data is not an object or that a reference is broken; wrong values alone
// still give a template. With its single root, links are searched inside this template.
std::unique_ptr<GameObject> DataLoader::BuildTemplate(const json& data, const std::string& file) {
  BuildContext ctx{file, {}, {}, 0};
  // Messages start with the root's name when it has one, as in Car.components[0], and with "root"
  // otherwise.
  auto root = BuildNode(data, ctx, data.is_object() && data.contains("name") && data["name"].is_string()
                                       ? data["name"].get<std::string>()
                                       : std::string("root"));
  if (!root) return nullptr;
  ctx.roots.push_back(root.get());
  ResolveLinks(ctx);
  // Refused whole: whoever names this template is told it is missing (and says so, once).
  if (ctx.brokenReferences > 0) return nullptr;
  return root;
}

// On false the scene has not been touched: the new roots are still held here and are destroyed on
// return. A root that is not an object node is reported and skipped without failing the scene.
bool DataLoader::BuildScene(const json& data, const std::string& file, Scene& scene) {
  BuildContext ctx{file, {}, {}, 0};
  auto roots = data.is_object() ? data.find("roots") : data.end();
  if (!data.is_object() || roots == data.end() || !roots->is_array()) {
    ctx.Error("scene", "roots", "an array of object nodes");
    return false;
  }
  std::vector<std::unique_ptr<GameObject>> built;
  // The index is the position in the file, so a skipped root does not shift the places named in
  // later messages.
  for (size_t i = 0; i < roots->size(); ++i) {
    auto root = BuildNode((*roots)[i], ctx, "roots[" + std::to_string(i) + "]");
    if (!root) continue;
    ctx.roots.push_back(root.get());
    // Moving the unique_ptr does not move the object, so the pointer just stored in ctx.roots
    // stays valid.
    built.push_back(std::move(root));
  }
  ResolveLinks(ctx);
  // Nothing of a scene with a missing piece runs: its objects would reach for what is not there.
  if (ctx.brokenReferences > 0) return false;
  for (auto& root : built) scene.AdoptRoot(std::move(root));
  return true;
}

}  // namespace hl
