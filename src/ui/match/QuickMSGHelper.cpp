/*
 * Fills the phrase table with translated texts at creation, and joins the match link in Init. Own
 * and received phrases both pass through RevicedQuickMSG, so listeners of recipientMSGEvent get
 * them in one way.
 */
#include "ui/match/QuickMSGHelper.h"

#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "match/MatchAuthority.h"

DEFINE_COMPONENT(QuickMSGHelper)

namespace {
// By the phrase's id, which goes over the wire.
constexpr std::array PhraseTexts{Txt::string_qmsg_0, Txt::string_qmsg_1, Txt::string_qmsg_2, Txt::string_qmsg_3,
                                 Txt::string_qmsg_4};
}  // namespace

void QuickMSGHelper::OnCreate() {
    static_assert(PhraseTexts.size() == std::tuple_size_v<decltype(allQMSG)>);
    for (size_t id = 0; id < allQMSG.size(); ++id) allQMSG[id] = {static_cast<uint8_t>(id), Tr(PhraseTexts[id])};
}

void QuickMSGHelper::Init(int ownNetId) {
    // The flag is set and tested in one step, so a second call cannot subscribe to OnShortMsg
    // twice or change myID.
    if (std::exchange(bInit, true)) return;
    myID = ownNetId;
    fNetWork = Scene::Find<MatchLink>();
    if (fNetWork) fNetWork->OnShortMsg.Add(this, &QuickMSGHelper::RevicedQuickMSG);
}

void QuickMSGHelper::SendQuickMSG(int senderId, uint8_t id) {
    if (!bInit || !SearchMSGSet(id)) return;
    // Listeners hear it before it is sent, and also when there is no link.
    RevicedQuickMSG({senderId, id});
    if (fNetWork) fNetWork->SendShortMsg(id, senderId);
}

void QuickMSGHelper::RevicedQuickMSG(const MsgInfo& message) {
    if (bInit && SearchMSGSet(message.B)) recipientMSGEvent(message);
}

const QuickMSGHelper::MSGSet* QuickMSGHelper::SearchMSGSet(uint8_t id) const {
    return HasIndex(allQMSG, id) ? &allQMSG[id] : nullptr;
}
