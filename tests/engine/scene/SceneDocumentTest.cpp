/*
 * Loads objects, templates and scene documents from JSON with bad or borderline values and checks
 * what is kept and what is logged. The build helper makes one object tree under a fixed file name
 * and returns it with the number of log lines and the first of them. The tests then check the
 * place and reason given in that line, and that the object still exists with its defaults. Probe
 * supplies a field for each kind of value, so a case needs to name only the field it spoils.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"

namespace {

enum class Mode { Off, On };

// A described struct used as a field, so that paths reach one level deeper, as in
// Probe.limits.count.
struct Limits {
    int count = 7;
    template <class F>
    static void describe(F& f) {
        f.field("count", &Limits::count);
    }
};

// One field of each kind the reader handles; every value starts at a known default.
class Probe final : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    template <class F>
    static void describe(F& f) {
        f.field("small", &Probe::small);
        f.field("level", &Probe::level);
        f.field("big", &Probe::big);
        f.field("ratio", &Probe::ratio);
        f.field("flag", &Probe::flag);
        f.field("label", &Probe::label);
        f.field("mode", &Probe::mode);
        f.field("offset", &Probe::offset);
        f.field("tint", &Probe::tint);
        f.field("target", &Probe::target);
        f.field("list", &Probe::list);
        f.field("limits", &Probe::limits);
    }
    // The narrow integer types give the range checks different bounds: -128 to 127 here, and 0 to
    // 65535 for big.
    std::int8_t small = 3;
    int level = 5;
    std::uint16_t big = 9;
    float ratio = 0.5f;
    bool flag = true;
    std::string label = "start";
    Mode mode = Mode::On;
    engine::Vector3 offset{1.0f, 2.0f, 3.0f};
    engine::Color tint{0.1f, 0.2f, 0.3f, 1.0f};
    engine::Handle<engine::Object> target;
    std::vector<int> list{1};
    Limits limits;
};

// firstLine has meaning only when lines is above zero; otherwise it stays default-constructed.
struct BuildResult {
    std::unique_ptr<engine::Object> root;
    engine::LogCapture::Line firstLine;
    int lines = 0;
};

BuildResult build(const std::string& objectJson) {
    engine::ComponentRegistry::add<Probe>();
    // The level is lowered so that Info lines are counted too. A stray message below Warning would
    // then break the tests' exact counts.
    engine::log::setMinimumLevel(engine::LogLevel::Info);
    engine::LogCapture capture;
    BuildResult r;
    // The last argument is the source name that log lines begin with; no such file is opened here,
    // since the JSON is passed in already parsed.
    r.root = engine::buildObject(engine::Json::parse(objectJson), nullptr, "Scenes/Level.json");
    // The minimum level is global, so it is set to Warning again before the next test runs.
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
    r.lines = static_cast<int>(capture.lines.size());
    if (!capture.lines.empty()) r.firstLine = capture.lines.front();
    return r;
}

const Probe& probeOf(const engine::Object& o) {
    const Probe* p = o.getComponent<Probe>();
    EXPECT_NE(p, nullptr);
    return *p;
}

// A field whose value is of the wrong type, out of its range or not finite is skipped with one
// line naming the file and where in it; the field keeps its value and the rest loads.
TEST(SceneDocumentTest, AMalformedFieldIsSkippedWithOneLineNamingFileAndPath) {
    struct Case {
        std::string fields;  // the Probe's "fields" object, whose other fields stay at their defaults
        std::string path;    // expected in the line
        std::string why;
    };
    // The numbers sit outside what each type holds: 300 and -129 for an 8-bit integer, 3000000000
    // above the 32-bit maximum of 2147483647, and 1e39 above the largest float, about 3.4e38.
    // Elements and members extend the path, so a bad second entry in offset is reported as
    // Probe.offset[1].
    const std::vector<Case> cases = {
        {R"({"small": 300})", "Gun components[0] Probe.small", "out of range"},
        {R"({"small": -129})", "Probe.small", "out of range"},
        {R"({"level": 1e300})", "Probe.level", "out of range"},
        {R"({"level": 3000000000})", "Probe.level", "out of range"},
        {R"({"level": "12"})", "Probe.level", "not a number"},
        {R"({"big": -1})", "Probe.big", "out of range"},
        {R"({"big": 70000.5})", "Probe.big", "out of range"},
        {R"({"ratio": 1e39})", "Probe.ratio", "out of range"},
        {R"({"ratio": null})", "Probe.ratio", "null"},
        {R"({"flag": "yes"})", "Probe.flag", "not true, false or a number"},
        {R"({"label": 12})", "Probe.label", "not text"},
        {R"({"mode": 99999999999})", "Probe.mode", "out of range"},
        {R"({"mode": 0.5})", "Probe.mode", "not a whole number"},
        {R"({"offset": [0, "x", 0]})", "Probe.offset[1]", "not a number"},
        {R"({"offset": {"y": 1e100}})", "Probe.offset.y", "out of range"},
        {R"({"offset": 4})", "Probe.offset", "not an array or object"},
        {R"({"tint": "#12"})", "Probe.tint", "not a colour"},
        {R"({"target": "gun"})", "Probe.target", "not a reference"},
        {R"({"list": [1, 1e20]})", "Probe.list[1]", "out of range"},
        {R"({"list": 4})", "Probe.list", "not an array"},
        {R"({"limits": {"count": 2.5e10}})", "Probe.limits.count", "out of range"},
        {R"({"limits": []})", "Probe.limits", "not an object"},
    };
    // An untouched Probe supplies the expected values, so changing a default above needs no change
    // here.
    const Probe defaults;
    for (const auto& c : cases) {
        // The probe sits on a child object, so the line has to spell out a nested path, Root/Gun,
        // and not only the name of the root.
        const auto r = build(R"({"name": "Root", "children": [{"name": "Gun", "components": [{"type": "Probe", "fields": )" +
                             c.fields + "}]}]}");
        ASSERT_TRUE(r.root) << c.fields;
        // Exactly one line is required: none would mean the bad value was taken silently, and more
        // would mean one mistake was reported repeatedly.
        ASSERT_EQ(r.lines, 1) << c.fields;
        const std::string& line = r.firstLine.text;
        EXPECT_EQ(r.firstLine.level, engine::LogLevel::Warning);
        EXPECT_TRUE(line.starts_with("Scenes/Level.json: Root/Gun components[0] Probe.")) << line;
        EXPECT_NE(line.find(c.path), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        const Probe& p = probeOf(*r.root->children().at(0));
        EXPECT_EQ(p.small, defaults.small) << c.fields;
        EXPECT_EQ(p.level, defaults.level) << c.fields;
        EXPECT_EQ(p.big, defaults.big) << c.fields;
        EXPECT_EQ(p.ratio, defaults.ratio) << c.fields;
        EXPECT_EQ(p.label, defaults.label) << c.fields;
        EXPECT_EQ(p.mode, defaults.mode) << c.fields;
        EXPECT_EQ(p.limits.count, defaults.limits.count) << c.fields;
    }
}

// The values sit on or near the limits: -128 and 65535 are the ends of their types' ranges. Some
// need converting, such as 0 to false and 7.9 to 7. Nearly all differ from Probe's defaults, so a
// field that was skipped would be noticed.
TEST(SceneDocumentTest, ValuesInRangeStillLoadAsBefore) {
    const auto r = build(R"({"name": "A", "id": "a", "components": [{"type": "Probe", "fields": {
        "small": -128, "level": 7.9, "big": 65535, "ratio": 2, "flag": 0, "label": "x", "mode": 0,
        "offset": {"x": 4}, "tint": "#FF000080", "target": {"ref": "a"}, "list": [3, 4], "limits": {"count": 1}}}]})");
    ASSERT_TRUE(r.root);
    EXPECT_EQ(r.lines, 0) << r.firstLine.text;
    const Probe& p = probeOf(*r.root);
    EXPECT_EQ(p.small, -128);
    EXPECT_EQ(p.level, 7) << "a fraction is truncated, as it always was";
    EXPECT_EQ(p.big, 65535);
    EXPECT_FLOAT_EQ(p.ratio, 2.0f);
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.mode, Mode::Off);
    EXPECT_FLOAT_EQ(p.offset.x, 4.0f);
    // The JSON gives only x, so y keeps its default of 2 instead of being reset to zero.
    EXPECT_FLOAT_EQ(p.offset.y, 2.0f);
    // The reference names the id of the object that holds the probe, so it has to resolve to the
    // root itself.
    EXPECT_EQ(p.target.get(), r.root.get());
    EXPECT_EQ(p.list, (std::vector<int>{3, 4}));
    EXPECT_EQ(p.limits.count, 1);
}

// What used to throw (a name or type that isn't text) or cast out of range (layer, position) is
// skipped the same way, and a template made of such entries still loads.
TEST(SceneDocumentTest, MalformedObjectEntriesAreSkippedNotThrown) {
    struct Case {
        std::string object;
        std::string path;
        std::string why;
    };
    // Layer has two kinds of failure: 1e300 is out of range as a number, while 40 and -1 are whole
    // numbers that are not layers. A child whose own name is unusable adds an empty part to the
    // path, which gives "R/.name".
    const std::vector<Case> cases = {
        {R"({"name": 5})", "name", "not text"},
        {R"({"name": "R", "children": [{"name": ["x"]}]})", "R/.name", "not text"},
        {R"({"name": "R", "components": [{"type": 7}]})", "R components[0].type", "not text"},
        {R"({"name": "R", "components": [{"type": null}]})", "R components[0].type", "not text"},
        {R"({"name": "R", "components": [{"enabled": true}]})", "R components[0].type", "missing"},
        {R"({"name": "R", "components": ["Probe"]})", "R components[0]", "not an object"},
        {R"({"name": "R", "components": {"type": "Probe"}})", "R.components", "not an array"},
        {R"({"name": "R", "children": 3})", "R.children", "not an array"},
        {R"({"name": "R", "children": [1]})", "R.children[0]", "not an object"},
        {R"({"name": "R", "layer": 40})", "R.layer", "not a layer"},
        {R"({"name": "R", "layer": 1e300})", "R.layer", "out of range"},
        {R"({"name": "R", "layer": -1})", "R.layer", "not a layer"},
        {R"({"name": "R", "active": 1})", "R.active", "not true or false"},
        {R"({"name": "R", "tag": false})", "R.tag", "not text"},
        {R"({"name": "R", "id": 3})", "R.id", "not text"},
        {R"({"name": "R", "position": [1e39, 0, 0]})", "R.position[0]", "out of range"},
        {R"({"name": "R", "scale": "big"})", "R.scale", "not an array or object"},
        {R"({"name": "R", "components": [{"type": "Probe", "enabled": "no"}]})", "R components[0] Probe.enabled",
         "not true or false"},
        {R"({"name": "R", "components": [{"type": "Probe", "fields": [1]}]})", "R components[0] Probe.fields",
         "not an object"},
    };
    for (const auto& c : cases) {
        const auto r = build(c.object);
        ASSERT_TRUE(r.root) << c.object;
        ASSERT_EQ(r.lines, 1) << c.object;
        const std::string& line = r.firstLine.text;
        EXPECT_TRUE(line.starts_with("Scenes/Level.json: ")) << line;
        EXPECT_NE(line.find(c.path), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        EXPECT_NE(line.find("skipped"), std::string::npos) << line;
        // These hold for every case, because the only entries that give a layer, position or scale
        // are malformed. The objects therefore keep layer 0, position 0 and scale 1.
        EXPECT_EQ(r.root->layer(), 0);
        EXPECT_FLOAT_EQ(r.root->transform().localPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(r.root->transform().localScale().x, 1.0f);
    }
    engine::LogCapture capture;
    // Both the root's name and its component's type are numbers here, yet a template still comes
    // back: bad entries cost only themselves.
    EXPECT_TRUE(engine::Template::fromJson(engine::Json::parse(R"({"root": {"name": 1, "components": [{"type": 2}]}})"),
                                           nullptr, "Prefabs/Bad"));
    auto doc = engine::SceneDocument::fromText(R"({"name": 42, "objects": []})", "Scenes/Level.json");
    ASSERT_TRUE(doc);
    // The name 42 is not text, so the document takes its name from the path, with the folder and
    // extension removed: "Scenes/Level.json" gives "Level".
    EXPECT_EQ(doc->name, "Level");
}

}  // namespace
