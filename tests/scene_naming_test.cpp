// The naming rule of docs/scripting.md, checked on every scene the game builds (the garage,
// every track, the test ground): an object that fills a field a component names carries the
// field's name, so a script or a test can address it by that name.
#include <gtest/gtest.h>

#include <cctype>

#include <map>
#include <sstream>

#include "core/fields.h"
#include "game_fixture.h"
#include "track/track_scene.h"

namespace cs {
namespace {

using Game = testing::GameFixture;

struct Filled {
    const Component* owner;
    std::string field;
    int index;
    const GameObject* object;
    FieldKind kind;
};

// Every scene field of every component of the scene, components in creation order.
std::vector<Filled> FieldsOf(const Scene& scene) {
    struct Collect final : FieldVisitor {
        const Component* owner = nullptr;
        std::vector<Filled> out;
        void Field(std::string_view name, int index, const GameObject* object, FieldKind kind) override {
            if (object) out.push_back({owner, std::string(name), index, object, kind});
        }
    } collect;
    for (const Component* c : scene.FindObjectsOfType<Component>(true)) {
        collect.owner = c;
        c->VisitFields(collect);
    }
    return collect.out;
}

std::string Where(const Filled& f) {
    return std::string(f.owner->typeName()) + "." + f.field + (f.index >= 0 ? "[" + std::to_string(f.index) + "]" : "");
}

// The faults of one scene, one a line; also how many fields were checked.
std::string NamingFaults(const Scene& scene, int& checked) {
    std::ostringstream faults;
    const std::vector<Filled> fields = FieldsOf(scene);
    checked = 0;
    // A single field names its object, unless the object is the component's own (a field
    // pointing back at its holder) or an earlier field already named it: the component
    // created first wins, then the field listed first.
    std::map<const GameObject*, const Filled*> namedBy;
    for (const Filled& f : fields) {
        if (f.index >= 0 || f.kind == FieldKind::Component || f.object == &f.owner->gameObject()) continue;
        ++checked;
        const Filled*& first = namedBy[f.object];
        if (!first) first = &f;
        if (f.object->name != first->field)
            faults << Where(f) << " is filled by '" << f.object->path() << "', which should be named '" << first->field
                   << "'" << (first != &f ? " (after " + Where(*first) + ")" : "") << "\n";
    }
    // A list's entries are named <stem>_<index>: the field's name for a list of widgets,
    // one stem of their own for a list of scene things (Car_0, gate_3).
    std::map<std::pair<const Component*, std::string>, std::string> stems;
    for (const Filled& f : fields) {
        if (f.index < 0 || f.kind == FieldKind::Component) continue;
        ++checked;
        const std::string suffix = "_" + std::to_string(f.index);
        const std::string& name = f.object->name;
        const bool indexed =
            name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        const std::string stem = indexed ? name.substr(0, name.size() - suffix.size()) : name;
        std::string& listStem = stems[{f.owner, f.field}];
        if (listStem.empty()) listStem = f.kind == FieldKind::Widget ? f.field : stem;
        if (!indexed || stem != listStem)
            faults << Where(f) << " is filled by '" << f.object->path() << "', which should be named '" << listStem
                   << suffix << "'\n";
    }
    return faults.str();
}

TEST(SceneNaming, EveryObjectThatFillsAFieldCarriesTheFieldsName) {
    Game g;
    g.profile.WriteInt("TrackMode", 1);
    std::vector<std::string> scenes = {"0"};
    for (int track = 1; track <= kTrackCount; ++track) scenes.push_back(std::to_string(track));
    for (const char* named :
         {"TestGround", "QuickRace", "Level_City_OneSide", "Level_Desert_TimeMode", "Level_Forest_FreeMode"})
        scenes.push_back(named);
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        const bool byIndex = std::isdigit(static_cast<unsigned char>(name[0])) != 0;
        ASSERT_TRUE(byIndex ? g.engine.scenes().LoadScene(std::stoi(name)) : g.engine.scenes().LoadScene(name));
        g.Frames(2);  // a track spawns its car, whose scoring then points at the HUD
        int checked = 0;
        EXPECT_EQ(NamingFaults(*g.engine.scenes().active(), checked), "");
        EXPECT_GT(checked, 5) << "the scene's components listed their fields";
    }
}

// The rule's own cases on a small scene, so the check is known to catch what it should.
TEST(SceneNaming, TheCheckFindsAMisnamedFieldAListOutOfOrderAndLetsTheFirstFillerWin) {
    struct Holder : Component {
        CS_COMPONENT(Holder)
    public:
        Ref<GameObject> panel;
        Ref<Text> label;
        std::vector<Ref<Text>> rows;
        Ref<GameObject> self;
        CS_FIELDS(panel, label, rows, self)
    };
    testing::TestEngine t;
    Scene& scene = t.Load([](Scene&) {});
    Holder& first = scene.CreateObject("Holder").Add<Holder>();
    Holder& second = scene.CreateObject("Second").Add<Holder>();
    first.panel = scene.CreateObject("panel");
    first.label = scene.CreateObject("label_of_panel").Add<Text>();
    first.rows = {scene.CreateObject("rows_0").Add<Text>(), scene.CreateObject("rows_2").Add<Text>()};
    first.self = first.gameObject();
    second.label = scene.CreateObject("label").Add<Text>();
    second.panel = first.panel;  // the first filler's name stands
    int checked = 0;
    EXPECT_EQ(NamingFaults(scene, checked),
              "Holder.label is filled by 'label_of_panel', which should be named 'label'\n"
              "Holder.rows[1] is filled by 'rows_2', which should be named 'rows_1'\n");
    EXPECT_EQ(checked, 6);
}

}  // namespace
}  // namespace cs
