/*
 * Keeps the table of class names that bridge calls look up, together with the lines already logged
 * and the installers of built-in classes. Registration writes the table and FindClass reads it.
 * Nothing here takes a lock, so callers must stay on one thread.
 */
#include "engine/platform/java_bridge.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/log.h"

namespace hl {
namespace {

struct Registry {
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, std::shared_ptr<JavaClassStandIn>, std::less<>> classes;
  std::set<std::string, std::less<>> logged;
  std::vector<void (*)()> builtIns;  // installers that every Reset runs again
};

Registry& R() {
  // Built on first use, so static initialisers elsewhere can register classes in any order.
  static Registry registry;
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

}  // namespace

void JavaBridge::RegisterClass(std::string className, std::shared_ptr<JavaClassStandIn> standIn) {
  R().classes[std::move(className)] = std::move(standIn);
}

void JavaBridge::RegisterClass(std::string className, Constructor construct) {
  RegisterClass(std::move(className), std::make_shared<ConstructorOnly>(std::move(construct)));
}

void JavaBridge::UnregisterClass(std::string_view className) {
  auto& classes = R().classes;
  if (auto it = classes.find(className); it != classes.end()) classes.erase(it);
}

JavaClassStandIn* JavaBridge::FindClass(std::string_view className) {
  auto& classes = R().classes;
  auto it = classes.find(className);
  // The pointer is borrowed: replacing or unregistering the class, or Reset, drops the table's
  // reference to it.
  return it == classes.end() ? nullptr : it->second.get();
}

void JavaBridge::LogOnce(const std::string& line) {
  if (R().logged.insert(line).second) Log::Info(line);
}

void JavaBridge::Reset() {
  auto& registry = R();
  registry.classes.clear();
  registry.logged.clear();
  // Installers run after both clears, in the order they were first registered.
  for (auto install : registry.builtIns) install();
}

void JavaBridge::RegisterBuiltIns(void (*install)()) {
  auto& builtIns = R().builtIns;
  // A repeated installer is stored once but still runs again now.
  if (std::find(builtIns.begin(), builtIns.end(), install) == builtIns.end()) builtIns.push_back(install);
  install();
}

}  // namespace hl
