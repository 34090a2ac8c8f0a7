#include "backend/DBClient.h"

#include <condition_variable>

#include "backend/PendingRequests.h"
#include "net/transport/NetworkClock.h"

using DrelkClientLib::DrelkClient;
using DrelkClientLib::DrelkSocketEventArgs;
using DrelkClientLib::ResultFlag;
using VyqMessagePack::MessagePack;
using enum DBMsgType;

namespace {

constexpr int64_t KeepAliveIntervalMs = 5000;
// Longer than the step's, so that the thread speaks only while the main thread is stalled.
constexpr int64_t StalledKeepAliveIntervalMs = 6000;
constexpr std::chrono::seconds KeepAliveThreadNap{1};
constexpr int64_t SilenceLimitMs = 15'000;
constexpr int64_t FriendRequestIntervalMs = 1000;

constexpr uint8_t GreetingAnswer[] = {1};
constexpr uint8_t StepKeepAlive[] = {1};
constexpr uint8_t ThreadKeepAlive[] = {2};

// True, and restarts the interval, when it has passed since the stamp.
bool TakeTurn(auto& stamp, int64_t intervalMs) {
    const int64_t now = Clock::iclock64();
    if (now - stamp < intervalMs) return false;
    stamp = now;
    return true;
}

}  // namespace

DEFINE_COMPONENT(DBClient)

DBClient::DBClient()
    : requests(std::make_unique<PendingRequests>([this](DBMsgType type, ByteView data) {
          SendData(type, data);
          const std::scoped_lock lock{sendMutex};
          return framesQueued;
      })) {
    ConnectionInit();
}

DBClient::~DBClient() = default;

void DBClient::OnCreate() {
    if (SwitchDomain && !DBDomain.empty()) {
        if (const auto address = DrelkClientLib::ResolveHost(DBDomain)) {
            ServerIp = *address;
        } else {
            Log::Warning("Cannot resolve {}", DBDomain);
        }
    }
    if (ServerPort < 1) ServerPort = DefaultServerPort;
    if (GamePort < 1) GamePort = DefaultGamePort;
}

void DBClient::OnFirstFrame() {
    object->KeepAcrossScenes();
    // No keep-alive is sent here, at launch: the link is not enciphered until its key exchange is done, so one sent now
    // would go out in plain text past the cipher. The keep-alives begin with the steps of a connected link.
    if (!client->IsConnected() && !client->IsConnecting()) Connect();
    keepAliveThread = std::jthread{[this](std::stop_token stop) { KeepAliveWhileStalled(stop); }};
}

void DBClient::OnStep() {
    if (const auto result = connectResult.exchange(std::nullopt)) {
        Log::Guarded("The callback of a backend connect", [&] { ConnectCBK(*result); });
    }
    // The alive check notices a lost link at once, and a silent one after a while.
    if (client->IsConnected() || client->IsLost()) {
        KeepAlive();
        CheckAlive();
        Send();
        CheckFriRequest();
    }
    HandleMsgInMainThread();
    requests->Complete();
}

void DBClient::OnDestroy() {
    Log::Info("disconnected.");
    keepAliveThread = {};
    client->Disconnect("normal disconnect");
}

void DBClient::Connect(Callback<ResultFlag> callback) {
    ConnectCBK = std::move(callback);
    if (client->IsConnected()) return ConnectCBK(ResultFlag::Succeed);

    ConnectionInit();  // An earlier attempt may complete at any moment.
    tryReconnect = true;
    try {
        client->Connect(ServerIp, ServerPort);
    } catch (const std::system_error& error) {
        Log::Warning("Cannot connect to the backend: {}", error.what());
        connectResult = ResultFlag::Failed;
    }
}

bool DBClient::IsAwaiting() const {
    return client->IsConnecting() || (client->IsConnected() && myInfo.NetID == -1) || requests->IsWaiting();
}

bool DBClient::IsLastFailureDamage() const {
    return requests->LastFailure() == PendingRequests::Failure::damagedAnswer;
}

void DBClient::DisconnectFromServer() {
    DropLink("DisconnectFromServer");
}

void DBClient::Reconnect() {
    DropLink("Disconnect before reconnect");
    Connect();
}

void DBClient::DropLink(std::string_view reason) {
    client->Disconnect(reason);
    ConnectionInit();
    // The whole answers that the link brought are still delivered this step; no other can come any more. The callers of
    // what it carried hear the time-out then, so that a request that goes again on the next link is not held behind one
    // that waits for the old link's answer. What it never carried goes out on the next link, and its callers wait on.
    const std::scoped_lock lock{sendMutex};
    requests->LoseWaiting(framesQueued - sendList.FramesLeft());
}

void DBClient::ConnectionInit() {
    auto fresh = std::make_unique<DrelkClient>();
    fresh->SetReceiveBufferSize(ChunkSize);
    fresh->ClientConnected = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
        LastKeepAliveServerResTick = Clock::iclock64();
        tryReconnect = false;
        connectResult = args.Flag;
    };
    fresh->ClientDisconnected = [](DrelkClient&, const DrelkSocketEventArgs& args) {
        Log::Info("{}", EnumName(args.Flag));
    };
    fresh->ClientProcessReceive = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
        if (packs.Append(args.ReceBuffer.Buffer) == 0) return;
        lastKeepALiveTick = LastKeepAliveServerResTick = Clock::iclock64();
    };
    {
        const std::scoped_lock lock{sendMutex};
        client = std::move(fresh);
        sendList.TakeRestOfCutFrame();
    }

    // The old connection's whole answers are still good. Its greeting and its half frame are not.
    myInfo = {};
    connectResult = std::nullopt;
    packs.DropPartialFrame();
    CollectFrames();
    std::erase_if(unread, [](const MessagePack& pack) { return DBMsgType{pack.InnerType} == ServerAsk; });
}

void DBClient::SendData(DBMsgType type, ByteView payload) {
    const std::scoped_lock lock{sendMutex};
    if (!client->IsConnected()) return;
    sendList.Push(static_cast<int32_t>(type), payload);
    ++framesQueued;
}

void DBClient::Send() {
    if (myInfo.NetID < 0) return;
    const std::scoped_lock lock{sendMutex};
    if (Bytes chunk = sendList.TakeChunk(ChunkSize); !chunk.empty()) client->SendAsync(std::move(chunk));
}

void DBClient::KeepAlive() {
    if (TakeTurn(lastKeepALiveTick, KeepAliveIntervalMs)) SendData(KeepAliveReq, StepKeepAlive);
}

void DBClient::KeepAliveWhileStalled(std::stop_token stop) {
    std::condition_variable_any nap;
    std::unique_lock lock{sendMutex};
    while (!nap.wait_for(lock, stop, KeepAliveThreadNap, [&] { return stop.stop_requested(); })) {
        if (!client->IsConnected() || !client->HandshakePass()) continue;
        if (!TakeTurn(lastKeepALiveTick, StalledKeepAliveIntervalMs)) continue;
        const Bytes keepAlive = MessagePack::Serialize2(static_cast<int32_t>(KeepAliveReq), ThreadKeepAlive);
        client->SendAsync(ByteWriter{}.Append(sendList.TakeRestOfCutFrame()).Append(keepAlive).Data());
    }
}

void DBClient::CheckAlive() {
    if (tryReconnect) return;
    const int64_t now = Clock::iclock64();
    const int64_t silence = now - LastKeepAliveServerResTick;
    // A link that the transport reports lost can carry nothing more, and a stream that cannot be cut any further
    // carries nothing readable, so neither one's silence is waited out.
    std::string reason;
    if (const auto broken = packs.Broken(now)) reason = "the backend's stream is broken: " + *broken;
    if (!reason.empty()) {
        ++damages;
        Log::Warning("{}", reason);
    } else if (client->IsLost()) {
        reason = "Check Alive: lost";
    } else if (silence >= SilenceLimitMs) {
        reason = Format("Check Alive Failed:{0}", silence);
    } else {
        return;
    }
    tryReconnect = true;
    DropLink(reason);
    OnDisConnect();
}

void DBClient::CheckFriRequest() {
    if (TakeTurn(lastCheckFriReqTime, FriendRequestIntervalMs) && !newFriendRequestList.empty()) {
        OnNewFriendRequest(newFriendRequestList);
    }
}

void DBClient::ClearNewFriendRequestList() {
    newFriendRequestList.clear();
}

void DBClient::CollectFrames() {
    std::ranges::move(packs.TakeAll(), std::back_inserter(unread));
}

void DBClient::HandleMsgInMainThread() {
    CollectFrames();
    while (!unread.empty()) {
        const MessagePack pack = std::move(unread.front());
        unread.pop_front();
        try {
            HandleFrame(DBMsgType{pack.InnerType}, pack.Data);
        } catch (const FormatError& error) {
            ++damages;
            Log::Warning("Dropped a backend frame of type {}: {}", pack.InnerType, error.what());
        }
    }
}

void DBClient::HandleFrame(DBMsgType type, ByteView payload) {
    switch (type) {
        case ServerAsk:
            myInfo.NetID = ByteReader{payload}.Int32();
            SendData(ClientAnswer, GreetingAnswer);
            break;
        case KeepAliveRes:
            LastKeepAliveServerResTick = Clock::iclock64();
            tryReconnect = false;
            break;
        case InviteFriToCustomRoomRes: {
            const auto invitation = CustomRoomInvitedInfo::Deserialize(payload);
            Log::Guarded("The receiver of an invitation", [&] { ReceivedInvitedInfo(invitation); });
            break;
        }
        case NewFriendRequestPushRes: newFriendRequestList.push_back(ByteReader{payload}.RestText()); break;
        default: requests->Receive(type, payload);
    }
}
