/*
 * Turns XML into records, objects and prefabs and checks the values, references and callbacks that
 * come of it. The sample types list their fields and handlers through macros, and content reaches
 * them by those names. Tests write assets or spawn inline text, then read the fields; the probes'
 * journal shows which callbacks ran and in what order. Line breaks in the texts matter where a
 * complaint must name its line.
 */
#include "engine/scene/Content.h"
#include "engine/scene/Probes.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Is only declared, so the field of Coop that refers to it shows that a reference needs no
// complete type.
class NeverDefined;

namespace Sample {

enum class Mood { calm, cross };
ENUM_NAMES(Mood, calm, cross)

struct Perch {
    int height = 1;
    Ref<Probe> sitter;
    std::vector<Perch> above;
    FIELDS(Perch, height, sitter, above)
};

// Has no default constructor and a pure virtual method, so content cannot create one. Its fields
// can still be set under its name on an object with a derived component, as Building.doors does
// for a Coop.
class Building : public Component {
public:
    explicit Building(int doors) : doors(doors) {}
    int doors;
    Mood mood = Mood::calm;
    virtual void Open() = 0;
    COMPONENT(Building, Component, doors, mood)

protected:
    void Btn_Mood(Mood value) { mood = value; }
};
DEFINE_COMPONENT(Building, Btn_Mood)

class Coop : public Building {
public:
    Coop() : Building(1) {}
    void Open() override {}
    void Btn_Sign(const std::string& text) { sign = text; }
    int Secret() const { return secret; }

    std::string sign;
    std::vector<Perch> perches;
    std::vector<Ref<SceneObject>> nests;
    Ref<NeverDefined> incomplete;
    Prefab egg;
    BindableEvent<> onOpen;
    // Although secret is private, being listed here opens it to content.
    COMPONENT(Coop, Building, sign, perches, nests, incomplete, egg, onOpen, secret)

private:
    int secret = 0;
};
DEFINE_COMPONENT(Coop, Btn_Sign)

class Fence : public Component {
public:
    int posts = 0;
    COMPONENT(Fence, Component, posts)

private:
    // Runs after overrides have been applied, so it sees the final number of posts. Zero makes no
    // children, and an exception from here is reported as a content fault with file and line.
    void OnExpand() override {
        if (posts < 0) throw std::invalid_argument{"too few posts"};
        for (int i = 0; i < posts; ++i) SceneObject::Create(fmt::format("post{}", i), object)->Add<Probe>();
    }
};
DEFINE_COMPONENT(Fence)

struct Table {
    uint8_t small = 0;
    std::optional<float> weight;
    std::vector<Mood> moods;
    std::vector<bool> flags;
    std::vector<std::string> names;
    std::array<Vec2, 2> corners;
    std::vector<std::vector<int>> grid;
    Color tint;
    Perch perch;
    FIELDS(Table, small, weight, moods, flags, names, corners, grid, tint, perch)
};

}  // namespace Sample

namespace {

using namespace Sample;
using LoaderTest = SceneTest;

TEST_F(LoaderTest, ARecordIsReadFromAttributesAndElements) {
    // Spaces and commas both part a flat list, so moods has three items. In the grid commas part
    // the rows: "1 2, 3" gives {1, 2} and {3}. The names are elements, which keeps the comma
    // inside the first one.
    WriteAsset("Table.xml", R"(<Table weight="1.5" moods="cross calm, cross" flags="true false" corners="0 1, 2 3"
                                      grid="1 2, 3" tint="#ff0000">
                                 <names><n>Ann, the first</n><n>Bea</n></names>
                                 <perch><above><p height="2"/><p/></above></perch></Table>)");
    const auto table = LoadRecord<Table>("Table");
    EXPECT_EQ(table.weight, 1.5f);
    EXPECT_THAT(table.moods, ElementsAre(Mood::cross, Mood::calm, Mood::cross));
    EXPECT_THAT(table.flags, ElementsAre(true, false));
    EXPECT_THAT(table.names, ElementsAre("Ann, the first", "Bea"));
    EXPECT_EQ(table.corners[1], Vec2(2, 3));
    EXPECT_THAT(table.grid, ElementsAre(ElementsAre(1, 2), ElementsAre(3)));
    EXPECT_EQ(table.tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(table.perch.above.at(0).height, 2);
    EXPECT_EQ(table.perch.above.at(1).height, 1);

    for (const std::string line : {"<small>256</small>", "<corners>1 2</corners>", "<perch hight='1'/>", "<what/>",
                                   "<perch sitter='x'/>", "<moods>calm,,calm</moods>", "<perch>3</perch>"}) {
        WriteAsset("Table.xml", "<Table>\n" + line + "\n</Table>");
        EXPECT_THAT([] { LoadRecord<Table>("Table"); }, ThrowsMessage<ContentError>(HasSubstr("Table.xml:2: ")))
            << line;
    }
}

TEST_F(LoaderTest, InheritedAndPrivateFieldsAndHandlersAreKnownToContent) {
    // A semicolon parts calls only outside parentheses, so the sign receives "Eggs; 2.50" whole.
    // The delimiter x is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string.
    const auto root = Spawn(R"x(<Object Building.doors="2"><Coop secret="5"
        onOpen="Btn_Mood(cross); Btn_Sign(Eggs; 2.50); #hen.Btn_Number(3)"/>
        <Probe name="hen" id="hen" onSignal="Btn_Number; Btn_Plain; Btn_Mood(calm)"/></Object>)x");
    const auto coop = root->Require<Coop>();
    EXPECT_EQ(coop->doors, 2);
    EXPECT_EQ(coop->Secret(), 5);
    Take();

    coop->onOpen();
    EXPECT_EQ(coop->mood, Mood::cross);
    EXPECT_EQ(coop->sign, "Eggs; 2.50");
    // Btn_Number is written without an argument and takes the event's 8. The hen has no Btn_Mood,
    // so that call goes to the coop on its parent.
    root->Child<Probe>("hen")->onSignal(8);
    EXPECT_EQ(coop->mood, Mood::calm);
    EXPECT_EQ(Take(), "hen:number 3 hen:number 8 hen:plain");
}

TEST_F(LoaderTest, PrefabsNestWithTheirOwnIdsAndTakeOverrides) {
    WriteAsset("Nest.xml", R"(<Probe name="nest" pos="1 2" partner="#egg"><Probe name="egg" id="egg" number="1"/>
                                <Object name="straw" layer="3"/></Probe>)");
    // Ids belong to the file that writes them, so each nest finds its own egg although the outer
    // object has that id too. The override's path leads into the prefab, while #egg in its value
    // means the outer object.
    const auto root = Spawn(R"(<Object layer="5"><Object prefab="Nest"/>
        <Object name="other" id="egg" prefab="Nest" Probe.number="9">
          <Override path="egg" active="false" Probe.number="2" Probe.target="#egg"><Object name="chick"/></Override>
        </Object></Object>)");
    EXPECT_EQ(root->Child<Probe>("nest")->partner->number, 1);
    const auto other = root->Child<Probe>("other");
    EXPECT_EQ(other->number, 9);
    EXPECT_EQ(other->object->LocalPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(other->partner->number, 2);
    EXPECT_EQ(other->partner->target, other->object);
    EXPECT_FALSE(other->Child("egg")->ActiveSelf());
    EXPECT_EQ(other->Child("egg/chick")->layer, 5);
    EXPECT_EQ(other->Child("straw")->layer, 3);
}

TEST_F(LoaderTest, StylesApplyBasesFirstAndYieldToTheElement) {
    // Shop starts from Barn and turns its 2 doors into 3, while mood and size come through
    // unchanged. Probe.number also brings a Probe onto the object.
    WriteAsset("Styles/Test.xml", R"(<Styles><Building name="Barn" doors="2" mood="cross" size="10 20"/>
        <Coop name="Shop" style="Barn" doors="3" sign="Eggs" Probe.number="4"/></Styles>)");
    // In b the doors are written before the style, yet the 7 wins: an element's own values take
    // precedence wherever they stand.
    const auto root = Spawn(R"(<Coop name="a" style="Shop" sign="Closed">
                                 <Object name="b" Coop.doors="7" Coop.style="Shop Barn" size="1 1"/>
                                 <Object name="c" size="1 1"><Coop style="Barn"/></Object></Coop>)");
    const auto a = root->Require<Coop>();
    EXPECT_EQ(std::tuple(a->doors, a->mood, a->sign), std::tuple(3, Mood::cross, "Closed"));
    EXPECT_EQ(root->Size(), Vec2(10, 20));
    EXPECT_EQ(root->Require<Probe>()->number, 4);
    EXPECT_EQ(root->Child<Coop>("b")->doors, 7);
    EXPECT_EQ(root->Child("b")->Size(), Vec2(1, 1));
    EXPECT_EQ(root->Child<Coop>("c")->doors, 2);
    EXPECT_EQ(root->Child("c")->Size(), Vec2(1, 1));
}

TEST_F(LoaderTest, ACloneRemapsWhatPointsInsideAndKeepsWhatPointsOutside) {
    // The nests are relative paths to the hen inside, the parent outside and the coop itself. In
    // the clone the first and last must lead to the copies, the middle one to the same root.
    const auto root = Spawn(R"x(<Probe name="root">
        <Coop name="coop" nests="hen, .., ." onOpen="Btn_Plain; #hen.Btn_Number(1)">
          <perches><p><above><p sitter="hen"/></above></p></perches><Probe name="hen" id="hen" enabled="false"/>
        </Coop></Probe>)x");
    const auto source = root->Child<Coop>("coop");
    source->onOpen.Add(Unowned, [] { ADD_FAILURE() << "a listener added by code was cloned"; });

    // Planted after the source was created, so it meets the clone's hen, which must be in place
    // before its create runs.
    Probe::On("hen:create", [](Probe& probe) { EXPECT_EQ(probe.object->Position(), Vec3(1, 2, 3)); });
    const auto clone = Instantiate(source->object, {1, 2, 3}, {}, root)->Require<Coop>();
    const auto hen = clone->Child<Probe>("hen");
    // The new name marks the copy in the journal, so twin:number 1 proves that the call did not go
    // to the source's hen.
    hen->object->name = "twin";
    EXPECT_THAT(clone->nests, ElementsAre(hen->object, root, clone->object));
    EXPECT_EQ(clone->perches.at(0).above.at(0).sitter, hen);
    EXPECT_FALSE(hen->Enabled());
    Take();
    clone->onOpen();
    EXPECT_EQ(Take(), "root:plain twin:number 1");
}

TEST_F(LoaderTest, ATemplateIsInNoSceneAndGetsNoCallbacks) {
    WriteAsset("Egg.xml", R"(<Probe name="egg" number="4"/>)");
    // The template can be read, but no search finds it and no callback runs until a copy is made.
    const Prefab egg = Spawn(R"(<Object Coop.egg="Egg"/>)")->Require<Coop>()->egg;
    EXPECT_EQ(egg.Template()->Require<Probe>()->number, 4);
    Step();
    EXPECT_FALSE(Scene::Find<Probe>());
    EXPECT_EQ(Take(), "");
    const auto laid = Instantiate(egg)->Require<Probe>();
    EXPECT_THAT(Scene::FindAll<Probe>(), ElementsAre(laid));
    EXPECT_EQ(Take(), "egg:create egg:enable");
}

TEST_F(LoaderTest, AComponentExpandsOnceWithItsOverridesBeforeAnyCreatedCallback) {
    WriteAsset("Fence.xml", R"(<Fence name="fence" posts="1"/>)");
    // There is a post1 only with two posts, so the gate's reference can be met only if the fence
    // expands after its override and before references are resolved.
    WriteAsset("Scenes/yard.xml", R"(<Scene><Probe name="gate" partner="#fence/post1"/>
                                       <Object id="fence" prefab="Fence" Fence.posts="2"/></Scene>)");
    Probe::On("gate:create", [](Probe& probe) { EXPECT_EQ(probe.partner->object->Path(), "fence/post1"); });
    LoadScene("yard");
    EXPECT_EQ(Take("create"), "gate:create post0:create post1:create");
    // The clone copies two posts and does not expand again, which would make four. One made from
    // the prefab has the single post of its file.
    EXPECT_EQ(Instantiate(Scene::Find("fence"))->ChildCount(), 2);
    EXPECT_EQ(Instantiate(Prefab{"Fence"})->ChildCount(), 1);
}

TEST_F(LoaderTest, EveryFaultNamesFileAndLineAndLeavesNothingBehind) {
    WriteAsset("Loop.xml", "<Object>\n<Object prefab='Loop'/></Object>");
    WriteAsset("Styles/Test.xml", "<Styles>\n<Coop name='A' style='A'/><Coop name='B' Coop.style='B'/></Styles>");
    struct Case {
        std::string line, complaint, file = "spawned";
    };
    const Case cases[] = {
        {"<Prob/>", "unknown component \"Prob\""},
        {"<Building name='x'/>", "only a base"},
        {"<Probe numbr='1'/>", "no field \"numbr\""},
        {"<Probe number='one'/>", "number: \"one\""},
        {"<Coop mood='glad'/>", "unknown value \"glad\""},
        {"<Object colour='red'/>", "no attribute \"colour\""},
        {"<Object pos='1'/>", "pos: "},
        {"<Object anchor='middle'/>", "anchor: "},
        {"<Object id='top'/>", "used twice"},
        {"<Probe target='#none'/>", "no object at"},
        {"<Probe target='..'/>", "no object at"},
        {"<Probe partner='child'/>", "has no Probe"},
        {"<Probe onSignal='Btn_None'/>", "unknown handler"},
        {"<Probe onSignal='Btn_Plain(1)'/>", "takes no argument"},
        {"<Probe onSignal='Btn_Number(x)'/>", "not a whole number"},
        {"<Coop onOpen='Btn_Sign'/>", "needs an argument"},
        {"<Coop egg='None'/>", "unknown prefab"},
        {"<Object prefab='None'/>", "unknown prefab"},
        {"<Override path='none'/>", "no object at"},
        {"<Probe style='A'/>", "no style \"A\""},
        {"<Fence posts='-1'/>", "too few posts"},
        {"<Object prefab='Loop'/>", "contains itself", "Loop"},
        {"<Coop style='A'/>", "built on itself", "Styles/Test"},
        {"<Coop style='B'/>", "built on itself", "Styles/Test"},
    };
    for (const Case& fault : cases) {
        EXPECT_THAT([&] { Spawn("<Object id='top'><Object name='child'/>\n" + fault.line + "</Object>"); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr(fault.file + ".xml:2: "), HasSubstr(fault.complaint))));
    }
    EXPECT_TRUE(Scene::Roots().empty());
    EXPECT_EQ(Take(), "");
}

TEST_F(LoaderTest, TheContentCheckReadsEveryFileAndRunsNone) {
    WriteAsset("Check/Good.xml", "<Probe name='a'/>");
    // The unknown field of this record brings no complaint, unlike the missing partner in the
    // prefab and the component directly under the scene.
    WriteAsset("Check/Table.xml", "<Table rows='1'/>");
    WriteAsset("Check/Prefab.xml", "<Probe name='a' partner='b'/>");
    WriteAsset("Check/Scene.xml", "<Scene>\n<Probe/></Scene>");
    const std::vector<std::string> faults = Content::CheckAll("Check");
    EXPECT_THAT(faults, ElementsAre(HasSubstr("Prefab.xml:1: "), HasSubstr("Scene.xml:2: ")));
    EXPECT_EQ(Take(), "");
}

}  // namespace
