#pragma once
// Building objects from data files. A data file (scene or template, JSON) describes a tree of
// objects; each component entry names a registered type and its fields:
//
//   { "name": "Car", "tag": "Player", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1,
//     "components": [ { "type": "PathFollower", "speed": 5, "endOfPath": "Stop" } ],
//     "children": [ { "name": "Model", "template": "Cars/Body" } ] }
//
// "template": "Path" makes the node a copy of another template (its own fields override).
// Field references: to an object or component in the same file by path from the file's root
// ("Model/Lid", "." for the root itself); to a template by resource path ("@Props/Bob").
// A field of the wrong type gets one message naming the file, the field and what was expected;
// the field keeps its default. A reference that names what does not exist also gets its one
// message, and makes the file unusable: a scene or template built from it is refused whole, so
// nothing runs with a hole where the data promised an object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/field_copy.h"
#include "engine/scene/game_object.h"

namespace hl {

// A template loaded by resource path (kept alive by the resource cache).
using TemplateRef = const GameObject*;

class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual bool Has(std::string_view key) const = 0;
  virtual const nlohmann::json* Raw(std::string_view key) const = 0;
  // Reports a bad field: "<file>: <where>.<key>: expected <expectation>".
  virtual void Error(std::string_view key, std::string_view expectation) const = 0;
  // The same for a reference (template, object) the data names but that cannot be found; the
  // file is then unusable. An empty expectation counts it without a message (already reported).
  virtual void BrokenReference(std::string_view key, std::string_view expectation) const = 0;
  // A reference of this component was missing: checks across its fields would only repeat it.
  virtual bool HasBrokenReference() const = 0;

  virtual void Read(std::string_view key, float& out) = 0;
  virtual void Read(std::string_view key, int& out) = 0;
  virtual void Read(std::string_view key, bool& out) = 0;
  virtual void Read(std::string_view key, std::string& out) = 0;
  virtual void Read(std::string_view key, Vector3& out) = 0;
  virtual void Read(std::string_view key, Color& out) = 0;  // "#RRGGBB" or [r, g, b(, a)]
  virtual void Read(std::string_view key, std::vector<float>& out) = 0;
  virtual void Read(std::string_view key, std::vector<Color>& out) = 0;
  virtual void Read(std::string_view key, std::vector<std::string>& out) = 0;
  virtual void Read(std::string_view key, TemplateRef& out) = 0;
  virtual void Read(std::string_view key, std::vector<TemplateRef>& out) = 0;
  virtual void Read(std::string_view key, MeshPtr& out) = 0;  // resource path of a model

  // Object and component references inside the file, resolved once the whole tree exists.
  template <class T>
  void Read(std::string_view key, Ref<T>& out) {
    ReadLink(key, [&out](GameObject* o) {
      if constexpr (std::is_same_v<T, GameObject>) {
        out = Ref<T>(o);
      } else if constexpr (std::is_same_v<T, Transform>) {
        out = Ref<T>(o ? &o->transform() : nullptr);
      } else {
        out = Ref<T>(o ? o->GetComponent<T>() : nullptr);
      }
      return o == nullptr || out.get() != nullptr;
    });
  }
  // A component reference whose target must also pass `accept` (which may mend the target and
  // still refuse it: the message then says `expectation`).
  template <class T, class Accept>
  void ReadChecked(std::string_view key, Ref<T>& out, std::string expectation, Accept accept) {
    ReadLink(
        key,
        [&out, accept](GameObject* o) {
          T* c = o ? o->GetComponent<T>() : nullptr;
          out = Ref<T>(c);
          return c != nullptr && accept(*c);
        },
        std::move(expectation));
  }
  template <class E>
  void ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    std::string text;
    if (!Has(key)) return;
    Read(key, text);
    for (auto& [n, v] : names)
      if (text == n) {
        out = v;
        return;
      }
    std::string expected = "one of";
    for (auto& [n, v] : names) expected += std::string(" \"") + n + "\"";
    Error(key, expected);
  }

 protected:
  // `bind` returns false when the object lacks what the field needs.
  virtual void ReadLink(std::string_view key, std::function<bool(GameObject*)> bind, std::string expectation = {}) = 0;
};

// One data field of a component type T: its key in data files, how it is read, and how a
// template copy carries it over. The plain form reads the member with FieldReader::Read; the
// long form takes a reader of its own, read(reader, key, member), for enums, nested objects and
// checked values.
// The member may belong to a base class of T.
template <class T>
struct Field {
  template <class M, class Owner>
    requires std::is_base_of_v<Owner, T>
  Field(std::string key, M Owner::*member)
      : Field(std::move(key), member, [](FieldReader& r, std::string_view k, M& out) { r.Read(k, out); }) {}
  template <class M, class Owner, class ReadMember>
    requires std::is_base_of_v<Owner, T> && std::is_invocable_v<ReadMember, FieldReader&, std::string_view, M&>
  Field(std::string key, M Owner::*member, ReadMember readMember)
      : key(std::move(key)),
        read([member, readMember, k = this->key](T& c, FieldReader& r) { readMember(r, k, c.*member); }),
        copy([member](const T& from, T& to) { to.*member = from.*member; }) {}

  std::string key;
  std::function<void(T&, FieldReader&)> read;
  std::function<void(const T&, T&)> copy;
};

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&, FieldReader&)>;

  // `read` sets the fields of a freshly added T from the file. A template copy of T is then a
  // member-wise copy.
  template <class T>
  static void Register(std::string typeName, std::function<void(T&, FieldReader&)> read = {}) {
    Add(std::move(typeName), [read](GameObject& o, FieldReader& r) -> Component* {
      T* c = o.AddComponent<T>();
      if (read) read(*c, r);
      return c;
    });
  }
  // T's data fields as one list: a file sets them in list order, then `check` may report and
  // mend what only makes sense across fields; a template copy of T is a fresh T given these
  // fields (and its enabled flag), so runtime state never travels with a copy and a field added
  // to the list is read and copied alike.
  template <class T>
  static void Register(std::string typeName, std::vector<Field<T>> fields, std::function<void(T&, FieldReader&)> check = {}) {
    SetFieldCopy(typeid(T), [fields](const Component& from, Component& to) {
      for (const Field<T>& f : fields) f.copy(static_cast<const T&>(from), static_cast<T&>(to));
    });
    Add(std::move(typeName), [fields = std::move(fields), check](GameObject& o, FieldReader& r) -> Component* {
      T* c = o.AddComponent<T>();
      for (const Field<T>& f : fields) f.read(*c, r);
      if (check) check(*c, r);
      return c;
    });
  }
  static const Factory* Find(std::string_view typeName);

 private:
  static void Add(std::string typeName, Factory factory);
};

}  // namespace hl
