#include "backend/TmpDBConnection.h"

#include "backend/DBClient.h"
#include "engine/scene/Scene.h"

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
        Log::Info("{}:{}", address, port);
        client->Connect(address, port);
    } catch (const std::runtime_error& error) {
        Log::Warning("The invitation is not sent: {}", error.what());
    }
}

void TmpDBConnection::OnStep() {
    for (const MessagePack& pack : packs.TakeAll()) HandleReceivedData(pack);
}

void TmpDBConnection::OnDestroy() {
    if (client) client->Disconnect();
}

void TmpDBConnection::HandleReceivedData(const MessagePack& pack) {
    const DBMsgType type{pack.InnerType};
    if (type == DBMsgType::ServerAsk) {
        const auto request = static_cast<int32_t>(DBMsgType::InviteFriToCustomRoomReq);
        client->SendAsync(MessagePack::Serialize2(request, invFriInfo));
    } else if (type == DBMsgType::CustomerRoomOwnerRes) {
        Log::Info("CustomerRoomOwnerRes");
        if (pack.Data.empty()) return Log::Warning("The answer to an invitation has no code");
        if (OnInvited) Log::Info("CustomerRoomOwnerRes:{}", pack.Data.front());
        OnInvited(pack.Data.front());
    }
}
