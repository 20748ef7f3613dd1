#pragma once
// Registers this module's components for data files: the road path, its data and the road-mesh builder.
namespace hl {
void RegisterPathComponents();
}
