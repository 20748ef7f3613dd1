#include "engine/platform/java_object.h"

#include "engine/base/log.h"
#include "engine/platform/java_bridge.h"

namespace hl {
namespace {

// Lists argument types, not values, so calls differing only in values share one log line: a long[]
// and an int give "vibrate(long[], int)". Construct passes an empty name and gets just the
// bracketed list.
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

bool JavaClass::Exists() const { return JavaBridge::FindClass(name_) != nullptr; }

namespace java_detail {

JavaObject Construct(std::string_view className, JavaArgs args) {
  auto* cls = JavaBridge::FindClass(className);
  if (!cls) {
    Missing(className);
    return {};
  }
  // Null here means that no constructor took these types; wrapping it would give a null object
  // without explaining why.
  auto instance = cls->Construct(args);
  if (!instance) {
    JavaBridge::LogOnce("java bridge: " + std::string(className) + " has no constructor " +
                        Signature("", args));
    return {};
  }
  return JavaObject::Wrap(std::string(className), std::move(instance));
}

JavaValue CallMethod(const JavaObject& self, std::string_view method, JavaArgs args) {
  // Must come before instance() is dereferenced. A null object made by this code has no class
  // name, so the line shows only the signature.
  if (self.IsNull()) {
    JavaBridge::LogOnce("java bridge: " + Signature(method, args) + " called on a null object");
    return {};
  }
  // Tests whether the optional is filled, not what it holds: a void method answers with monostate
  // and counts as found, while nullopt means no such method.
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

// As calls this only for a non-null value of the wrong type. An int from hasVibrator read as bool
// logs "gave int, expected boolean", and the caller gets false.
void ResultMismatch(std::string_view className, std::string_view member, const JavaValue& got, std::string_view wanted) {
  JavaBridge::LogOnce("java bridge: " + std::string(className) + "." + std::string(member) + " gave " +
                      JavaTypeName(got) + ", expected " + std::string(wanted));
}

}  // namespace java_detail
}  // namespace hl
