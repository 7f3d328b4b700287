/*
 * Fits the road's bounding box on the ground into a fixed square panel and lays dots along the
 * centre line at the places the MinimapFrame gives. The same frame is stored in the Minimap
 * component beside the car's dot, so road and car share one mapping.
 */
#include "track/race_minimap.h"

#include <algorithm>
#include <string>

#include "common/ui_kit.h"
#include "race/minimap.h"
#include "race/play_manager.h"

namespace cs {

namespace {
constexpr float kMapPx = 180;     // the map's square, reference pixels
constexpr size_t kRoadDots = 90;  // dots along the road, whatever its length
constexpr float kDotPx = 5, kCarPx = 11;
}  // namespace

void BuildMinimap(Scene& scene, GameObject& canvas, const std::vector<CenterLinePoint>& line, PlayManager& manager) {
    // An empty line leaves the scene without a map, and line[0] below needs at least one point.
    if (line.empty()) return;
    Vec2 lo{line[0].position.x, line[0].position.z}, hi = lo;
    for (const CenterLinePoint& p : line) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.z)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.z)};
    }
    // Below the score, clear of the pause and slow-motion buttons on the right.
    GameObject& map = ui::MakePanel(scene, "minimap", canvas, ui::At({0, 0}, {24, 150}, {kMapPx, kMapPx}, {0, 0}),
                                    Color::Rgb(10, 14, 22, 0.55f));
    map.Get<Panel>()->raycastTarget = false;
    auto& minimap = map.Add<Minimap>();
    minimap.man = manager;
    minimap.frame = MinimapFrame::Fit(lo, hi, kMapPx);
    // The division rounds down, so 1000 points give a step of 11 and 91 dots, while 179 points
    // give a step of 1 and 179 dots. Below 90 points it would be 0 and the loop would not advance,
    // hence the minimum of 1.
    const size_t step = std::max<size_t>(1, line.size() / kRoadDots);
    for (size_t i = 0; i < line.size(); i += step) {
        GameObject& dot = ui::MakePanel(scene, "minimap_road_" + std::to_string(i / step), map,
                                        ui::At({0.5f, 0.5f}, minimap.frame.Place(line[i].position), {kDotPx, kDotPx}),
                                        Color::Rgb(220, 226, 236, 0.9f));
        dot.Get<Panel>()->cornerRadius = kDotPx / 2;
        dot.Get<Panel>()->raycastTarget = false;
    }
    GameObject& car =
        ui::MakePanel(scene, "car_dot", map, ui::At({0.5f, 0.5f}, {0, 0}, {kCarPx, kCarPx}), ui::palette::kAccent);
    car.Get<Panel>()->cornerRadius = kCarPx / 2;
    car.Get<Panel>()->raycastTarget = false;
    minimap.car_dot = *car.Get<Panel>();
}

}  // namespace cs
