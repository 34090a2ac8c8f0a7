/*
 * Ties the match client to the scenes around a match. NetObjSwitch keeps the client's object
 * across scene loads, so that NetObjDestory can find it by tag in the map scene, fill it, and
 * destroy it when that scene ends.
 */
#include "net/match/NetObjDestory.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_DayTimeCtrl.h"
#include "net/match/FNetworkCtrl.h"

DEFINE_COMPONENT(NetObjDestory)
DEFINE_COMPONENT(NetObjSwitch)

// On creation, so that the client holds the character before the driver's first frame sets the match up.
void NetObjDestory::OnCreate() {
    networkObj = Scene::FindWithTag(FNetworkCtrl::Tag);
    if (!networkObj) return;
    // `networkObj` stays set even if it carries no client, so OnDestroy removes the object in that
    // case too.
    const Ref<FNetworkCtrl> client = networkObj->Get<FNetworkCtrl>();
    if (!client) return;
    client->GotoBattle();
    client->SetMyCharacter(MyCharacter);
    client->SetOtherPlayerPrefab(OtherPlayerPrefab, OtherAIPrefab);
    client->ItemPrefabs = ItemPrefabs;
    if (MainCamera) {
        if (const Ref<G_DayTimeCtrl> dayTime = MainCamera->Get<G_DayTimeCtrl>()) dayTime->SetDayLight(0);
    }
}

void NetObjDestory::OnDestroy() {
    if (networkObj) Destroy(networkObj);
}

void NetObjSwitch::OnFirstFrame() {
    if (NetworkCtrl) NetworkCtrl->object->KeepAcrossScenes();
}
