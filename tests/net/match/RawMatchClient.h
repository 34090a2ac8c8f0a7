#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/FrameInbox.h"
#include "net/transport/MessagePack.h"

// A second player at the level of the wire: it queues as the hunter, confirms, chooses, and once the match has begun
// walks to and fro, sending a move every 100 ms. It works at the start of each frame of the engine.
class RawMatchClient {
public:
    static constexpr int32_t GetIDReq = 0, GetIDRes = 160, ServerAsk = 1, GameStart = 4, PlayerMoveReq = 9,
                             OtherPlayerMoveRes = 11, ClientMatchReq = 36, ClientConfirmRes = 38, IAmConfirm = 39,
                             AllConfirmRes = 41, FinalConfirmReq = 42, ChangeSkinsReq = 85, AIGameConfigRes = 254;

    // A client of the same account that connects again is the same player coming back.
    explicit RawMatchClient(int port, uint8_t side = 0, int16_t character = 0, int32_t account = NextAccount()++)
        : side(side), character(character), account(account) {
        client.ClientProcessReceive = [this](DrelkClientLib::DrelkClient&,
                                             const DrelkClientLib::DrelkSocketEventArgs& args) {
            inbox.Append(args.ReceBuffer.Buffer);
        };
        client.Connect("127.0.0.1", port);
        Live().push_back(this);
    }
    ~RawMatchClient() {
        std::erase(Live(), this);
        client.Disconnect();
    }

    const DrelkClientLib::DrelkClient* Client() const { return &client; }

    void Step() {
        for (const VyqMessagePack::MessagePack& frame : inbox.TakeAll()) Handle(frame);
        if (!inMatch || Clock::Milliseconds() - lastMove < 100) return;
        lastMove = Clock::Milliseconds();
        if (walks) place.x += 0.5f;
        Send(PlayerMoveReq, ByteWriter{}.Half(place.x).Half(place.z).Half(1).Half(0).UInt16(0).Data());
    }

    void Send(int32_t type, const Bytes& payload) {
        client.SendAsync(VyqMessagePack::MessagePack::Serialize2(type, payload));
    }

    const uint8_t side;
    const int16_t character;  // Its index within its side.
    const int32_t account;
    int netId = 0;
    bool inMatch = false;
    Vec3 place{10, 0, 12};
    bool walks = true;  // To and fro; else it stands at `place`.
    Bytes skins;  // What it chooses to wear at the selection, as its request carries it; nothing is sent when empty.
    std::vector<int32_t> types;                      // Of everything received, in order.
    std::map<int, std::vector<Vec3>> movesOfOthers;  // By net id.

private:
    static int32_t& NextAccount() {
        static int32_t next = 9001;
        return next;
    }
    static std::vector<RawMatchClient*>& Live() {
        static std::vector<RawMatchClient*> live;
        return live;
    }
    // A function of its own: in the hook's initialiser below the class is not yet complete.
    static void StepAll() {
        for (RawMatchClient* raw : Live()) raw->Step();
    }
    inline static const FrameHook hook{FramePhase::Input, StepAll};

    void Handle(const VyqMessagePack::MessagePack& frame) {
        types.push_back(frame.InnerType);
        ByteReader in{frame.Data};
        switch (frame.InnerType) {
            case GetIDReq: Send(GetIDRes, ByteWriter{}.Int32(account).Data()); break;
            case ServerAsk:
                netId = in.Int32();
                Send(ClientMatchReq, ByteWriter{}.UInt8(side).Int16(character).Int32(3).Text("Rex").Int16(1).Data());
                break;
            case ClientConfirmRes:
            case AIGameConfigRes: Send(IAmConfirm, Bytes{1}); break;
            case AllConfirmRes:
                if (!skins.empty()) Send(ChangeSkinsReq, skins);
                Send(FinalConfirmReq, Bytes{0, 0});
                break;
            case GameStart: inMatch = true; break;
            case OtherPlayerMoveRes:
                while (in.Remaining() >= 12) {
                    const int id = in.Int32();
                    const float x = in.Half(), z = in.Half();
                    in.Skip(4);
                    movesOfOthers[id].push_back({x, 0, z});
                }
                break;
            default: break;
        }
    }

    DrelkClientLib::DrelkClient client;
    FrameInbox inbox;
    int64_t lastMove = 0;
};
