/*
 * Keeps component factories by type name in one process-wide table; adding a name again replaces
 * its factory.
 */
#include "engine/resources/component_registry.h"

#include <map>

namespace hl {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  // Created on first use, so static initialisers can register types, and never destroyed.
  static auto* factories = new std::map<std::string, ComponentRegistry::Factory, std::less<>>;
  return *factories;
}
}  // namespace

void ComponentRegistry::Add(std::string typeName, Factory factory) { Factories()[std::move(typeName)] = std::move(factory); }

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) {
  auto it = Factories().find(typeName);
  return it == Factories().end() ? nullptr : &it->second;
}

}  // namespace hl
