/*
 * Builds objects from XML under a dormant holder, in two passes. The first walks the elements
 * through Describe, which creates objects and components, records ids and queues an Assignment for
 * each field. The second, ReadFieldsAndExpand, runs that queue in order, so of two values for one
 * field the later holds; it then expands the components and retries what failed. All state gathers
 * in the builder's members, so each builder serves a single Build. The holder keeps the objects
 * until Unpack hands them over at the very end.
 */
#include "engine/scene/loader/ObjectBuilder.h"

#include "engine/core/Strings.h"
#include "engine/scene/loader/ContentCache.h"
#include "engine/scene/loader/ObjectAttributes.h"
#include "engine/scene/runtime/Runtime.h"

namespace Detail {
namespace {

// The element itself is at depth 0, so styles may nest 16 deep. A style that names itself reaches
// 17 and fails there instead of recursing without end.
constexpr int MaxStyleDepth = 16;

// Both a name that Find rejects and one it does not know are reported at the element that used it.
const ComponentType& TypeNamed(std::string_view name, const XmlNode& user) {
    try {
        if (const ComponentType* type = ComponentType::Find(name)) return *type;
    } catch (const FormatError& error) {
        user.Fail(error.what());
    }
    user.Fail(fmt::format("unknown component \"{}\"", name));
}

// The component that an element which makes an object puts on it, if any.
const ComponentType* CarriedType(const XmlNode& element) {
    if (!ObjectBuilder::MakesObject(element)) {
        element.Fail(fmt::format("expected <Object> or a component with a name, not <{}>", element.Name()));
    }
    return element.Name() == "Object" ? nullptr : &TypeNamed(element.Name(), element);
}

bool NamesStyles(std::string_view attribute) {
    return attribute == "style" || attribute.ends_with(".style");
}

bool IsOverride(const XmlNode& element) {
    return element.Name() == "Override";
}

}  // namespace

// `ids` points into `idTables` and so must be declared after it. The tables are in a deque because
// adding one must not move the others: `ids` and the queued assignments point at them.
ObjectBuilder::ObjectBuilder() : holder(&Runtime::Get().graph.CreateDormant()), ids(&idTables.emplace_back()) {}

// After a success the objects have already left the holder. After an exception they are still in
// it, and go with it.
ObjectBuilder::~ObjectBuilder() {
    DestroyNow(holder);
}

std::vector<Ref<SceneObject>> ObjectBuilder::BuildScene(const XmlNode& scene) {
    if (scene.Name() != "Scene" || !scene.Attributes().empty()) scene.Fail("expected a plain <Scene>");
    return ObjectBuilder{}.Build(scene.Children());
}

Ref<SceneObject> ObjectBuilder::BuildObject(const XmlNode& element) {
    return ObjectBuilder{}.Build({element}).at(0);
}

// A component element with a `name` makes an object that carries the component; without one it
// adds to the object around it. The `name` of an Override renames its target instead.
bool ObjectBuilder::MakesObject(const XmlNode& element) {
    return element.Name() == "Object" || (!IsOverride(element) && element.FindAttribute("name"));
}

std::vector<Ref<SceneObject>> ObjectBuilder::Build(const std::vector<XmlNode>& elements) {
    for (const XmlNode& element : elements) AddChild(*holder, element);
    // Layers are settled before any component expands, so OnExpand already sees the final ones.
    InheritLayers(*holder);
    ReadFieldsAndExpand();
    return Runtime::Get().graph.Unpack(*holder);
}

void ObjectBuilder::AddChild(SceneObject& parent, const XmlNode& element) {
    const ComponentType* carried = CarriedType(element);
    Describe(*SceneObject::Create({}, &parent), element, carried);
}

// Values are laid down from the weakest to the strongest: the prefab's, then styles, then the
// element's own attributes, then its child elements. The prefab comes before the carried component
// is looked up, so that a component the prefab already made is reused.
void ObjectBuilder::Describe(SceneObject& object, const XmlNode& element, const ComponentType* carriedType) {
    if (const auto prefab = element.FindAttribute("prefab")) DescribeFromPrefab(object, element, *prefab);
    Component* carried = carriedType ? &ComponentOf(object, *carriedType, element) : nullptr;

    // Component elements add theirs first, so that a short form which names a base class finds the subclass.
    const std::vector<XmlNode> children = element.Children();
    std::vector<std::pair<const XmlNode*, Component*>> componentElements;
    for (const XmlNode& child : children) {
        if (MakesObject(child) || IsOverride(child) || IsFieldElement(child, carried)) continue;
        componentElements.emplace_back(&child, &ComponentOf(object, TypeNamed(child.Name(), child), child));
    }

    // Every style comes before all that is written out, wherever it is named.
    std::vector<Setting> settings;
    CollectStyles(object, element, carried, settings);
    for (const auto& [child, component] : componentElements) CollectStyles(object, *child, component, settings);
    CollectAttributes(object, element, carried, settings);
    // The list must be complete by now, since ApplyObjectAttributes takes the last setting of each
    // name.
    ApplySettings(object, settings);
    for (const XmlNode& child : children) ApplyChildElement(object, child, carried);
}

// The prefab's elements are applied afresh rather than its template cloned, so that layers are inherited and
// components expand with the overrides in place.
void ObjectBuilder::DescribeFromPrefab(SceneObject& object, const XmlNode& user, std::string_view path) {
    // Only prefabs still being read are in this list, so using one twice side by side is fine.
    if (IndexOf(openPrefabs, path) >= 0) user.Fail(fmt::format("the prefab \"{}\" contains itself", path));
    const XmlNode root = ContentCache::Get().FindPrefabElement(path);
    if (!root) user.Fail(fmt::format("unknown prefab \"{}\"", path));

    openPrefabs.push_back(path);
    // The prefab's ids go into a new table, so they cannot clash with those of the file around it
    // or of another use of the same prefab. The table outlives this call because queued
    // assignments look their references up in it.
    IdTable* outerIds = std::exchange(ids, &idTables.emplace_back());
    Describe(object, root, CarriedType(root));
    ids = outerIds;
    openPrefabs.pop_back();
}

// Appends the attributes of the styles that the element names, each after those of the styles it names in turn.
void ObjectBuilder::CollectStyles(SceneObject& object, const XmlNode& element, Component* carried,
                                  std::vector<Setting>& settings, int depth) {
    if (depth > MaxStyleDepth) element.Fail("the style is built on itself");
    const auto collect = [&](Component& component, std::string_view styleNames) {
        // With "a b", what b sets beats what a sets, because it is appended later.
        for (const std::string_view styleName : SplitWords(styleNames)) {
            const XmlNode& style = ContentCache::Get().GetStyles().Find(component.Type(), styleName, element);
            // The styles this one names go in first, so that its own attributes override them.
            CollectStyles(object, style, &component, settings, depth + 1);
            for (const auto& [name, value] : style.Attributes()) {
                // The style's `name` is only its key; passed on, it would rename the object.
                if (name != "name" && !NamesStyles(name)) settings.push_back({style, name, value, &component});
            }
        }
    };
    if (const auto styleNames = element.FindAttribute("style")) {
        // This also holds for an Override, which carries no component.
        if (!carried) element.Fail("a style belongs to a component: write Type.style");
        collect(*carried, *styleNames);
    }
    for (const auto& [name, value] : element.Attributes()) {
        if (name.ends_with(".style")) collect(ComponentNamedBy(object, {element, name}), value);
    }
}

void ObjectBuilder::CollectAttributes(SceneObject& object, const XmlNode& element, Component* carried,
                                      std::vector<Setting>& settings) {
    for (const auto& [name, value] : element.Attributes()) {
        if (name == "id") {
            // The table belongs to one file, so the same id may appear again in a nested prefab.
            if (!ids->emplace(value, &object).second) element.Fail(fmt::format("the id \"{}\" is used twice", value));
        } else if (!NamesStyles(name) && name != "prefab" && !(name == "path" && IsOverride(element))) {
            settings.push_back({element, name, value, carried});
        }
    }
}

void ObjectBuilder::ApplySettings(SceneObject& object, std::span<const Setting> settings) {
    ApplyObjectAttributes(object, settings);
    for (const Setting& setting : settings) {
        // Marks the object for InheritLayers, which would otherwise overwrite the layer with the
        // parent's.
        if (setting.name == "layer") withOwnLayer.insert(&object);
        // Such a name never reaches the carried component. A field that shares it can be set in
        // the form Type.field or by a child element.
        if (IsObjectAttribute(setting.name)) continue;

        // The dotted form comes first, so it can address another component than the carried one,
        // and adds it if the object has none.
        if (const size_t dot = setting.name.find('.'); dot != std::string_view::npos) {
            SetField(ComponentNamedBy(object, setting), setting.name.substr(dot + 1), {setting.node, setting.value});
        } else if (setting.component) {
            SetField(*setting.component, setting.name, {setting.node, setting.value});
        } else {
            setting.node.Fail(fmt::format("an object has no attribute \"{}\"", setting.name));
        }
    }
}

Component& ObjectBuilder::ComponentNamedBy(SceneObject& object, const Setting& shortForm) {
    const std::string_view typeName = shortForm.name.substr(0, shortForm.name.find('.'));
    return ComponentOf(object, TypeNamed(typeName, shortForm.node), shortForm.node);
}

// The tests must agree with those in Describe, which has already made a component for each element
// that ends up in the last branch.
void ObjectBuilder::ApplyChildElement(SceneObject& object, const XmlNode& element, Component* carried) {
    if (IsFieldElement(element, carried)) {
        SetField(*carried, element.Name(), {element});
    } else if (MakesObject(element)) {
        AddChild(object, element);
    } else if (IsOverride(element)) {
        const auto path = element.Get<std::string>("path");
        // Children are applied in the order written, so the target must come from the prefab or
        // from an earlier sibling. What expansion builds does not exist yet.
        const Ref<SceneObject> target = object.Find(path);
        if (!target || !target->IsInside(&object)) element.Fail(fmt::format("no object at \"{}\"", path));
        Describe(*target, element, nullptr);
    } else {
        ApplyComponentElement(ComponentOf(object, TypeNamed(element.Name(), element), element), element);
    }
}

void ObjectBuilder::ApplyComponentElement(Component& component, const XmlNode& element) {
    for (const auto& [name, value] : element.Attributes()) {
        // Describe has already collected the styles.
        if (name != "style") SetField(component, name, {element, value});
    }
    for (const XmlNode& child : element.Children()) SetField(component, child.Name(), {child});
}

void ObjectBuilder::SetField(Component& component, std::string_view name, FieldSource source) {
    // This is a state of the component and not one of its listed fields, so it is read at once
    // instead of queued.
    if (name == "enabled") {
        bool enabled = true;
        FieldSlot{name, &enabled, &RecordFieldCodec<bool>}.Read(source);
        component.SetEnabled(enabled);
        return;
    }
    const FieldSlot* field = FindField(component, name);
    if (!field) source.node.Fail(fmt::format("{} has no field \"{}\"", component.Type().Name(), name));
    // The slot is copied, since FindField reuses its list for the next component. `ids` is stored
    // because a nested prefab may change it before the assignment runs.
    assignments.push_back({component.object, ids, *field, std::move(source)});
}

// The object's component of that very type, else one of a subclass, else a new one.
Component& ObjectBuilder::ComponentOf(SceneObject& object, const ComponentType& type, const XmlNode& user) {
    for (const Ref<Component> component : object.Components()) {
        if (&component->Type() == &type) return *component;
    }
    if (Component* subclass = object.FindComponent(type)) return *subclass;
    try {
        // Keeps the element with the component, so that a failed expansion or a missing part is
        // reported where the component was first asked for.
        return *components.emplace_back(object.AddComponent(type), user).first;
    } catch (const std::exception& error) {
        user.Fail(error.what());
    }
}

const FieldSlot* ObjectBuilder::FindField(Component& component, std::string_view name) {
    // The fields of the last component are kept, so a run of lookups on one component lists them
    // once. A returned slot is good only until another component is looked up.
    if (std::exchange(listedComponent, &component) != &component) {
        listedFields.clear();
        component.Type().ListFields(component, listedFields);
    }
    const auto found = std::ranges::find(listedFields, name, &FieldSlot::name);
    return found == listedFields.end() ? nullptr : &*found;
}

// A field may share its name with a component; with a `name` such an element is a child object.
bool ObjectBuilder::IsFieldElement(const XmlNode& element, Component* carried) {
    return carried && FindField(*carried, element.Name()) &&
           !(MakesObject(element) && ComponentType::Find(element.Name()));
}

// Works from the top down, so a layer passes through objects that have none of their own: with 5
// on the top object and 2 on its grandchild, the child gets 5 and all below the grandchild get 2.
void ObjectBuilder::InheritLayers(const SceneObject& parent) {
    for (const Ref<SceneObject> child : parent.Children()) {
        if (!withOwnLayer.contains(child.Get())) child->layer = parent.layer;
        InheritLayers(*child);
    }
}

void ObjectBuilder::Assignment::Run() {
    // The links live only for this read, so each run must set the pointer anew.
    const Links links{origin, *ids};
    source.links = &links;
    field.Read(source);
}

// A reference that fails may point at something that expansion is yet to build, so it gets a second try.
void ObjectBuilder::ReadFieldsAndExpand() {
    std::vector<Assignment*> postponed;
    // Two assignments are for the same field when their addresses match. If a style's value is
    // postponed and the element's own succeeds, the latter is queued too, or the retry would let
    // the style win.
    const auto isPostponed = [&](const Assignment& assignment) {
        return std::ranges::any_of(postponed,
                                   [&](auto* other) { return other->field.address == assignment.field.address; });
    };
    for (Assignment& assignment : assignments) {
        try {
            assignment.Run();
            if (!isPostponed(assignment)) continue;  // Else it must still have the last word.
        } catch (const ContentError&) {
        }
        postponed.push_back(&assignment);
    }

    for (const auto& [component, element] : components) {
        try {
            // An earlier expansion may have destroyed this component.
            if (component) ComponentRunner::Expand(*component);
        } catch (const std::exception& error) {
            // A field of its own that could not be read is the likelier cause.
            for (Assignment* assignment : postponed) {
                // If the field still cannot be read this throws its own error, which then replaces
                // the one from the expansion.
                if (component && assignment->origin == component->object) assignment->Run();
            }
            element.Fail(error.what());
        }
    }
    // Nothing catches a failure now, so it ends the build.
    for (Assignment* assignment : postponed) assignment->Run();
    RequireParts();
}

// A part left out would fail only when its branch runs; here it fails where the component is written.
void ObjectBuilder::RequireParts() {
    for (const auto& [component, element] : components) {
        if (!component) continue;
        std::vector<FieldSlot> fields;
        component->Type().ListFields(*component, fields);
        for (const FieldSlot& field : fields) {
            // A codec without this check has no required value.
            if (field.codec->isMissing && field.codec->isMissing(field.address)) {
                element.Fail(fmt::format("{} needs its part \"{}\"", component->Type().Name(), field.name));
            }
        }
    }
}

}  // namespace Detail
