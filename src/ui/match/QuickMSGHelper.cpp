#include "ui/match/QuickMSGHelper.h"

#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "match/MatchAuthority.h"

DEFINE_COMPONENT(QuickMSGHelper)

void QuickMSGHelper::OnCreate() {
    for (size_t id = 0; id < allQMSG.size(); ++id) {
        allQMSG[id] = {static_cast<uint8_t>(id), TextLocaliza::GetLocalizaText(Format("string_qmsg_{0}", id))};
    }
}

void QuickMSGHelper::Init(int ownNetId) {
    if (std::exchange(bInit, true)) return;
    myID = ownNetId;
    fNetWork = Scene::Find<MatchLink>();
    if (fNetWork) fNetWork->OnShortMsg.Add(this, &QuickMSGHelper::RevicedQuickMSG);
}

void QuickMSGHelper::SendQuickMSG(int senderId, uint8_t id) {
    if (!bInit || !SearchMSGSet(id)) return;
    RevicedQuickMSG({senderId, id});
    if (fNetWork) fNetWork->SendShortMsg(id, senderId);
}

void QuickMSGHelper::RevicedQuickMSG(const MsgInfo& message) {
    if (bInit && SearchMSGSet(message.B)) recipientMSGEvent(message);
}

const QuickMSGHelper::MSGSet* QuickMSGHelper::SearchMSGSet(uint8_t id) const {
    return HasIndex(allQMSG, id) ? &allQMSG[id] : nullptr;
}
