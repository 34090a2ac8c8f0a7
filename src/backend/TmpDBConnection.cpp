#include "backend/TmpDBConnection.h"

#include "backend/DBClient.h"
#include "engine/core/Strings.h"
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
    serverAddress = address;
    invitationSent = false;
    settled = false;
    relinks = 0;
    try {
        invFriInfo = invitation.Serialize();
    } catch (const std::runtime_error& error) {
        // What an earlier invitation left open is no way for this one.
        if (client) client->Disconnect("unwritable invitation");
        client.reset();
        return NotSent(error.what());
    }
    Open();
}

void TmpDBConnection::NotSent(std::string_view why) {
    if (settled) return;
    settled = true;
    Log::Warning("The invitation is not sent: {}", why);
    OnNotSent();
}

void TmpDBConnection::Open() {
    const Ref<SceneObject> backend = Scene::FindWithTag(DBClient::Tag);
    if (!backend || !backend->Get<DBClient>()) {
        client.reset();
        return NotSent("no backend");
    }
    try {
        const int port = backend->Get<DBClient>()->ServerPort;
        client = std::make_unique<DrelkClient>();
        ++opened;
        // The connection before is gone with its handlers: what it reported is no news of this one.
        linkEnded = false;
        packs.DropPartialFrame();
        packs.TakeAll();
        client->SetReceiveBufferSize(DBClient::ChunkSize);
        client->ClientConnected = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
            Log::Info("{}", EnumName(args.Flag));
            if (args.Flag == DrelkClientLib::ResultFlag::Failed) linkEnded = true;
        };
        client->ClientDisconnected = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
            if (args.Flag == DrelkClientLib::ResultFlag::Failed) linkEnded = true;
        };
        client->ClientProcessReceive = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
            packs.Append(args.ReceBuffer.Buffer);
        };
        Log::Info("{}:{}", serverAddress, port);
        client->Connect(serverAddress, port);
        // An address that is not a literal one, or a port that no server has, is not connected to at all.
        if (!client->IsConnecting() && !client->IsConnected() && !linkEnded) {
            client.reset();
            return NotSent(Format("{0}:{1} cannot be connected to", serverAddress, port));
        }
    } catch (const std::runtime_error& error) {
        client.reset();
        NotSent(error.what());
    }
}

void TmpDBConnection::OnStep() {
    // Taken before the bytes, which the connection's thread hands over before it tells of the end: an answer that came
    // just before the end counts, and only a connection that ended without one fails.
    const bool ended = linkEnded.exchange(false);
    const int connection = opened;
    for (const MessagePack& pack : packs.TakeAll()) HandleReceivedData(pack);
    CheckStream();
    if (client && ended && connection == opened && !settled) {
        client.reset();
        NotSent(invitationSent ? "the connection ended before the answer" : "the connection could not be made");
    }
}

// What follows a length that no frame has cannot be read: the connection ends at once rather than idling, and one
// whose invitation has not gone out yet is made again.
void TmpDBConnection::CheckStream() {
    if (!client) return;
    const std::optional<std::string> broken = packs.Broken(Clock::iclock64());
    if (!broken) return;
    Log::Warning("The stream of the invitation's server is broken: {}", *broken);
    client->Disconnect("broken stream");
    linkEnded = false;
    packs.DropPartialFrame();
    if (invitationSent || relinks >= MostRelinks) {
        client.reset();
        return NotSent("the server's stream is broken");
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
        settled = true;
        OnInvited(pack.Data.front());
    }
}
