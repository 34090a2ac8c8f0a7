/*
 * Exchanges numbered datagrams with the match server and with room members, resending those that
 * need an acknowledgement until one comes or the limit is reached. Callers only queue messages; a
 * sender thread transmits and reviews them, a second thread regularly queues an end point check,
 * and a third receives. What arrives is turned into events that the owner collects with
 * TakeEvents. InitSocket must precede Start, and Stop ends the threads before it clears what they
 * share. The queues, the members' end points and the events each have their own mutex.
 */
#include "net/match/udp/CustomRoomMsgClient.h"

#include <charconv>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"

namespace {

AppStatic<CustomRoomMsgClient> instance;

Bytes Int32Data(int32_t value) {
    ByteWriter writer;
    writer.Int32(value);
    return writer.Data();
}

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a value beyond 32
// bits gives nothing.
std::optional<int32_t> ParseId(std::string_view text) {
    int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return id;
}

}  // namespace

CustomRoomMsgClient& CustomRoomMsgClient::Instance() {
    return *instance;
}

// Destroying a std::thread that is still joinable terminates the program, so the threads are
// joined here.
CustomRoomMsgClient::~CustomRoomMsgClient() {
    Stop();
}

bool CustomRoomMsgClient::InitSocket(int32_t newPid, const std::string& serverAddress, int udpPort) {
    // Ends any earlier session first, which also leaves pid at -1. If a step below fails, pid
    // stays so and Start refuses.
    Stop();
    const auto parsed = UdpEndPoint::Parse(serverAddress, std::to_string(udpPort));
    if (!parsed) {
        Log::Warning("The room channel cannot use the server address {}:{}", serverAddress, udpPort);
        return false;
    }
    try {
        socket.Open();
        socket.SetSendTimeout(SendTimeoutMs);
    } catch (const std::system_error& error) {
        Log::Warning("The room channel has no socket: {}", error.what());
        return false;
    }
    // The server and pid are written only while no thread runs, which is why the threads read them
    // without a lock. The server must be set before the request below, as queueing copies it.
    server = *parsed;
    pid = newPid;
    // Only queued here; it goes out on the sender's first pass after Start.
    SendToServer(UDPMsgType::FirstCheckReq, Int32Data(newPid));
    return true;
}

bool CustomRoomMsgClient::Start() {
    if (pid < 1 || !socket.IsOpen()) return false;
    if (running) return true;
    running = true;
    threads.emplace_back([this] { SenderLoop(); });
    threads.emplace_back([this] { EndPointLoop(); });
    threads.emplace_back([this] { ReceiverLoop(); });
    return true;
}

// Must not be called from one of the three threads, since a thread cannot join itself.
void CustomRoomMsgClient::Stop() {
    {
        // The flag changes under the mutex that Pause waits with. Otherwise a thread could test
        // it, miss the notification and sleep out its whole span.
        const std::scoped_lock lock{pauseMutex};
        running = false;
    }
    stopped.notify_all();
    // The receiver does not wait on the condition; it sees the flag only between polls, so this
    // can take as long as its current receive. Closing the socket and clearing the tables come
    // after, when no thread uses them.
    for (std::thread& thread : threads) thread.join();
    threads.clear();
    socket.Close();
    pid = -1;
    {
        const std::scoped_lock lock{queueMutex};
        udpMsgQueue.clear();
        sendingMsgQueue.clear();
    }
    {
        const std::scoped_lock lock{peersMutex};
        memberEndPoints.clear();
    }
    const std::scoped_lock lock{eventsMutex};
    events.clear();
}

UdpEndPoint CustomRoomMsgClient::LocalEndPoint() const {
    return socket.IsOpen() ? socket.LocalEndPoint() : UdpEndPoint{};
}

int32_t CustomRoomMsgClient::SendToServer(UDPMsgType type, ByteView data) {
    return Enqueue(type, data, server, true);
}

int32_t CustomRoomMsgClient::SendToEndPoint(UDPMsgType type, ByteView data, UdpEndPoint to) {
    return Enqueue(type, data, to, false);
}

void CustomRoomMsgClient::RequestMemberEndPoints() {
    SendToServer(UDPMsgType::OtherPlayerRemoteEndPointReq, Int32Data(pid));
}

int32_t CustomRoomMsgClient::Enqueue(UDPMsgType type, ByteView data, UdpEndPoint to, bool toServer) {
    Record record{.id = UdpMessage::NextId(), .RemoteEndPoint = to, .msgType = type, .ToServer = toServer ? 1 : 0};
    record.ClientData.assign(data.begin(), data.end());
    const std::scoped_lock lock{queueMutex};
    // Taken before the record is moved away. The caller can match this id with the messageId of a
    // later DirectFailed event.
    const int32_t id = record.id;
    udpMsgQueue.emplace(id, std::move(record));
    return id;
}

// Fills the table only, with the latest end point replacing an earlier one; Learn also posts an
// event. HandleChat accepts lines only from end points in this table.
void CustomRoomMsgClient::LearnEndPoint(int32_t memberId, UdpEndPoint endPoint) {
    const std::scoped_lock lock{peersMutex};
    memberEndPoints[memberId] = endPoint;
}

// A member dropped here can no longer get a chat line accepted until its end point is learned
// again.
void CustomRoomMsgClient::KeepOnlyMembers(const std::vector<int32_t>& memberIds) {
    const std::scoped_lock lock{peersMutex};
    std::erase_if(memberEndPoints,
                  [&](const auto& entry) { return std::ranges::find(memberIds, entry.first) == memberIds.end(); });
}

// Empties the list under the lock, so each event is handed out once.
std::vector<RoomChannelEvent> CustomRoomMsgClient::TakeEvents() {
    const std::scoped_lock lock{eventsMutex};
    return std::exchange(events, {});
}

// Counts only records in the Sent state. Those queued for a first or repeated transmission are
// left out, as are acknowledged ones the sender has yet to remove.
size_t CustomRoomMsgClient::AwaitingAcknowledgement() {
    const std::scoped_lock lock{queueMutex};
    return static_cast<size_t>(
        std::ranges::count_if(sendingMsgQueue, [](const auto& entry) { return entry.second.state == State::Sent; }));
}

void CustomRoomMsgClient::Post(RoomChannelEvent event) {
    const std::scoped_lock lock{eventsMutex};
    events.push_back(std::move(event));
}

// True when the span passed and the channel still runs, false as soon as Stop is called. The loops
// use it as their condition.
bool CustomRoomMsgClient::Pause(std::chrono::milliseconds span) {
    std::unique_lock lock{pauseMutex};
    return !stopped.wait_for(lock, span, [this] { return !running; });
}

void CustomRoomMsgClient::SenderLoop() {
    do {
        SenderPass();
    } while (Pause(SenderPause));
}

void CustomRoomMsgClient::SenderPass() {
    // Held through the sends as well, so an acknowledgement that arrives at once waits until its
    // record is in the table where Acknowledge looks. The price is that a slow send also holds up
    // callers that queue messages.
    const std::scoped_lock lock{queueMutex};
    for (auto& [id, record] : udpMsgQueue) {
        if (record.state != State::Waiting) continue;
        Transmit(record);
        // The copy is made after Transmit so that it carries the Sent state, the time and the
        // count. Other types are forgotten once sent.
        if (UdpMessage::NeedsAcknowledgement(record.msgType)) sendingMsgQueue.insert_or_assign(id, record);
    }
    udpMsgQueue.clear();

    const Time now = std::chrono::steady_clock::now();
    // Review may put a record back into the queue just cleared; the next pass sends it.
    for (auto entry = sendingMsgQueue.begin(); entry != sendingMsgQueue.end();) {
        entry = Review(entry->second, now) ? sendingMsgQueue.erase(entry) : std::next(entry);
    }
}

// Answers whether the record leaves the table of those waiting for an acknowledgement.
bool CustomRoomMsgClient::Review(Record& record, Time now) {
    if (record.state == State::Acknowledged) return true;
    if (record.state != State::Sent) return false;
    if (record.ResentTime >= MaxTransmissions) {
        // Given up. Nothing can revive it, so it need not be kept.
        record.state = State::Failed;
        // Only a chat line reports that it was given up, with its payload; other requests end
        // silently. Post takes the events mutex while the queue mutex is held, so no code may take
        // the two in the opposite order.
        if (record.msgType == UDPMsgType::SendMsgReq) {
            Post({.kind = RoomChannelEvent::Kind::DirectFailed, .messageId = record.id, .data = record.ClientData});
        }
        return true;
    }
    if (now - record.LastSentTime < ResendAfter) return false;
    // Set before the copy is made, since SenderPass skips records that are not waiting. The id and
    // the count go along, so the repeat is the same message to its receiver and still nears the
    // limit.
    record.state = State::Waiting;
    udpMsgQueue.emplace(record.id, record);
    return true;
}

// A send that fails is logged by the socket and still counts, so that the message follows the resend rule.
void CustomRoomMsgClient::Transmit(Record& record) {
    record.LastSentTime = std::chrono::steady_clock::now();
    record.state = State::Sent;
    // Counts every transmission, the first included: 1 after the first send, 2 after one repeat.
    ++record.ResentTime;
    if (!record.RemoteEndPoint.IsKnown()) {
        Log::Warning("A room datagram has nowhere to go");
        return;
    }
    socket.SendTo(record.RemoteEndPoint, UdpMessage::Serialize(record.msgType, record.id, record.ClientData));
}

void CustomRoomMsgClient::EndPointLoop() {
    std::optional<Time> lastUpdate;
    do {
        const Time now = std::chrono::steady_clock::now();
        // With no earlier check the first request is queued at once. After that the loop wakes
        // every SenderPause but asks only when EndPointCheckEvery has passed.
        if (!lastUpdate || now - *lastUpdate >= EndPointCheckEvery) {
            SendToServer(UDPMsgType::ClientRemoteEndPointCheck, Int32Data(pid));
            lastUpdate = now;
        }
    } while (Pause(SenderPause));
}

void CustomRoomMsgClient::ReceiverLoop() {
    while (running) {
        const auto received = socket.Receive(ReceivePollMs, UdpMessage::MaxDatagram);
        if (!received) continue;
        // Reading a datagram that is too short or malformed may throw. Caught here, it costs that
        // datagram only, and the thread goes on receiving.
        try {
            Handle(*received);
        } catch (const std::exception& error) {
            Log::Warning("Dropped a room datagram from {}: {}", received->from.ToString(), error.what());
        }
    }
}

void CustomRoomMsgClient::Handle(const UdpSocket::Datagram& received) {
    const auto datagram = UdpMessage::Parse(received.bytes);
    if (!datagram) {
        return Log::Warning("Dropped {} bytes from {} that are no room datagram", received.bytes.size(),
                            received.from.ToString());
    }
    // Server answers are accepted only from the server's exact address and port. Chat lines and
    // their acknowledgements come from members and are checked against end points in their own
    // handlers.
    const bool fromServer = received.from == server;
    switch (datagram->type) {
        case UDPMsgType::FirstCheckRes:
        case UDPMsgType::OtherPlayerRemoteEndPointRes:
        case UDPMsgType::SpecialPlayerEndPointRes:
            if (!fromServer) {
                return Log::Warning("Dropped a server's room datagram that came from {}", received.from.ToString());
            }
            if (datagram->type == UDPMsgType::FirstCheckRes) {
                Log::Info("ConfirmMsg {}", ByteReader{datagram->data}.Int32());
                return Acknowledge(datagram->data, received.from);
            }
            if (datagram->type == UDPMsgType::OtherPlayerRemoteEndPointRes) return HandleEndPointList(*datagram);
            return HandleSpecialEndPoint(*datagram);
        case UDPMsgType::SendMsgReq: return HandleChat(*datagram, received.from);
        case UDPMsgType::SendMsgRes: return Acknowledge(datagram->data, received.from);
        default: return;
    }
}

// Lines of "member-address:port". A line that does not read so ends the list; those before it count.
void CustomRoomMsgClient::HandleEndPointList(const UdpMessage::Datagram& datagram) {
    // The first four bytes name the request being answered, so they settle it before being skipped
    // below.
    Acknowledge(datagram.data, server);
    ByteReader reader{datagram.data};
    reader.Skip(sizeof(int32_t));
    const std::string text = reader.RestText();
    for (std::string_view rest = text; !rest.empty();) {
        // Without a line break the rest is the last line. For "ab\ncd", end is 2 and three
        // characters go, leaving "cd"; then end is 2 again and the second min keeps the removal
        // within the text.
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        Log::Info("line:{}", line);
        const size_t dash = line.find('-');
        // The first dash splits the line, so "12-" and an end point give member 12. A line that
        // starts with a dash has an empty id and does not read.
        const auto memberId = dash == std::string_view::npos ? std::nullopt : ParseId(line.substr(0, dash));
        const auto endPoint = memberId ? UdpEndPoint::Parse(line.substr(dash + 1)) : std::nullopt;
        if (!endPoint) return Log::Warning("The server's list of end points has a line that does not read: {}", line);
        Learn(*memberId, *endPoint);
        Log::Info("OtherPlayerRemoteEndPointRes:{}", endPoint->ToString());
    }
}

void CustomRoomMsgClient::HandleSpecialEndPoint(const UdpMessage::Datagram& datagram) {
    // Four bytes skipped, four for the member id and at least one of text make 9.
    if (datagram.data.size() < 9) return;
    ByteReader reader{datagram.data};
    reader.Skip(sizeof(int32_t));
    const int32_t memberId = reader.Int32();
    const std::string text = reader.RestText();
    const size_t colon = text.find(':');
    const auto endPoint = colon == std::string::npos ? std::nullopt
                                                     : UdpEndPoint::Parse(std::string_view{text}.substr(0, colon),
                                                                          std::string_view{text}.substr(colon + 1));
    if (!endPoint) return Log::Warning("The server's end point of member {} does not read: {}", memberId, text);
    Learn(memberId, *endPoint);
}

// Only the member's own end point may speak for it, and only to us; anything else goes unanswered, so that a genuine
// sender whose datagram went astray falls back on the relay.
void CustomRoomMsgClient::HandleChat(const UdpMessage::Datagram& datagram, UdpEndPoint from) {
    UdpMessage::Chat chat = UdpMessage::ParseChat(datagram.data);
    bool fromSender = false;
    {
        // Released before the reply is queued and the event posted, so this lock is never held
        // together with theirs.
        const std::scoped_lock lock{peersMutex};
        const auto found = memberEndPoints.find(chat.sender);
        fromSender = found != memberEndPoints.end() && found->second == from;
    }
    if (!fromSender || chat.receiver != pid) {
        return Log::Warning("Dropped a chat line from {} that claims member {} to {}", from.ToString(), chat.sender,
                            chat.receiver);
    }
    // Carries the sender's own message id, which its Acknowledge looks up. The reply is queued and
    // leaves with the next sender pass.
    SendToEndPoint(UDPMsgType::SendMsgRes, Int32Data(datagram.id), from);
    Post({.kind = RoomChannelEvent::Kind::Chat,
          .chat = {.Pid = chat.sender, .MsgID = datagram.id, .Msg = std::move(chat.text)}});
}

// An acknowledgement counts only from where its message went.
void CustomRoomMsgClient::Acknowledge(ByteView data, UdpEndPoint from) {
    const int32_t id = ByteReader{data}.Int32();
    const std::scoped_lock lock{queueMutex};
    const auto found = sendingMsgQueue.find(id);
    if (found == sendingMsgQueue.end() || found->second.RemoteEndPoint != from) return;
    // Only marks the record; the sender's next review removes it. An unknown id or a repeated
    // acknowledgement changes nothing.
    if (found->second.state == State::Sent) found->second.state = State::Acknowledged;
}

// The table lets HandleChat accept the member's lines at once, while the event tells the owner
// when it next collects them.
void CustomRoomMsgClient::Learn(int32_t memberId, UdpEndPoint endPoint) {
    LearnEndPoint(memberId, endPoint);
    Post({.kind = RoomChannelEvent::Kind::EndPoint, .memberId = memberId, .endPoint = endPoint});
}
