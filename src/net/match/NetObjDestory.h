#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class CharacterCtrl;
class FNetworkCtrl;
class SerializationCallbackScript;

// Sits in a map scene. When the scene starts it hands the match client the scene's own character and the templates of
// the others; when the scene ends it removes the match client. Offline there is no client, and it does nothing.
class NetObjDestory : public Component {
public:
    Ref<SceneObject> MainCamera;
    Ref<CharacterCtrl> MyCharacter;
    Prefab OtherPlayerPrefab;
    Prefab OtherAIPrefab;
    Ref<SerializationCallbackScript> ItemPrefabs;
    COMPONENT(NetObjDestory, Component, MainCamera, MyCharacter, OtherPlayerPrefab, OtherAIPrefab, ItemPrefabs)

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<SceneObject> networkObj;
};

// Keeps the match client of its scene alive across the loads up to the map.
class NetObjSwitch : public Component {
public:
    Ref<FNetworkCtrl> NetworkCtrl;
    COMPONENT(NetObjSwitch, Component, NetworkCtrl)

protected:
    void OnFirstFrame() override;
};
