#include "engine/platform/java_bridge.h"

#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/platform/android_stand_ins.h"

namespace hl {
namespace {

struct Registry {
  // std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, std::shared_ptr<JavaClassStandIn>, std::less<>> classes;
  std::set<std::string, std::less<>> logged;
  bool builtIns = false;
};

// The built-in classes are added on first use. This happens after the static is constructed,
// because registering them comes back into R(), and re-entering a static's own initialiser is
// undefined.
Registry& R() {
  static Registry registry;
  if (!registry.builtIns) {
    registry.builtIns = true;  // first, so the stand-ins can register themselves through us
    RegisterAndroidStandIns();
  }
  return registry;
}

// A class made of a constructor function only.
class ConstructorOnly final : public JavaClassStandIn {
 public:
  explicit ConstructorOnly(JavaBridge::Constructor construct) : construct_(std::move(construct)) {}
  std::shared_ptr<JavaInstance> Construct(const JavaArgs& args) override { return construct_(args); }

 private:
  JavaBridge::Constructor construct_;
};

// Builds text such as "vibrate(long[], int)". It holds types and no argument values, so calls that
// differ only in values give the same line and LogOnce writes it once.
std::string Signature(std::string_view name, const JavaArgs& args) {
  std::string s(name);
  s += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    s += JavaTypeName(args[i]);
  }
  return s + ')';
}

void Missing(std::string_view className) {
  JavaBridge::LogOnce("java bridge: no class " + std::string(className) + " on this platform");
}

}  // namespace

void JavaBridge::RegisterClass(std::string className, std::shared_ptr<JavaClassStandIn> standIn) {
  R().classes[std::move(className)] = std::move(standIn);
}

void JavaBridge::RegisterClass(std::string className, Constructor construct) {
  RegisterClass(std::move(className), std::make_shared<ConstructorOnly>(std::move(construct)));
}

// Objects already made from the class keep working, since each JavaObject shares ownership of its
// instance. An unknown name is ignored.
void JavaBridge::UnregisterClass(std::string_view className) {
  auto& classes = R().classes;
  if (auto it = classes.find(className); it != classes.end()) classes.erase(it);
}

// The registry keeps ownership. The pointer is good until the class is replaced, unregistered or
// cleared by Reset, so look it up for each call instead of storing it.
JavaClassStandIn* JavaBridge::FindClass(std::string_view className) {
  auto& classes = R().classes;
  auto it = classes.find(className);
  return it == classes.end() ? nullptr : it->second.get();
}

void JavaBridge::LogOnce(const std::string& line) {
  if (R().logged.insert(line).second) Log::Info(line);
}

void JavaBridge::Reset() {
  auto& registry = R();
  registry.classes.clear();
  registry.logged.clear();
  // Called directly, because the builtIns flag stays true and R() will not add them again.
  RegisterAndroidStandIns();
}

std::string JavaTypeName(const JavaValue& value) {
  struct Namer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "boolean"; }
    std::string operator()(int32_t) const { return "int"; }
    std::string operator()(int64_t) const { return "long"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "String"; }
    std::string operator()(const std::vector<int64_t>&) const { return "long[]"; }
    // A null object and monostate both read as "null".
    std::string operator()(const JavaObject& o) const { return o.IsNull() ? "null" : o.className(); }
  };
  return std::visit(Namer{}, value);
}

JavaObject JavaObject::Wrap(std::string className, std::shared_ptr<JavaInstance> instance) {
  JavaObject o;
  // A null instance leaves the class name empty, so the result is the same as a default
  // JavaObject.
  if (instance) o.className_ = std::move(className);
  o.instance_ = std::move(instance);
  return o;
}

bool JavaClass::Exists() const { return JavaBridge::FindClass(name_) != nullptr; }

namespace java_detail {

JavaObject Construct(std::string_view className, JavaArgs args) {
  auto* cls = JavaBridge::FindClass(className);
  if (!cls) {
    Missing(className);
    return {};
  }
  auto instance = cls->Construct(args);
  // A null instance means that no constructor takes these types. The empty name passed to
  // Signature leaves just the list, e.g. "(long, int)".
  if (!instance) {
    JavaBridge::LogOnce("java bridge: " + std::string(className) + " has no constructor " +
                        Signature("", args));
    return {};
  }
  return JavaObject::Wrap(std::string(className), std::move(instance));
}

JavaValue CallMethod(const JavaObject& self, std::string_view method, JavaArgs args) {
  if (self.IsNull()) {
    JavaBridge::LogOnce("java bridge: " + Signature(method, args) + " called on a null object");
    return {};
  }
  // A void method returns an optional that holds monostate, which counts as found. Only an empty
  // optional falls through to the log line.
  if (auto result = self.instance()->Call(method, args)) return std::move(*result);
  JavaBridge::LogOnce("java bridge: " + self.className() + " has no method " + Signature(method, args));
  return {};
}

JavaValue GetField(const JavaObject& self, std::string_view field) {
  if (self.IsNull()) {
    JavaBridge::LogOnce("java bridge: field " + std::string(field) + " read on a null object");
    return {};
  }
  if (auto result = self.instance()->Get(field)) return std::move(*result);
  JavaBridge::LogOnce("java bridge: " + self.className() + " has no field " + std::string(field));
  return {};
}

JavaValue CallStaticMethod(std::string_view className, std::string_view method, JavaArgs args) {
  auto* cls = JavaBridge::FindClass(className);
  if (!cls) {
    Missing(className);
    return {};
  }
  if (auto result = cls->CallStatic(method, args)) return std::move(*result);
  JavaBridge::LogOnce("java bridge: " + std::string(className) + " has no static method " + Signature(method, args));
  return {};
}

JavaValue GetStaticField(std::string_view className, std::string_view field) {
  auto* cls = JavaBridge::FindClass(className);
  if (!cls) {
    Missing(className);
    return {};
  }
  if (auto result = cls->GetStatic(field)) return std::move(*result);
  JavaBridge::LogOnce("java bridge: " + std::string(className) + " has no static field " + std::string(field));
  return {};
}

// As calls this when a non-null value has the wrong type, then returns a zero value. An int where
// a bool was wanted logs "gave int, expected boolean"; no number is converted, not even int to
// long.
void ResultMismatch(std::string_view className, std::string_view member, const JavaValue& got, std::string_view wanted) {
  JavaBridge::LogOnce("java bridge: " + std::string(className) + "." + std::string(member) + " gave " +
                      JavaTypeName(got) + ", expected " + std::string(wanted));
}

}  // namespace java_detail
}  // namespace hl
