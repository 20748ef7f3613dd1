#pragma once
// Registers this module's components for data files: canvases, rect transforms, images, texts, buttons, scroll views and layouts.
namespace hl {
void RegisterUiComponents();
}
