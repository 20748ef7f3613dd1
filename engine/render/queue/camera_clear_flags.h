#pragma once
// What a camera clears before it draws: shared by the camera and the backends that draw its pass.
namespace hl {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

}  // namespace hl
