#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "backend/records/AccountRecords.h"
#include "engine/scene/Component.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/FrameInbox.h"

// Carries a room invitation to the backend server of a friend, over a short connection of its own. A stream that can
// no longer be cut into frames ends the connection at once; while the invitation has not gone out yet, a new one takes
// its place, a few times at most. Each invitation ends in one of its answer, its failure, or nothing at all when the
// server takes it and stays silent.
class TmpDBConnection : public Component {
public:
    static constexpr std::string_view Tag = "TmpDB";
    static constexpr uint8_t NoAddress = 255;
    static constexpr int MostRelinks = 2;

    // The server's answer code, on the main thread. Never called when that server stays silent.
    Callback<uint8_t> OnInvited;
    // On the main thread, when the invitation could not be handed in: the connection could not be made, or ended
    // before the server answered, or the invitation could not be written. An invitation that OnInvited answered, or
    // that a later one took the place of, never comes here.
    Callback<> OnNotSent;

    // Takes the place of an invitation that is still under way. An address of "" or "-1" answers NoAddress at once.
    void Connct(const CustomRoomInvitedInfo& invitation, const std::string& address);
    const DrelkClientLib::DrelkClient* GetClient() const { return client.get(); }

    COMPONENT(TmpDBConnection, Component)

protected:
    void OnStep() override;
    void OnDestroy() override;

private:
    void Open();
    void CheckStream();
    void HandleReceivedData(const VyqMessagePack::MessagePack& pack);
    void NotSent(std::string_view why);

    Bytes invFriInfo;
    std::string serverAddress;
    bool invitationSent = false;
    bool settled = false;                 // It was answered, or its failure told.
    std::atomic<bool> linkEnded = false;  // Set on the connection's thread when it fails or is lost.
    int relinks = 0;
    int opened = 0;  // Connections made, so that the end of one is not taken for its successor's.
    FrameInbox packs{FrameInbox::Framing::Strict};
    std::unique_ptr<DrelkClientLib::DrelkClient> client;  // After what its thread touches.
};
