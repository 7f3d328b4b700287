/*
 * Draws a finished UiBatch to the window through OpenGL. Init builds one program per kind of run
 * and a vertex array matching UiVertex, and has to succeed before Draw. Draw refreshes the atlas
 * texture, streams the batch's vertices and indices, then issues one draw call per run in batch
 * order, since later shapes blend over earlier ones.
 */
#include "frontend/ui_renderer.h"

#include <cstddef>

#include "frontend/shader_sources.h"

namespace cs {

// The names are 0 until Init creates them. The deletes need the GL context still current.
UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (atlasTex_) glDeleteTextures(1, &atlasTex_);
}

bool UiRenderer::Init(std::string& error) {
    if (!boxes_.Build(shaders::kUiVertex, shaders::kUiBoxFragment, error)) return false;
    if (!masks_.Build(shaders::kUiVertex, shaders::kUiMaskFragment, error)) return false;
    if (!pictures_.Build(shaders::kUiVertex, shaders::kUiPictureFragment, error)) return false;
    boxScreen_ = boxes_.Uniform("uScreen");
    maskScreen_ = masks_.Uniform("uScreen");
    pictureScreen_ = pictures_.Uniform("uScreen");
    // glUniform1i writes to the program in use, so Use comes first. The 0 is the texture unit Draw
    // activates.
    masks_.Use();
    glUniform1i(masks_.Uniform("uAtlas"), 0);
    pictures_.Use();
    glUniform1i(pictures_.Uniform("uAtlas"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array records the attribute layout and the element buffer, so both are set while
    // it is bound.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attrib = [&](GLuint index, GLint count, GLenum type, GLboolean norm, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, norm, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
    attrib(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, r));
    // Four floats from boxX also take in boxY, halfW and halfH: these fields must stay adjacent
    // and in this order in UiVertex.
    attrib(3, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, boxX));
    attrib(4, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, radius));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTex_);
    return true;
}

void UiRenderer::UploadAtlas(GlyphAtlas& atlas) {
    if (atlas.revision() == atlasRevision_) return;
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    // Rows are one byte per pixel with no padding; the default alignment of 4 would misread widths
    // not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlasSize_ != atlas.size()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
        // The default minifying filter wants mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasSize_ = atlas.size();
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.size(), atlas.size(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlasRevision_ = atlas.revision();
}

void UiRenderer::Draw(const UiBatch& batch, GlyphAtlas& atlas, int windowW, int windowH) {
    if (batch.indices().empty()) return;
    UploadAtlas(atlas);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW, windowH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto w = static_cast<float>(windowW), h = static_cast<float>(windowH);
    // Uniforms belong to a program, so each of the three gets the size. pictures_ comes last and
    // stays in use, which the starting value of bound relies on.
    boxes_.Use();
    glUniform2f(boxScreen_, w, h);
    masks_.Use();
    glUniform2f(maskScreen_, w, h);
    pictures_.Use();
    glUniform2f(pictureScreen_, w, h);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTex_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    const GlShader* bound = &pictures_;
    for (const UiRun& run : batch.runs()) {
        const GlShader* program = run.picture ? &pictures_ : (run.mask ? &masks_ : &boxes_);
        if (program != bound) program->Use();
        bound = program;
        // A picture brings its own texture; the atlas goes back for the runs after it.
        if (run.picture) glBindTexture(GL_TEXTURE_2D, run.picture);
        // The offset is in bytes: first index 12 becomes 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
        if (run.picture) glBindTexture(GL_TEXTURE_2D, atlasTex_);
    }
    // Depth testing and face culling stay off on return; a later 3D pass has to turn on what it
    // needs.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace cs
