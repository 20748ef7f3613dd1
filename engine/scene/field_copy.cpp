#include "engine/scene/field_copy.h"

#include <unordered_map>

namespace hl {
namespace {
// Written only while components are registered at start-up; read by every copy after that,
// the background scene load among them.
std::unordered_map<std::type_index, FieldCopy>& Copies() {
  static auto* copies = new std::unordered_map<std::type_index, FieldCopy>;
  return *copies;
}
}  // namespace

void SetFieldCopy(std::type_index type, FieldCopy copy) { Copies()[type] = std::move(copy); }

const FieldCopy* FindFieldCopy(std::type_index type) {
  auto it = Copies().find(type);
  return it == Copies().end() ? nullptr : &it->second;
}

}  // namespace hl
