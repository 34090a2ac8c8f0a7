#pragma once

#include <deque>
#include <unordered_set>
#include <vector>

#include "engine/scene/loader/Links.h"
#include "engine/scene/loader/Setting.h"

namespace Detail {

// Turns the elements of one scene or prefab into dormant objects. It first makes every object and component and only
// then reads the fields, so that a reference can point anywhere. Failures are ContentErrors and leave nothing behind.
class ObjectBuilder {
public:
    static std::vector<Ref<SceneObject>> BuildScene(const XmlNode& scene);
    static Ref<SceneObject> BuildObject(const XmlNode& element);

    // Whether the element makes an object, rather than adding to the one around it.
    static bool MakesObject(const XmlNode& element);

private:
    struct Assignment {
        Ref<SceneObject> origin;
        const IdTable* ids;
        FieldSlot field;
        FieldSource source;

        void Run();
    };

    ObjectBuilder();
    ~ObjectBuilder();
    std::vector<Ref<SceneObject>> Build(const std::vector<XmlNode>& elements);

    void AddChild(SceneObject& parent, const XmlNode& element);
    void Describe(SceneObject& object, const XmlNode& element, const ComponentType* carried);
    void DescribeFromPrefab(SceneObject& object, const XmlNode& user, std::string_view path);
    void CollectStyles(SceneObject& object, const XmlNode& element, Component* carried, std::vector<Setting>& settings,
                       int depth = 0);
    void CollectAttributes(SceneObject& object, const XmlNode& element, Component* carried,
                           std::vector<Setting>& settings);
    void ApplySettings(SceneObject& object, std::span<const Setting> settings);
    void ApplyChildElement(SceneObject& object, const XmlNode& element, Component* carried);
    void ApplyComponentElement(Component& component, const XmlNode& element);
    void SetField(Component& component, std::string_view name, FieldSource source);

    Component& ComponentOf(SceneObject& object, const ComponentType& type, const XmlNode& user);
    Component& ComponentNamedBy(SceneObject& object, const Setting& shortForm);
    const FieldSlot* FindField(Component& component, std::string_view name);
    bool IsFieldElement(const XmlNode& element, Component* carried);

    void InheritLayers(const SceneObject& parent);
    void ReadFieldsAndExpand();
    void RequireParts();

    Ref<SceneObject> holder;  // The parent of the file's top objects until they are complete.
    std::deque<IdTable> idTables;
    IdTable* ids;  // That of the file being read.
    std::vector<std::string_view> openPrefabs;
    std::unordered_set<const SceneObject*> withOwnLayer;
    std::vector<std::pair<Ref<Component>, XmlNode>> components;
    std::deque<Assignment> assignments;

    const Component* listedComponent = nullptr;
    std::vector<FieldSlot> listedFields;
};

}  // namespace Detail
