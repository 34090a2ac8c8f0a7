#include "backend/TmpDBConnection.h"

#include "backend/DBClient.h"
#include "engine/scene/Scene.h"
#include "net/transport/NetworkClock.h"

using DrelkClientLib::DrelkClient;
using DrelkClientLib::DrelkSocketEventArgs;
using VyqMessagePack::MessagePack;

DEFINE_COMPONENT(TmpDBConnection)

void TmpDBConnection::Connct(const CustomRoomInvitedInfo& invitation, const std::string& address) {
    if (address.empty() || address == "-1") return OnInvited(NoAddress);
    const Ref<SceneObject> backend = Scene::FindWithTag(DBClient::Tag);
    if (!backend || !backend->Get<DBClient>()) return OnInvited(NoAddress);  // No backend port to knock on.
    try {
        invFriInfo = invitation.Serialize();
    } catch (const std::runtime_error& error) {
        return Log::Warning("The invitation is not sent: {}", error.what());
    }
    serverAddress = address;
    invitationSent = false;
    relinks = 0;
    Open();
}

void TmpDBConnection::Open() {
    const Ref<SceneObject> backend = Scene::FindWithTag(DBClient::Tag);
    if (!backend || !backend->Get<DBClient>()) return;
    try {
        const int port = backend->Get<DBClient>()->ServerPort;
        client = std::make_unique<DrelkClient>();
        packs.DropPartialFrame();
        packs.TakeAll();
        client->SetReceiveBufferSize(DBClient::ChunkSize);
        client->ClientConnected = [](DrelkClient&, const DrelkSocketEventArgs& args) {
            Log::Info("{}", EnumName(args.Flag));
        };
        client->ClientProcessReceive = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
            packs.Append(args.ReceBuffer.Buffer);
        };
        Log::Info("{}:{}", serverAddress, port);
        client->Connect(serverAddress, port);
    } catch (const std::runtime_error& error) {
        Log::Warning("The invitation is not sent: {}", error.what());
    }
}

void TmpDBConnection::OnStep() {
    for (const MessagePack& pack : packs.TakeAll()) HandleReceivedData(pack);
    CheckStream();
}

// What follows a length that no frame has cannot be read: the connection ends at once rather than idling, and one
// whose invitation has not gone out yet is made again.
void TmpDBConnection::CheckStream() {
    if (!client) return;
    const std::optional<std::string> broken = packs.Broken(Clock::iclock64());
    if (!broken) return;
    Log::Warning("The stream of the invitation's server is broken: {}", *broken);
    client->Disconnect("broken stream");
    packs.DropPartialFrame();
    if (invitationSent || relinks >= MostRelinks) {
        client.reset();
        return;
    }
    ++relinks;
    Open();
}

void TmpDBConnection::OnDestroy() {
    if (client) client->Disconnect();
}

void TmpDBConnection::HandleReceivedData(const MessagePack& pack) {
    const DBMsgType type{pack.InnerType};
    if (type == DBMsgType::ServerAsk) {
        const auto request = static_cast<int32_t>(DBMsgType::InviteFriToCustomRoomReq);
        client->SendAsync(MessagePack::Serialize2(request, invFriInfo));
        invitationSent = true;
    } else if (type == DBMsgType::CustomerRoomOwnerRes) {
        Log::Info("CustomerRoomOwnerRes");
        if (pack.Data.empty()) return Log::Warning("The answer to an invitation has no code");
        if (OnInvited) Log::Info("CustomerRoomOwnerRes:{}", pack.Data.front());
        OnInvited(pack.Data.front());
    }
}
