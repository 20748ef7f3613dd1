#pragma once
// UITimeout: a countdown that counts up. From its enabling, `time` grows by the frame time until
// it reaches `timeout`; on that frame EventTimeout is raised. The progress image's fill and the
// percentage text ("0%" .. "100%") show the elapsed share every frame. End() stops it where it
// is without the event; disabling pauses it; enabling starts it over.
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace hl {

class UITimeout : public Behaviour<UITimeout> {
 public:
  Event<> EventTimeout;
  float timeout = 5;            // seconds; the scene may set another length
  Ref<Image> imageProgess;      // fill amount = elapsed share (optional)
  Ref<Text> textPercent;        // "N%" of the elapsed share (optional)
  float time = 0;

  void SetProcess(float normal);
  void End();

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace hl
