#pragma once
// UiRenderer: draws a UiBatch over the window, one call per run of boxes or masks, with the
// glyph atlas uploaded when it changed. Output is premultiplied so soft edges blend cleanly.
#include "frontend/gl_api.h"

#include <string>

#include "frontend/gl_shader.h"
#include "frontend/ui_batch.h"

namespace cs {

class UiRenderer {
public:
    ~UiRenderer();
    bool Init(std::string& error);
    void Draw(const UiBatch& batch, GlyphAtlas& atlas, int windowW, int windowH);

private:
    void UploadAtlas(GlyphAtlas& atlas);
    GlShader boxes_, masks_, pictures_;
    GLint boxScreen_ = -1, maskScreen_ = -1, pictureScreen_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, atlasTex_ = 0;
    uint64_t atlasRevision_ = 0;
    int atlasSize_ = 0;
};

}  // namespace cs
