/*
 * Two scripted peers share one handler: what arrives at the inbox is decoded, recorded and, if it
 * can be delivered, sent on to `home` as the same bytes.
 */
#include "support/InvitationPeer.h"

#include "backend/DBMsgType.h"

InvitationPeer::InvitationPeer(const char* address, int port, int32_t player)
    : inbox(port, address), home(0), player(player) {
    home.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
    inbox.When(DBMsgType::InviteFriToCustomRoomReq).AnswerWith(DBMsgType::CustomerRoomOwnerRes, [this](const Bytes& r) {
        return Take(r);
    });
}

Bytes InvitationPeer::Take(const Bytes& request) {
    const CustomRoomInvitedInfo invitation = CustomRoomInvitedInfo::Deserialize(request);
    handedIn.push_back(invitation);
    // Recording comes first, so handedIn also holds the invitations answered with NotHere.
    if (invitation.FID != player || !home.IsConnected()) return Bytes{NotHere};
    home.Send(DBMsgType::InviteFriToCustomRoomRes, request);
    return Bytes{Delivered};
}
