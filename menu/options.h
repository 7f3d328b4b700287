#pragma once
// options: the settings panel's tab switcher. The chosen tab is stored, so the panel reopens
// on it, also after a restart; 0 (nothing chosen yet) leaves the pages as the scene set them.
#include "core/fields.h"
#include "engine/component.h"

namespace cs {

class options : public Component {
    CS_COMPONENT(options)
public:
    Ref<GameObject> general, graph, lang;  // the three tab pages
    CS_FIELDS(general, graph, lang)

    void Start() override;
    void Update() override;

    // Tab buttons: 1 general, 2 graphics, 3 language; any other id does nothing.
    void selectOptions(int id);
};

}  // namespace cs
