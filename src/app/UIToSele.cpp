#include "app/UIToSele.h"

#include "data/GManager.h"
#include "engine/scene/Scene.h"
#include "playerdata/LastData.h"
#include "playerdata/system/PD_Net.h"

DEFINE_COMPONENT(UIToSele)

using PlayerData::LastData;
using PlayerData::PD_Net;

// The booking reads the match's set-up. A link lost on the way, as when the backend dropped it while the match
// ended, is found again and the booking tried anew, so that the lobby opens on the match booked; a reward that still
// cannot be booked is kept for the next visit.
void UIToSele::Begin() {
    BookReward(0);
}

void UIToSele::BookReward(int relinks) {
    LastData::Instance()->Net_UpGameReward({this, [this, relinks](bool isBooked) {
                                                if (isBooked || relinks >= MaxRelinks) return FetchSettlement();
                                                const auto relinked = [this, relinks](bool isLinked) {
                                                    isLinked ? BookReward(relinks + 1) : FetchSettlement();
                                                };
                                                PD_Net::Instance()->Net_Relink({this, relinked});
                                            }});
}

// The server settles a match that it ran.
void UIToSele::FetchSettlement() {
    LastData::Instance()->Net_GetSettlement({this, [this] { EnterLobby(); }});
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
