#include "game/ads/splash/ui_timeout.h"

#include <string>

#include "engine/base/clock.h"

namespace hl {

void UITimeout::OnEnable() { time = 0; }

void UITimeout::Update() {
  if (time == timeout) return;
  time += Time::deltaTime();
  if (time > timeout) {
    time = timeout;
    EventTimeout.Invoke();
  }
  // Read after the handlers ran: one of them may have ended or changed the countdown.
  SetProcess(timeout > 0 ? time / timeout : 1.0f);
}

void UITimeout::SetProcess(float normal) {
  if (Image* image = imageProgess.get()) image->SetFillAmount(normal);
  if (Text* text = textPercent.get()) text->SetText(std::to_string(static_cast<int>(normal * 100.0f)) + "%");
}

void UITimeout::End() { time = timeout; }

}  // namespace hl
