/*
 * Each Update carries a start time per drawn panel over from the last frame, then works out a look
 * for panels still entering. LookOf only reads those results, so Update must run first each frame.
 */
#include "engine/ui_tween.h"

#include <algorithm>
#include <unordered_set>

#include "engine/game_object.h"

namespace cs {

float PanelTweens::Progress(double t) {
    const float x = static_cast<float>(std::clamp(t / kDuration, 0.0, 1.0));
    return 1 - (1 - x) * (1 - x) * (1 - x);  // eases out: quick at first, settling
}

void PanelTweens::Update(const UiTree& tree, double now) {
    std::unordered_map<const GameObject*, double> drawn;
    for (const UiItem& item : tree.items()) {
        if (!dynamic_cast<const Panel*>(item.widget)) continue;
        const GameObject* panel = &item.widget->gameObject();
        const auto before = since_.find(panel);
        // A panel drawn last frame keeps its start time; on the first Update the start lies
        // kDuration back, so progress is already 1.
        drawn.emplace(panel, before != since_.end() ? before->second : (seen_ ? now : now - kDuration));
    }
    since_ = std::move(drawn);
    seen_ = true;
    scale_ = tree.scale();
    looks_.clear();
    for (const auto& [panel, since] : since_) {
        const float p = Progress(now - since);
        if (p < 1) looks_.emplace(panel, Look{p, (1 - p) * kSlide * scale_});
    }
    moving_ = !looks_.empty();
}

PanelTweens::Look PanelTweens::LookOf(const Widget& widget) const {
    if (looks_.empty()) return {};
    for (const GameObject* o = &widget.gameObject(); o; o = o->parent()) {
        if (since_.count(o) == 0) continue;  // not a panel drawn this frame
        const auto it = looks_.find(o);
        // The nearest drawn panel decides, even a settled one inside a panel still sliding.
        return it == looks_.end() ? Look{} : it->second;
    }
    return {};
}

}  // namespace cs
