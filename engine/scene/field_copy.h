#pragma once
// What a template copy of a component carries over, per component type. The component registry
// fills it from each type's list of data fields, so the fields a data file can set are exactly
// the fields a copy keeps; runtime state (handles, loaded ads, timers) starts fresh in the copy.
// A type with no list is copied member-wise by its copy constructor.
#include <functional>
#include <typeindex>

namespace hl {

class Component;

// Copies the data fields of `from` onto `to`, a fresh component of the same type.
using FieldCopy = std::function<void(const Component& from, Component& to)>;

// Set once per type while components are registered (before any tree is copied).
void SetFieldCopy(std::type_index type, FieldCopy copy);
// Null when the type was registered without a field list.
const FieldCopy* FindFieldCopy(std::type_index type);

}  // namespace hl
