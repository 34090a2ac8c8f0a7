#include "app/UIToSele.h"

#include "data/GManager.h"
#include "engine/scene/Scene.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/social/PD_Mail.h"

DEFINE_COMPONENT(UIToSele)

using PlayerData::LastData;

// The booking reads the match's set-up. A reward that cannot be booked is kept for the next visit.
void UIToSele::Begin() {
    LastData::Instance()->Net_UpGameReward({this, [this](bool) { FetchSettlement(); }});
}

// The server settles a match that it ran.
void UIToSele::FetchSettlement() {
    LastData::NetGRInfo& room = LastData::Instance()->net_grInfo;
    if (!std::exchange(room.have, false)) return EnterLobby();
    const auto moveOn = [this](const auto& /*record*/, const std::string& /*answer*/) { EnterLobby(); };
    PlayerData::Manager::Instance()->Mail()->Net_GetGameRecordInfo(room.ip, room.roomId, room.t, {this, moveOn});
}

void UIToSele::EnterLobby() {
    GameData::GManager::Instance().ResetLevelData();
    Enter("selection");
}

void UIToSele::OnLoadFailed() {
    LastData::Instance()->ResetGameInfo();
    LastData::Instance()->isFrist = true;  // Or the title would lead straight back here.
    Scene::Load("frist");
}
