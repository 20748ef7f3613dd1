#include "tools/baker/app_icon.h"

#include <cmath>
#include <vector>

#include "tools/baker/image.h"

namespace hl::baker {

void BakeAppIcon(BakeContext& ctx) {
  ctx.BeginFamily("app icon");
  Image img(256, 256);
  // Sky above grass, inside the rounded square every launcher crops to.
  img.FillRoundedRect(8, 8, 248, 248, 48, Hex("#2B3A67"));
  img.FillRoundedRect(14, 14, 242, 242, 42, Hex("#7FD3F5"));
  img.FillSdf({14, 120, 242, 200}, [](float x, float y) { return 120 - y + 6 * std::sin(x / 30); }, Hex("#6CCB4A"));
  img.FillRoundedRect(14, 200, 242, 242, 42, Hex("#56B23A"));
  // The road runs up the picture towards the horizon, its centre line dashed.
  img.FillPolygon({{70, 242}, {190, 242}, {142, 118}, {118, 118}}, Hex("#4A4F5C"));
  for (float t = 0.1f; t < 0.95f; t += 0.22f) {
    float y0 = 242 - t * 124, y1 = y0 - 16 * (1 - t * 0.6f);
    img.Line(130, y0, 130, y1, 5 * (1 - t * 0.6f), Hex("#F4F4F4"));
  }
  // The swinging hammer: a striped arm from the top, its head over the road.
  const float ax = 128, ay = 26, bx = 176, by = 150;
  img.Line(ax, ay, bx, by, 12, Hex("#1C1C1C"));
  for (int i = 0; i < 6; i += 2) {
    float s = i / 6.0f, e = (i + 1) / 6.0f;
    img.Line(ax + (bx - ax) * s, ay + (by - ay) * s, ax + (bx - ax) * e, ay + (by - ay) * e, 12, Hex("#F7C21B"));
  }
  img.FillCircle(ax, ay, 10, Hex("#F28C1B"));
  img.FillCircle(bx, by, 26, Hex("#3A1F14"));
  img.FillCircle(bx - 7, by - 8, 9, Hex("#6B3A26"));
  // The car, seen from behind, driving up the road.
  img.FillRoundedRect(96, 176, 164, 226, 12, Hex("#8E1B1B"));
  img.FillRoundedRect(98, 170, 162, 218, 12, Hex("#E53935"));
  img.FillRoundedRect(108, 176, 152, 196, 6, Hex("#BDE6F7"));
  img.FillRect({104, 204, 118, 210}, Hex("#FFD23F"));
  img.FillRect({142, 204, 156, 210}, Hex("#FFD23F"));
  ctx.WritePng("Icons/HazardLane", img);
}

}  // namespace hl::baker
