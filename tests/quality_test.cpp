// Quality levels: the GPU table and the cheaper table for CPU renderers, and which renderer
// gets which.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/quality.h"

namespace cs {
namespace {

// Pixels shaded per window pixel, times samples: what a level costs a CPU renderer most.
float ShadedSamples(const QualityLevel& l) {
    // A sample count of 0 is taken as one, since each pixel is shaded at least once. Half
    // resolution with 4 samples gives 0.5 * 0.5 * 4 = 1, the same as full resolution with none.
    return l.resolutionScale * l.resolutionScale * static_cast<float>(std::max(1, l.msaaSamples));
}

TEST(QualityTables, SameSixNamesInOrderAndTheSoftwareTableCostsNoMoreAtAnyLevel) {
    const auto hw = QualitySettings::Levels(QualityTable::Hardware);
    const auto sw = QualitySettings::Levels(QualityTable::Software);
    ASSERT_EQ(hw.size(), 6u);
    ASSERT_EQ(sw.size(), hw.size());
    for (size_t i = 0; i < hw.size(); ++i) {
        // Equal names at each index are what let a level number keep its meaning when the table
        // changes.
        EXPECT_EQ(sw[i].name, hw[i].name) << i;
        EXPECT_LE(ShadedSamples(sw[i]), ShadedSamples(hw[i])) << sw[i].name;
        EXPECT_LE(sw[i].effects, hw[i].effects) << sw[i].name;
        EXPECT_LE(sw[i].shadowMapSize, hw[i].shadowMapSize) << sw[i].name;
        EXPECT_LE(sw[i].shadowTaps, hw[i].shadowTaps) << sw[i].name;
        EXPECT_LE(sw[i].anisotropy, hw[i].anisotropy) << sw[i].name;
        EXPECT_LE(sw[i].drawDistance, hw[i].drawDistance) << sw[i].name;
        EXPECT_LE(sw[i].smokeFill, hw[i].smokeFill) << sw[i].name;
        EXPECT_LE(sw[i].smokePuffs, hw[i].smokePuffs) << sw[i].name;
        EXPECT_LE(sw[i].smokeScreenRadius, hw[i].smokeScreenRadius) << sw[i].name;
        EXPECT_LE(sw[i].skidSegments, hw[i].skidSegments) << sw[i].name;
        // For a switch, "no more than" means the software table may turn it on only where the
        // hardware table does too.
        EXPECT_LE(sw[i].trilinear, hw[i].trilinear) << sw[i].name;
    }
    // Within a table, each level costs at least what the one below it does.
    for (const auto* table : {&hw, &sw})
        for (size_t i = 1; i < table->size(); ++i) {
            // The walk starts at 1 so that each level has one below it to compare with.
            const QualityLevel &lower = (*table)[i - 1], &level = (*table)[i];
            EXPECT_GE(ShadedSamples(level), ShadedSamples(lower)) << level.name;
            EXPECT_GE(level.shadowMapSize, lower.shadowMapSize) << level.name;
            EXPECT_GE(level.drawDistance, lower.drawDistance) << level.name;
            EXPECT_GE(level.smokeFill, lower.smokeFill) << level.name;
        }
}

// The names overlap on purpose: a Radeon string also holds "LLVM" and an Intel one "Mesa", so
// neither word alone may mark a renderer as software.
TEST(QualityTables, CpuRenderersAreKnownByTheirName) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"SwiftShader Device (Subzero)", true},
        {"Mesa X11 swrast", true},
        {"GDI Generic", true},
        {"Microsoft Basic Render Driver", true},
        {"Apple Software Renderer", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"Apple M1", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QualitySettings::IsSoftwareRenderer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(QualityTables, ChoosingATableKeepsTheLevelAndSaysWhy) {
    QualitySettings q;
    EXPECT_EQ(q.GetQualityLevel(), 4);
    // The null second argument stands for an unset variable, which leaves the choice to the
    // renderer's name.
    const std::string line = q.ChooseTableFor("llvmpipe (LLVM 15.0.6, 256 bits)", nullptr);
    EXPECT_EQ(q.table(), QualityTable::Software);
    EXPECT_EQ(q.GetQualityLevel(), 4);
    EXPECT_EQ(q.current().name, "Very High");
    // The level number stayed at 4 but its settings must now come from the software table, so
    // current() has to follow the table as well as the level.
    EXPECT_EQ(q.current().msaaSamples, QualitySettings::Levels(QualityTable::Software)[4].msaaSamples);
    EXPECT_NE(line.find("software"), std::string::npos) << line;
    EXPECT_NE(line.find("llvmpipe"), std::string::npos) << line;

    // Moving off the default of 4 first shows that the next switch keeps the chosen level rather
    // than going back to the default.
    EXPECT_TRUE(q.SetQualityLevel(1));
    q.ChooseTableFor("NVIDIA GeForce RTX 3060/PCIe/SSE2", nullptr);
    EXPECT_EQ(q.table(), QualityTable::Hardware);
    EXPECT_EQ(q.GetQualityLevel(), 1);

    // The variable overrides the guess either way; a value it does not know is ignored.
    EXPECT_NE(q.ChooseTableFor("NVIDIA GeForce RTX 3060/PCIe/SSE2", "software").find("COUNTERSTEER_QUALITY_TABLE"),
              std::string::npos);
    EXPECT_EQ(q.table(), QualityTable::Software);
    // The override also works against the guess in this direction: llvmpipe would get the software
    // table by its name.
    q.ChooseTableFor("llvmpipe", "hardware");
    EXPECT_EQ(q.table(), QualityTable::Hardware);
    // The table was Hardware just before, so ending on Software shows that an unknown value falls
    // back to the guess from the name and does not keep the last table.
    q.ChooseTableFor("llvmpipe", "fast please");
    EXPECT_EQ(q.table(), QualityTable::Software);
    // Six levels are numbered 0 to 5, so 6 is refused and the level stays at 1 instead of being
    // clamped to 5.
    EXPECT_FALSE(q.SetQualityLevel(6));
    EXPECT_EQ(q.GetQualityLevel(), 1);
}

}  // namespace
}  // namespace cs
