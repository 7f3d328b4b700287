// Track data and the track builder: every shipped track loads, builds into a drivable road
// whose walls and volumes stay off the road, and bad files are refused with a clear message.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/data_dir.h"
#include "track/track_definition.h"
#include "track/track_geometry.h"

namespace cs {
namespace {

std::string TrackPath(int n) { return DataDir() + "/tracks/track" + std::to_string(n) + ".json"; }

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Distance along the road between two marks, taking the shorter way round on a loop. With a 1000 m
// loop, marks at 10 and 990 are 980 apart by subtraction and 20 by wrapping, so the answer is 20;
// an open road keeps 980. Both marks must already lie within 0 to lengthM.
float Wrapped(const TrackGeometry& g, float a, float b) {
    const float d = std::fabs(a - b);
    return g.loop ? std::min(d, g.lengthM - d) : d;
}

// Points of the drivable surface (asphalt and kerbs) with room for a car above them.
template <typename Fn>
void ForEachDrivablePoint(const TrackGeometry& g, Fn fn) {
    // Half of stepM at a time, so the walk is finer than the geometry's own step.
    for (float d = 0; d <= g.lengthM; d += g.stepM * 0.5f) {
        const TrackSample s = g.FrameAt(d);
        const float half = g.HalfDrivableWidth(d);
        // The small allowance keeps the right-hand edge point when rounding pushes the last step
        // just past half. The points start at the left edge, so with a half width of 6.6 m they
        // run from -6.6 to 6.4.
        for (float lat = -half; lat <= half + 1e-3f; lat += 0.5f)
            for (float lift : {0.3f, 1.5f}) fn(d, s.position + s.right * lat + s.up * lift);
    }
}

// gtest makes a new fixture for each test and track, so every test body gets its own freshly
// loaded definition and geometry and can't disturb another's.
class ShippedTrack : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body. The tests rely on that: they
        // take the first sample or divide the road up without checking again that it loaded.
        ASSERT_TRUE(LoadTrackDefinition(TrackPath(GetParam()), def, error)) << error;
        geo = BuildTrackGeometry(def);
        ASSERT_FALSE(geo.samples.empty());
    }
    TrackDefinition def;
    TrackGeometry geo;
};

TEST_P(ShippedTrack, HasALapOfPlayableLengthWithGatesBeforeTheFinish) {
    EXPECT_GE(geo.lengthM, 600.0f);
    EXPECT_LE(geo.lengthM, 2000.0f);
    ASSERT_GE(geo.gates.size(), 3u);
    float previous = def.spawnM;
    for (const TrackGate& gate : geo.gates) {
        EXPECT_GT(gate.distanceM, previous) << "gates must follow the spawn and each other along the road";
        previous = gate.distanceM;
    }
    EXPECT_LT(previous, def.finishM);
    // On an open road the finish lies on the road; a circuit's may stand past its start, on
    // the straight the lap comes round to, within a lap of the last gate.
    if (geo.loop) EXPECT_LT(def.finishM - previous, geo.lengthM);
    else EXPECT_LE(def.finishM, geo.lengthM) << "the finish must lie on the road";
    // The three gates that count are spread along the lap, not bunched at its start.
    EXPECT_GT(geo.gates[2].distanceM - geo.gates[0].distanceM, geo.lengthM * 0.3f);
    EXPECT_FALSE(def.name[0].empty());
    EXPECT_FALSE(def.name[1].empty());
}

TEST_P(ShippedTrack, RoadIsWideEnoughAndCornersAreNotTooTight) {
    for (const TrackSample& s : geo.samples) {
        EXPECT_GE(s.widthM, 10.0f);
        EXPECT_LE(s.widthM, 16.0f);
    }
    // Heading change over 10 m of road: a 15 m radius turns at most 10/15 rad (with 10% slack).
    for (float d = 5; d + 5 <= geo.lengthM; d += 2) {
        // The loop bounds keep both ends of this 10 m window between 0 and lengthM, so the result
        // doesn't depend on how FrameAt treats distances beyond the road.
        const Vec3 a = geo.FrameAt(d - 5).forward, b = geo.FrameAt(d + 5).forward;
        // Height is dropped before the angle is taken, so a crest or dip doesn't count as turning.
        // Rounding can bring the dot product of two unit vectors slightly above 1, where acos
        // gives NaN; fmin prevents that on straights. The limit below works out at 0.733 rad,
        // about 42 degrees.
        const float turn =
            std::acos(std::fmin(1.0f, Dot(Vec3{a.x, 0, a.z}.normalized(), Vec3{b.x, 0, b.z}.normalized())));
        ASSERT_LE(turn, 10.0f / 15.0f * 1.1f) << "corner tighter than 15 m radius at " << d << " m";
    }
}

TEST_P(ShippedTrack, SpawnsOnTheRoadFacingAlongIt) {
    const TrackSample s = geo.FrameAt(def.spawnM);
    const Vec3 offset = geo.spawn.position - s.position;
    // The offset is split along the road's own up and right axes, so the check holds on slopes and
    // banked road: 0.55 to 0.65 m above the surface and less than half a metre from the centre.
    // The facing limit of 0.99 allows about 8 degrees.
    EXPECT_NEAR(Dot(offset, s.up), 0.6f, 0.05f);
    EXPECT_LT(std::fabs(Dot(offset, s.right)), 0.5f);
    EXPECT_GT(Dot(geo.spawn.rotation.forward(), s.forward), 0.99f);
}

TEST_P(ShippedTrack, AFallAfterAGatePutsTheCarOnOpenRoadPastItFacingOn) {
    // What a car dropped 3 m above a respawn point could meet on its way down: walls, fences,
    // pillars and every gate closed into its block.
    std::vector<TrackBox> solid = geo.walls;
    solid.insert(solid.end(), geo.fences.begin(), geo.fences.end());
    solid.insert(solid.end(), geo.pillars.begin(), geo.pillars.end());
    // A gate stores its full size while a box stores half extents, hence the halving.
    for (const TrackGate& gate : geo.gates) solid.push_back({gate.center, gate.size * 0.5f, gate.rotation});
    for (const TrackGate& gate : geo.gates) {
        const Pose& at = gate.respawn;
        // Measured along the gate's forward axis from its centre, so half the block's depth comes
        // off first. A block 2 m deep needs the respawn point more than 4 m on, which also proves
        // it lies past the gate and not before it.
        EXPECT_GT(Dot(at.position - gate.center, gate.rotation.forward()), gate.size.z * 0.5f + 3.0f)
            << "the gate at " << gate.distanceM << " m";
        // Linear search for the sample nearest to the respawn point. The distance check after it
        // shows the point is on the centre line, and the same sample then supplies the direction
        // to face.
        const TrackSample* road = &geo.samples.front();
        for (const TrackSample& s : geo.samples)
            if (Distance(s.position, at.position) < Distance(road->position, at.position)) road = &s;
        EXPECT_LT(Distance(road->position, at.position), 1.0f) << "off the road after the gate at " << gate.distanceM;
        EXPECT_GT(Dot(at.rotation.forward(), road->forward), 0.99f) << "the gate at " << gate.distanceM;
        // Only the heading is kept; pitch and roll are dropped, so the probe points below form an
        // upright block even on sloping road.
        const Quat yaw = Quat::Euler(0, at.rotation.eulerAngles().y, 0);
        // Eighteen points stand in for the car: a footprint 4.8 m long and 2 m wide, taken at
        // three heights from 0.3 m to 3.3 m to cover the drop.
        for (float along : {-2.4f, 0.0f, 2.4f})
            for (float across : {-1.0f, 1.0f})
                for (float lift : {0.3f, 1.8f, 3.3f}) {
                    const Vec3 p = at.position + yaw.Rotate({across, lift, along});
                    for (const TrackBox& box : solid)
                        ASSERT_FALSE(box.Contains(p)) << "a car put back after the gate at " << gate.distanceM
                                                      << " m meets a box at " << box.center.x << ", " << box.center.z;
                }
    }
}

TEST_P(ShippedTrack, StretchesOfRoadOnlyMeetOverABridge) {
    // Two stretches far apart along the line that come close on the ground must be at least
    // 6 m apart in height (the bridge of the figure of eight); anything else is an overlap.
    for (size_t i = 0; i < geo.samples.size(); i += 2) {
        // Starting past i means a pair is compared once and a sample is never compared with
        // itself.
        for (size_t j = i + 1; j < geo.samples.size(); j += 2) {
            const TrackSample& a = geo.samples[i];
            const TrackSample& b = geo.samples[j];
            // Samples close together along the road are naturally close on the ground, so they are
            // left out. Wrapped matters here: on a loop the last samples adjoin the first, though
            // their distances differ by almost the full lap.
            if (Wrapped(geo, a.distanceM, b.distanceM) < 60) continue;
            const Vec3 flat{a.position.x - b.position.x, 0, a.position.z - b.position.z};
            // The spacing at which two stretches lie fully side by side: both half widths, a kerb
            // from each and 3 m between. Two 12 m roads need 15 m plus two kerb widths from centre
            // to centre.
            const float clear = a.widthM * 0.5f + b.widthM * 0.5f + 2 * geo.kerbWidthM + 3.0f;
            if (flat.length() < clear) {
                ASSERT_GE(std::fabs(a.position.y - b.position.y), 6.0f)
                    << "road at " << a.distanceM << " m overlaps road at " << b.distanceM << " m";
            }
        }
    }
}

TEST_P(ShippedTrack, WallsAndRespawnVolumesStayOffEveryStretchOfRoad) {
    ASSERT_FALSE(geo.walls.empty());
    // Boxes by 20 m cells of the ground (each in every cell its reach touches), so each road
    // point is checked against the boxes near it only.
    constexpr float kCell = 20;
    // Packs both cell numbers into one key, x in the high half and z in the low. The cast to
    // uint32_t stops a negative z from being sign-extended over the x bits: -1 fills the low 32
    // bits only.
    auto key = [](int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); };
    // Floor, not truncation: -5 m belongs to cell -1 and 5 m to cell 0, where a plain cast would
    // put both in cell 0.
    auto cell = [](float v) { return static_cast<int>(std::floor(v / kCell)); };
    std::unordered_map<int64_t, std::vector<const TrackBox*>> grid;
    for (const auto* boxes : {&geo.walls, &geo.fences, &geo.respawnVolumes, &geo.pillars})
        for (const TrackBox& box : *boxes) {
            // The half diagonal bounds the box whatever its rotation. It may list a box in cells
            // it doesn't touch, which costs a few extra checks, but it can't leave out a cell the
            // box does reach.
            const float reach = box.halfExtents.length();
            for (int x = cell(box.center.x - reach); x <= cell(box.center.x + reach); ++x)
                for (int z = cell(box.center.z - reach); z <= cell(box.center.z + reach); ++z)
                    grid[key(x, z)].push_back(&box);
        }
    // A failed assertion inside this lambda returns from the lambda only. The walk goes on, so one
    // misplaced box can be reported at many points along the road.
    ForEachDrivablePoint(geo, [&](float d, Vec3 p) {
        const auto it = grid.find(key(cell(p.x), cell(p.z)));
        if (it == grid.end()) return;
        for (const TrackBox* box : it->second)
            ASSERT_FALSE(box->Contains(p))
                << "box at " << box->center.x << ", " << box->center.z << " stands on the road at " << d << " m";
    });
}

TEST_P(ShippedTrack, RoadMeshIsFiniteAndFacesUp) {
    for (const auto* mesh : {geo.road.get(), geo.roadCollision.get()}) {
        ASSERT_NE(mesh, nullptr);
        // The triangle loop reads three indices at a time, so a leftover one or two would take it
        // past the end.
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (const MeshVertex& v : mesh->vertices) {
            ASSERT_TRUE(Finite(v.position) && Finite(v.normal));
            // Allows a surface normal to lean about 45 degrees from vertical.
            ASSERT_GT(v.normal.y, 0.7f);
        }
        for (size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vec3 a = mesh->vertices[mesh->indices[t]].position;
            const Vec3 b = mesh->vertices[mesh->indices[t + 1]].position;
            const Vec3 c = mesh->vertices[mesh->indices[t + 2]].position;
            // The height component of the cross product gives the winding seen from above. Corners
            // (0,0,0), (0,0,1), (1,0,0) give +1 and pass; swapping the last two gives -1. A
            // triangle with no area gives 0 and fails as well.
            ASSERT_GT(Cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " winds downward";
        }
    }
}

TEST_P(ShippedTrack, ObjectsLieOnTheRoadInAFairMix) {
    std::map<TrackObjectKind, int> kinds;
    for (const TrackObjectPlacement& o : geo.objects) {
        const TrackSample s = geo.FrameAt(o.distanceM);
        EXPECT_LE(std::fabs(o.lateralM), s.widthM * 0.5f);
        // The stored pose must agree with the object's own distance and sideways offset to within
        // a centimetre, so neither can drift from the other.
        EXPECT_LT(Distance(o.pose.position, s.position + s.right * o.lateralM), 0.01f);
        ++kinds[o.kind];
    }
    // Looking up a kind that was never placed inserts a count of 0, which then fails the check.
    // Cones are not in the list, so a track may go without them.
    for (TrackObjectKind k :
         {TrackObjectKind::Circle, TrackObjectKind::FlagBonus, TrackObjectKind::FlagPenalty,
          TrackObjectKind::FlagCheckpoint, TrackObjectKind::CrashBox, TrackObjectKind::Block, TrackObjectKind::Coin})
        EXPECT_GE(kinds[k], 1) << "no object of kind " << static_cast<int>(k);
}

TEST_P(ShippedTrack, AutopilotLineFollowsTheRoadAndSlowsForCorners) {
    // At least one point for every 6 m on average: a 900 m track needs 150.
    ASSERT_GE(geo.centerLine.size(), geo.lengthM / 6);
    float slowest = 1e9f, fastest = 0;
    for (const CenterLinePoint& p : geo.centerLine) {
        slowest = std::min(slowest, p.speedKmh);
        fastest = std::max(fastest, p.speedKmh);
    }
    // The two limits together rule out a constant speed: if the slowest point is 60 km/h, some
    // other must be above 80.
    EXPECT_LT(slowest, 80.0f);
    EXPECT_GT(fastest, slowest + 20.0f);
}

TEST_P(ShippedTrack, TheFinishFollowsAStraightLongEnoughToBankTheLastCombo) {
    // A combo banks two quiet seconds after its drift: a player who ends the drift as the last
    // bend straightens must still bank it before the line. The straight is measured back from
    // the line to where the road turns tighter than a 150 m radius, and timed as a car drives it.
    constexpr float kBendTurnRad = 16.0f / 150;  // heading change over 16 m
    const auto turnAt = [&](float d) {
        const Vec3 a = geo.FrameAt(d - 8).forward, b = geo.FrameAt(d + 8).forward;
        return std::acos(Clamp(Dot(Vec3{a.x, 0, a.z}.normalized(), Vec3{b.x, 0, b.z}.normalized()), -1, 1));
    };
    float straight = 0;
    while (straight < def.finishM && turnAt(def.finishM - straight) < kBendTurnRad) straight += 1;
    // Racing speed: out of the last 30 m of the bend at the least speed the road and its
    // radius allow there, then a brisk 3 m/s² on, up to what the road allows.
    const float start = def.finishM - straight;
    float v0 = 1e9f;
    for (float d = start - 30; d <= start; d += 1) {
        const float radiusMps = std::sqrt(8.0f * 16.0f / std::max(turnAt(d), 1e-4f));
        v0 = std::min({v0, radiusMps, geo.FrameAt(d).speedKmh / 3.6f});
    }
    const float roadMps = geo.FrameAt(def.finishM - straight / 2).speedKmh / 3.6f;
    const float a = 3;
    const float atTop = (roadMps * roadMps - v0 * v0) / (2 * a);  // metres to reach the road's speed
    const float seconds = straight <= atTop ? (std::sqrt(v0 * v0 + 2 * a * straight) - v0) / a
                                            : (roadMps - v0) / a + (straight - atTop) / roadMps;
    EXPECT_GE(seconds, 2.5f) << straight << " m of straight from " << v0 * 3.6f << " km/h";
}

// Range leaves out its end value, so this runs tracks 1 to 8.
INSTANTIATE_TEST_SUITE_P(Track, ShippedTrack, ::testing::Range(1, 9));

TEST(TrackLayout, FigureOfEightCrossesUnderABridgeDeck) {
    TrackDefinition def;
    std::string error;
    ASSERT_TRUE(LoadTrackDefinition(TrackPath(4), def, error)) << error;
    const TrackGeometry geo = BuildTrackGeometry(def);
    float highest = 0;
    for (const TrackSample& s : geo.samples) highest = std::max(highest, s.position.y - geo.groundHeight);
    // The road surface itself must reach 7.2 m above the ground: 6 m of clearance plus 1.2 m for
    // what lies between the surface and the underside of the deck.
    EXPECT_GE(highest, 6.0f + 1.2f) << "deck underside must clear the road below by 6 m";
    EXPECT_FALSE(geo.pillars.empty());
}

TEST(TrackLayout, MountainRoadCatchesACarThatFallsOffAnOpenEdge) {
    TrackDefinition def;
    std::string error;
    ASSERT_TRUE(LoadTrackDefinition(TrackPath(6), def, error)) << error;
    ASSERT_FALSE(def.loop);
    ASSERT_FALSE(def.openEdges.empty());
    const TrackGeometry geo = BuildTrackGeometry(def);
    // Counts the landing spots really tested. The loops below skip low stretches and closed sides,
    // and without the final check on this count they could skip everything and still pass.
    int checked = 0;
    for (const TrackEdgeRange& edge : def.openEdges) {
        for (float d = edge.fromM; d <= edge.toM; d += 5) {
            const TrackSample s = geo.FrameAt(d);
            if (s.position.y - geo.groundHeight < 10) continue;
            for (float sign : {-1.0f, 1.0f}) {
                // Skips the side that isn't open. For a Right edge, sign -1 compares true with
                // false and is skipped, while +1 is kept; for a one-sided edge that isn't Right it
                // is the other way round. Both keeps the two signs.
                if (edge.side != TrackSide::Both && (edge.side == TrackSide::Right) != (sign > 0)) continue;
                // Where a car sliding off lands: on the ground a few metres beyond the edge.
                Vec3 landing =
                    s.position + Cross(Vec3::Up(), s.forward).normalized() * (sign * (geo.HalfDrivableWidth(d) + 6));
                // The spot was worked out from the road's height; this puts it just above the
                // ground, where the volumes have to reach.
                landing.y = geo.groundHeight + 0.5f;
                bool caught = false;
                for (const TrackBox& v : geo.respawnVolumes) caught = caught || v.Contains(landing);
                EXPECT_TRUE(caught) << "nothing catches a fall at " << d << " m";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

// A small code-built circuit, driven clockwise, leaving its first point northward (+Z).
TrackDefinition SquareLoop() {
    TrackDefinition def;
    def.loop = true;
    // Pairs of x and z. The last point lies due south of the first, so when the loop closes the
    // road runs straight through the start. Width and banking are left at their defaults.
    def.points = {{0, 0}, {0, 50}, {50, 100}, {100, 50}, {100, -50}, {50, -100}, {0, -50}};
    def.gatesM = {50, 150, 250};
    def.finishM = 300;
    return def;
}

TEST(TrackGeometryPose, RightIsToTheRightOfTravelAndLoopsWrap) {
    const TrackGeometry geo = BuildTrackGeometry(SquareLoop());
    // Leaving the first point northward (+Z), the right of travel is +X.
    const Pose centre = geo.PoseAt(2, 0), right = geo.PoseAt(2, 3);
    EXPECT_GT(right.position.x - centre.position.x, 2.9f);
    EXPECT_GT(centre.rotation.forward().z, 0.9f);
    // Distances wrap in both directions: 7 m past a full lap is the same place as 7 m, and -5 is 5
    // m before the end of the lap.
    EXPECT_LT(Distance(geo.PoseAt(geo.lengthM + 7, 1).position, geo.PoseAt(7, 1).position), 1e-3f);
    EXPECT_LT(Distance(geo.PoseAt(-5, 0).position, geo.PoseAt(geo.lengthM - 5, 0).position), 1e-3f);
}

TEST(TrackGeometryPose, OpenRoadClampsAtItsEnds) {
    TrackDefinition def = SquareLoop();
    def.loop = false;
    const TrackGeometry geo = BuildTrackGeometry(def);
    // Without the loop there is no leg from the last point back to the first, so the road ends at
    // (0, -50). Distances before the start or past the end stay on those two end points.
    EXPECT_LT(Distance(geo.PoseAt(-20, 0).position, Vec3{0, 0, 0}), 1e-3f);
    EXPECT_LT(Distance(geo.PoseAt(geo.lengthM + 50, 0).position, Vec3{0, 0, -50}), 1e-3f);
}

TEST(TrackGeometryPose, BankingTiltsTheSurfaceDownToTheRight) {
    TrackDefinition def = SquareLoop();
    for (auto& p : def.points) p.bankDeg = 10;
    const TrackGeometry geo = BuildTrackGeometry(def);
    const TrackSample s = geo.FrameAt(30);
    // With 10 degrees of banking the right vector drops by sin 10, about 0.174 per metre, and asin
    // turns that back into degrees. The normal leans sideways by the same 0.174, which is why 0.1
    // is enough in the next check.
    EXPECT_NEAR(std::asin(-s.right.y) * kRadToDeg, 10.0f, 0.5f);
    EXPECT_GT(Dot(s.up, Cross(Vec3::Up(), s.forward)), 0.1f);  // the normal leans to the low side
}

// Horizontal distance from a point to the nearest centre-line sample.
float FromCentre(const TrackGeometry& geo, Vec3 p) {
    float best = 1e9f;
    // Measures to the samples and not to the line between them, so a point beside a gap between
    // two samples comes out slightly farther away than it is.
    for (const TrackSample& s : geo.samples)
        best = std::min(best, Vec3{p.x - s.position.x, 0, p.z - s.position.z}.length());
    return best;
}

TEST(TrackGeometryPose, KerbsLineBothEdgesAndPaintStaysOnTheAsphalt) {
    const TrackGeometry geo = BuildTrackGeometry(SquareLoop());
    // One width serves the whole circuit because no point of SquareLoop sets its own.
    const float half = SquareLoop().points[0].widthM * 0.5f;
    const auto& kerb = geo.kerbs->vertices;
    // Vertices come four to a quad. Comparing q + 3 with the size, instead of subtracting from it,
    // also keeps an empty mesh from wrapping the unsigned count.
    for (size_t q = 0; q + 3 < kerb.size(); q += 4) {
        ASSERT_GE(FromCentre(geo, kerb[q].position), half - 0.1f);
        ASSERT_LE(FromCentre(geo, kerb[q].position), half + geo.kerbWidthM + 0.1f);
        // Each quad spans one kerb's width across the road, never the road itself.
        ASSERT_NEAR(Distance(kerb[q].position, kerb[q + 3].position), geo.kerbWidthM, 0.1f);
    }
    for (const MeshVertex& v : geo.lines->vertices) ASSERT_LE(FromCentre(geo, v.position), half);
}

TEST(TrackGeometryPose, ObjectRowsStepAlongAndAcrossAndStayOnTheAsphalt) {
    TrackDefinition def = SquareLoop();
    // The cone row starts at 20 m, 2 m left of centre, and has 3 cones, each 10 m further on and 2
    // m further right. The third is therefore at 20 + 2 x 10 = 40 m and -2 + 2 x 2 = 2 m. The
    // block gives no count and is placed once, making four objects in all.
    def.objects = {{TrackObjectKind::Cone, 20, -2, 3, 10, 2}, {TrackObjectKind::Block, 40, 30}};
    const TrackGeometry geo = BuildTrackGeometry(def);
    ASSERT_EQ(geo.objects.size(), 4u);
    EXPECT_FLOAT_EQ(geo.objects[2].distanceM, 40);
    EXPECT_FLOAT_EQ(geo.objects[2].lateralM, 2);
    EXPECT_LT(geo.objects[3].lateralM, def.points[0].widthM * 0.5f);  // 30 m to the side is pulled back
}

// ---- bad files ------------------------------------------------------------------------

struct BadFile {
    // Becomes part of both the test name and the temporary file name, so it must be unique and use
    // only letters, digits and underscores.
    const char* label;
    const char* text;      // file contents; null = no file at all
    const char* expected;  // part of the error message
};

class TrackFileErrors : public ::testing::TestWithParam<BadFile> {};

// Deliberately left open after a comma: each case appends its own remaining fields and the closing
// brace.
constexpr const char* kValidHead =
    R"({"name":["Трасса","Track"],"loop":true,"ground":"grass","spawn":5,"finish":300,"countdownMinutes":3,"fixedReward":100,)"
    R"("points":[{"x":0,"z":0},{"x":0,"z":100},{"x":100,"z":100},{"x":100,"z":0}],)";

std::string Join(const char* a, const char* b) { return std::string(a) + b; }

TEST_P(TrackFileErrors, AreRefusedNamingTheFileAndTheField) {
    const BadFile& c = GetParam();
    const std::string path = ::testing::TempDir() + "/track_" + c.label + ".json";
    // Clears a file left by an earlier run; otherwise the case with no contents could find one and
    // not be missing at all.
    std::remove(path.c_str());
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before the loader opens it.
    if (c.text) std::ofstream(path) << c.text;
    TrackDefinition def;
    std::string error;
    EXPECT_FALSE(LoadTrackDefinition(path, def, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // A refused definition still builds to nothing rather than crashing.
    EXPECT_NO_FATAL_FAILURE(BuildTrackGeometry(def));
}

// The accepted file from which the edited cases below are made. It must stay defined above them,
// since these strings are initialised in the order they appear.
const std::string kGood = Join(kValidHead, R"("gates":[50,150,250]})");
const std::string kMissingGates = Join(kValidHead, R"("objects":[]})");
const std::string kTwoGates = Join(kValidHead, R"("gates":[50,150]})");
const std::string kUnknownKind = Join(kValidHead, R"("gates":[50,150,250],"objects":[{"kind":"tree","at":10}]})");
const std::string kBadSide = Join(kValidHead, R"("gates":[50,150,250],"openEdges":[{"from":1,"to":5,"side":"up"}]})");
// Three gates are supplied so that the number of points is what gets refused.
const std::string kTwoPoints =
    R"({"name":["А","B"],"loop":true,"ground":"grass","spawn":5,"finish":300,"countdownMinutes":3,"fixedReward":1,)"
    R"("points":[{"x":0,"z":0},{"x":0,"z":100}],"gates":[1,2,3]})";
const std::string kWideRoad = R"({"name":["А","B"],"loop":true,"ground":"grass","spawn":5,"finish":300,)"
                              R"("countdownMinutes":3,"fixedReward":1,"points":[{"x":0,"z":0,"width":90},)"
                              R"({"x":0,"z":100},{"x":100,"z":100}],"gates":[1,2,3]})";
// Changes the first match only, working on its own copy of the text. The searched text must be
// present: if it isn't, find returns npos and replace throws std::out_of_range, so an edit to
// kValidHead has to keep the pieces replaced below.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}
const std::string kBadTheme = Replaced(kGood, "\"grass\"", "\"lava\"");
// A point 118 km off: the ground under it would take minutes to mesh (found by fuzz/track_fuzz).
const std::string kFarPoint = Replaced(kGood, "{\"x\":100,\"z\":0}", "{\"x\":100,\"z\":118145}");

// Hostile sizes: every row was in range, but there was no limit on the rows. 5,000 rows of 100
// cones did not load in 120 s, 100,000 horizon layers took 22.6 s and 6.5 GB, and a line of
// identical points put the car at NaN.
std::string Repeated(const std::string& entry, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? "," : "") + entry;
    return out;
}
std::string WithPoints(const std::string& points) {
    return R"({"name":["А","B"],"loop":true,"ground":"grass","spawn":5,"finish":300,"countdownMinutes":3,)"
           R"("fixedReward":1,"points":[)" +
           points + R"(],"gates":[1,2,3]})";
}
std::string ManyPoints() {
    std::string points;
    for (int i = 0; i < 1001; ++i)
        points += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i % 40 * 10) + R"(,"z":)" +
                  std::to_string(i / 40 * 10 + (i % 40 ? 0 : 1)) + "}";
    return WithPoints(points);
}
const std::string kManyPoints = ManyPoints();
const std::string kSamePoints = WithPoints(Repeated(R"({"x":5,"z":5})", 4));
const std::string kManyObjectRows = Join(
    kValidHead, (R"("gates":[50,150,250],"objects":[)" + Repeated(R"({"kind":"cone","at":10})", 501) + "]}").c_str());
const std::string kManyCones = Join(
    kValidHead,
    (R"("gates":[50,150,250],"objects":[)" + Repeated(R"({"kind":"cone","at":10,"count":100})", 31) + "]}").c_str());
const std::string kManyCoinRows =
    Join(kValidHead,
         (R"("gates":[50,150,250],"coins":[)" + Repeated(R"({"from":0,"to":10,"spacing":5})", 201) + "]}").c_str());
const std::string kManyLayers =
    Join(kValidHead,
         (R"("gates":[50,150,250],"scenery":{"horizon":[)" + Repeated(R"({"kind":"hills"})", 65) + "]}}").c_str());

INSTANTIATE_TEST_SUITE_P(
    Track, TrackFileErrors,
    ::testing::Values(BadFile{"missing", nullptr, "cannot open"}, BadFile{"not_json", "{\"name\": [", "not valid JSON"},
                      BadFile{"no_gates", kMissingGates.c_str(), "gates: missing"},
                      BadFile{"two_gates", kTwoGates.c_str(), "at least 3 checkpoint gates"},
                      BadFile{"unknown_kind", kUnknownKind.c_str(), "objects[0].kind: unknown object kind \"tree\""},
                      BadFile{"bad_side", kBadSide.c_str(), "openEdges[0].side"},
                      BadFile{"two_points", kTwoPoints.c_str(), "points: needs at least 3"},
                      BadFile{"wide_road", kWideRoad.c_str(), "points[0].width"},
                      BadFile{"bad_theme", kBadTheme.c_str(), "ground"},
                      BadFile{"far_point", kFarPoint.c_str(), "points[3].z"},
                      BadFile{"many_points", kManyPoints.c_str(), "points: holds 1001 entries, more than the 1000"},
                      BadFile{"same_points", kSamePoints.c_str(), "points[1]: lies within 5 cm of the point before"},
                      BadFile{"many_object_rows", kManyObjectRows.c_str(), "objects: holds 501 entries"},
                      BadFile{"many_cones", kManyCones.c_str(), "objects: places 3100 objects and coins"},
                      BadFile{"many_coin_rows", kManyCoinRows.c_str(), "coins: holds 201 entries"},
                      BadFile{"many_layers", kManyLayers.c_str(), "scenery.horizon: holds 65 entries"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.label); });

TEST(TrackFile, AValidFileLoadsWithDefaultsFilledIn) {
    const std::string path = ::testing::TempDir() + "/track_good.json";
    std::ofstream(path) << kGood;
    TrackDefinition def;
    std::string error;
    ASSERT_TRUE(LoadTrackDefinition(path, def, error)) << error;
    EXPECT_EQ(def.points.size(), 4u);
    // None of the points in kGood gives a width, so 12 m can only be the default.
    EXPECT_FLOAT_EQ(def.points[1].widthM, 12);
    EXPECT_EQ(TrackDisplayName(def, 0), "Трасса");
    EXPECT_EQ(TrackDisplayName(def, 7), "Track");  // a language outside the table falls back to English
}

}  // namespace
}  // namespace cs
