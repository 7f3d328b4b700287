// The scenery around the shipped tracks: props stand clear of every stretch of road and its
// walls and of each other, the same data lays out the same props, they merge into few meshes,
// and the ground never rises into the road; scenery data with faults is refused by field.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "common/data_dir.h"
#include "track/scenery_backdrop.h"
#include "track/scenery_chunks.h"
#include "track/scenery_layout.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"

namespace cs {
namespace {

std::string TrackPath(int n) { return DataDir() + "/tracks/track" + std::to_string(n) + ".json"; }

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Points round the edge of a prop's footprint, a metre or less apart, and its centre.
std::vector<Vec3> FootprintOutline(const PropPlacement& p) {
    const Vec2 half = PropHalfExtent(p);
    const Vec3 f = p.facing, r = Cross(Vec3::Up(), p.facing);
    std::vector<Vec3> out{p.position};
    const int nx = std::max(1, static_cast<int>(std::ceil(2 * half.x))),
              nz = std::max(1, static_cast<int>(std::ceil(2 * half.y)));
    for (int i = 0; i <= nx; ++i) {
        const float a = -1 + 2 * static_cast<float>(i) / static_cast<float>(nx);
        for (float b : {-1.0f, 1.0f}) out.push_back(p.position + r * (a * half.x) + f * (b * half.y));
    }
    for (int j = 1; j < nz; ++j) {
        const float b = -1 + 2 * static_cast<float>(j) / static_cast<float>(nz);
        for (float a : {-1.0f, 1.0f}) out.push_back(p.position + r * (a * half.x) + f * (b * half.y));
    }
    return out;
}

class ShippedScenery : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadTrackDefinition(TrackPath(GetParam()), def, error)) << error;
        geo = BuildTrackGeometry(def);
        ASSERT_FALSE(geo.samples.empty());
        props = LayOutScenery(def, geo);
    }
    TrackDefinition def;
    TrackGeometry geo;
    std::vector<PropPlacement> props;
};

TEST_P(ShippedScenery, PropsStandClearOfEveryRoadAndItsWallsAndOfEachOther) {
    ASSERT_GT(props.size(), 100u) << "a track with hardly any scenery";
    // The nearest sample of a stretch lies at most half a step along the road from the
    // closest point of the line, so the distance to it reads a few centimetres long.
    constexpr float kSlack = 0.15f;
    for (const PropPlacement& p : props) {
        EXPECT_NEAR(p.position.y, geo.groundHeight, 1e-3f) << "stands on the ground";
        for (const Vec3& point : FootprintOutline(p)) {
            for (const TrackSample& s : geo.samples) {
                const float need = geo.HalfWidthToWallOutside(s.distanceM) + kSceneryClearanceM - kSlack;
                const float gap = Flat(point, s.position);
                if (gap >= need) continue;
                ADD_FAILURE() << "prop kind " << static_cast<int>(p.kind) << " at (" << p.position.x << ", "
                              << p.position.z << ") reaches within " << gap << " m of the line at " << s.distanceM
                              << " m (needs " << need << ")";
                return;
            }
        }
    }
    // Footprints, as circles inside them, do not overlap; mountains may run into each other.
    auto landform = [](PropKind k) { return k == PropKind::Massif || k == PropKind::Dune; };
    for (size_t i = 0; i < props.size(); ++i) {
        const Vec2 hi = PropHalfExtent(props[i]);
        for (size_t j = i + 1; j < props.size(); ++j) {
            if (landform(props[i].kind) && landform(props[j].kind)) continue;
            const Vec2 hj = PropHalfExtent(props[j]);
            const float inner = std::min(hi.x, hi.y) + std::min(hj.x, hj.y);
            ASSERT_GE(Flat(props[i].position, props[j].position), inner * 0.999f) << i << " and " << j;
        }
    }
}

TEST_P(ShippedScenery, TheSameDataLaysOutTheSamePropsInFewMeshes) {
    const std::vector<PropPlacement> again = LayOutScenery(def, geo);
    ASSERT_EQ(again.size(), props.size());
    for (size_t i = 0; i < props.size(); ++i) {
        EXPECT_EQ(again[i].kind, props[i].kind) << i;
        EXPECT_EQ(again[i].variant, props[i].variant) << i;
        EXPECT_LT(Flat(again[i].position, props[i].position), 1e-4f) << i;
    }
    PropStyle style;
    style.snowy = def.ground == GroundTheme::Snow;
    const std::vector<SceneryChunk> chunks = MergeScenery(props, style);
    EXPECT_LE(chunks.size(), 128u) << "each chunk in view is a draw call";
    size_t vertices = 0;
    for (const SceneryChunk& c : chunks) {
        ASSERT_FALSE(c.mesh->indices.empty());
        for (uint32_t index : c.mesh->indices) ASSERT_LT(index, c.mesh->vertices.size());
        for (const MeshVertex& v : c.mesh->vertices)
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
        vertices += c.mesh->vertices.size();
    }
    EXPECT_GT(vertices, props.size() * 4);

    const auto horizon = BuildBackdrop(def.scenery);
    ASSERT_TRUE(horizon);
    EXPECT_FALSE(horizon->indices.empty());
}

// The plane lies below the road everywhere, the low edge of banked corners included, and no
// shoulder or embankment rises above the road surface it meets.
TEST_P(ShippedScenery, GroundStaysBelowTheRoadSurface) {
    float lowestRoad = 1e9f;
    for (const MeshVertex& v : geo.road->vertices) lowestRoad = std::min(lowestRoad, v.position.y);
    EXPECT_LE(geo.groundHeight, lowestRoad);
    for (const MeshVertex& v : geo.ground->vertices) {
        float nearest = 1e9f;
        const TrackSample* at = nullptr;
        for (const TrackSample& s : geo.samples) {
            const float d = Flat(v.position, s.position);
            if (d < nearest) nearest = d, at = &s;
        }
        ASSERT_NE(at, nullptr);
        const Vec3 flatRight = Vec3{at->right.x, 0, at->right.z}.normalized();
        const float lateral = Dot(v.position - at->position, flatRight);
        const float half = geo.HalfDrivableWidth(at->distanceM) - 0.1f;
        if (std::fabs(lateral) > half) continue;
        // Height of the banked surface at that point across the road.
        const float surface = at->position.y + at->right.y * lateral / std::max(0.2f, Dot(at->right, flatRight));
        ASSERT_LE(v.position.y, surface + 0.02f)
            << "ground above the road at " << at->distanceM << " m, " << lateral << " m across";
    }
}

INSTANTIATE_TEST_SUITE_P(Track, ShippedScenery, ::testing::Range(1, 9));

TEST(SceneryFile, FaultsAreRefusedNamingTheField) {
    const std::string head =
        R"({"name":["Трасса","Track"],"loop":true,"ground":"grass","spawn":5,"finish":300,"countdownMinutes":3,"fixedReward":100,)"
        R"("points":[{"x":0,"z":0},{"x":0,"z":100},{"x":100,"z":100},{"x":100,"z":0}],"gates":[50,150,250],"scenery":)";
    struct Case {
        const char* label;
        const char* scenery;
        const char* expected;  // empty: loads
    } cases[] = {
        {"good",
         R"({"seed":3,"sky":{"sunElevation":20,"top":[10,20,30]},"horizon":[{"shape":"city","color":[1,2,3]}],)"
         R"("scatter":[{"kind":"pine","density":1}],"rows":[{"kind":"cone","at":10,"side":"right"}]})",
         ""},
        {"kind", R"({"scatter":[{"kind":"dragon","density":1}]})", "scenery.scatter[0].kind"},
        {"band", R"({"scatter":[{"kind":"rock","density":1,"near":30,"far":10}]})", "scenery.scatter[0].far"},
        {"side", R"({"rows":[{"kind":"building","at":10,"side":"up"}]})", "scenery.rows[0].side"},
        {"shape", R"({"horizon":[{"shape":"waves"}]})", "scenery.horizon[0].shape"},
        {"sun", R"({"sky":{"sunElevation":120}})", "scenery.sky.sunElevation"},
        {"colour", R"({"sky":{"top":[10,20]}})", "scenery.sky.top"},
    };
    for (const auto& c : cases) {
        const std::string path = ::testing::TempDir() + "/scenery_" + c.label + ".json";
        std::ofstream(path) << head << c.scenery << "}";
        TrackDefinition def;
        std::string error;
        const bool loaded = LoadTrackDefinition(path, def, error);
        if (*c.expected == 0) {
            EXPECT_TRUE(loaded) << error;
            EXPECT_EQ(def.scenery.seed, 3u);
            EXPECT_EQ(def.scenery.rows.size(), 1u);
            continue;
        }
        EXPECT_FALSE(loaded) << c.label;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
    }
}

}  // namespace
}  // namespace cs
