#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/match/udp/UdpMessage.h"
#include "net/transport/UdpSocket.h"

// What the channel's threads learned, for the main thread to apply.
struct RoomChannelEvent {
    enum class Kind { EndPoint, Chat, DirectFailed };
    Kind kind = Kind::EndPoint;
    int32_t memberId = 0;   // EndPoint.
    UdpEndPoint endPoint;   // EndPoint.
    SMSInfo chat;           // Chat.
    int32_t messageId = 0;  // DirectFailed: the unanswered chat's id and data.
    Bytes data;             // DirectFailed.
};

// The UDP side of a custom room: it registers our end point with the match server's UDP side, learns the members'
// end points from it, and carries acknowledged chat between members. A message that needs an acknowledgement goes
// out up to four times, a second or so apart; a chat line that none of them got through is handed back for the
// relay.
//
// Three threads of its own send, keep our end point known and receive. They touch no game state: what they learn
// waits in TakeEvents for the main thread. A datagram is believed only from the party that may send it: the server's
// answers from the server's end point, a chat line or its acknowledgement only from the member's own end point.
class CustomRoomMsgClient {
public:
    static constexpr int MaxTransmissions = 4;
    static constexpr std::chrono::milliseconds ResendAfter{1000};
    static constexpr std::chrono::milliseconds EndPointCheckEvery{10000};
    static constexpr std::chrono::milliseconds SenderPause{500};
    static constexpr int ReceivePollMs = 100;
    static constexpr int SendTimeoutMs = 2000;

    // The game's one channel. Tests make their own.
    static CustomRoomMsgClient& Instance();

    CustomRoomMsgClient() = default;
    ~CustomRoomMsgClient();
    CustomRoomMsgClient(const CustomRoomMsgClient&) = delete;
    CustomRoomMsgClient& operator=(const CustomRoomMsgClient&) = delete;

    // Stops a running channel, opens a new socket and queues the first check with the server. False, with a
    // warning, for a server address that is no IPv4 literal or a port out of range, or when no socket opens.
    bool InitSocket(int32_t pid, const std::string& serverAddress, int udpPort);
    // False without a net id of 1 or more. Starting a running channel changes nothing.
    bool Start();
    // Ends the threads, closes the socket and forgets everything. Returns once the threads have ended.
    void Stop();

    bool IsRunning() const { return running; }
    int32_t Pid() const { return pid; }
    UdpEndPoint LocalEndPoint() const;
    UdpEndPoint ServerEndPoint() const { return server; }

    // Queue a message; the answer is its id.
    int32_t SendToServer(UDPMsgType type, ByteView data);
    int32_t SendToEndPoint(UDPMsgType type, ByteView data, UdpEndPoint to);
    // Asks the server for every member's end point.
    void RequestMemberEndPoints();

    // From the main thread: an end point that the match server told us.
    void LearnEndPoint(int32_t memberId, UdpEndPoint endPoint);
    // From the main thread: forgets the end points of those who left the room.
    void KeepOnlyMembers(const std::vector<int32_t>& memberIds);
    std::vector<RoomChannelEvent> TakeEvents();
    // Messages sent and waiting for their acknowledgement.
    size_t AwaitingAcknowledgement();

private:
    using Time = std::chrono::steady_clock::time_point;
    enum class State { Waiting, Sent, Acknowledged, Failed };

    struct Record {
        int32_t id = 0;
        UdpEndPoint RemoteEndPoint;
        UDPMsgType msgType{};
        Time LastSentTime{};
        Bytes ClientData;
        int32_t ToServer = 1;
        int32_t ResentTime = 0;
        State state = State::Waiting;
    };

    int32_t Enqueue(UDPMsgType type, ByteView data, UdpEndPoint to, bool toServer);
    void SenderLoop();
    void SenderPass();
    bool Review(Record& record, Time now);
    void Transmit(Record& record);
    void EndPointLoop();
    void ReceiverLoop();
    void Handle(const UdpSocket::Datagram& received);
    void HandleEndPointList(const UdpMessage::Datagram& datagram);
    void HandleSpecialEndPoint(const UdpMessage::Datagram& datagram);
    void HandleChat(const UdpMessage::Datagram& datagram, UdpEndPoint from);
    void Acknowledge(ByteView data, UdpEndPoint from);
    void Learn(int32_t memberId, UdpEndPoint endPoint);
    void Post(RoomChannelEvent event);
    // Sleeps, or returns false at once when the channel stops.
    bool Pause(std::chrono::milliseconds span);

    std::atomic<int32_t> pid = -1;
    UdpEndPoint server;
    UdpSocket socket;
    std::atomic<bool> running = false;

    std::mutex queueMutex;  // Guards both tables.
    std::map<int32_t, Record> udpMsgQueue;
    std::map<int32_t, Record> sendingMsgQueue;

    std::mutex peersMutex;
    std::map<int32_t, UdpEndPoint> memberEndPoints;

    std::mutex eventsMutex;
    std::vector<RoomChannelEvent> events;

    std::mutex pauseMutex;
    std::condition_variable stopped;
    std::vector<std::thread> threads;
};
