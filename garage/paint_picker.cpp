#include "garage/paint_picker.h"

#include <string>

#include "cars/car_model.h"
#include "common/ui_kit.h"
#include "tuning/color_picker.h"

namespace cs {

// Top right, clear of the speed text and the sky the window check reads.
void BuildPaintPicker(Scene& scene, GameObject& canvas) {
    Container& row = ui::Group(scene, "ColorPicker", canvas, ui::At({1, 0}, {-24, 14}, {}, {1, 0}), LayoutKind::Row, 8);
    auto& picker = row.gameObject().Add<ColorPicker>();
    picker.Colors = PaintColors();
    for (size_t k = 0; k < picker.Colors.size(); ++k) {
        Button& swatch = ui::CardButton(scene, "SetColor_" + std::to_string(k), row.gameObject(), ui::Sized({34, 34}),
                                        picker.Colors[k]);
        swatch.OnClick(CS_OP(picker, SetColor), static_cast<int>(k));
        swatch.gameObject().Get<Panel>()->cornerRadius = 17;
    }
}

}  // namespace cs
