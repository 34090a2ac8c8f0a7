#pragma once

#include <memory>

#include "backend/records/AccountRecords.h"
#include "engine/scene/Component.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/FrameInbox.h"

// Carries a room invitation to the backend server of a friend, over a short connection of its own. A stream that can
// no longer be cut into frames ends the connection at once; while the invitation has not gone out yet, a new one takes
// its place, a few times at most.
class TmpDBConnection : public Component {
public:
    static constexpr std::string_view Tag = "TmpDB";
    static constexpr uint8_t NoAddress = 255;
    static constexpr int MostRelinks = 2;

    // The server's answer code, on the main thread. Never called when that server stays silent.
    Callback<uint8_t> OnInvited;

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

    Bytes invFriInfo;
    std::string serverAddress;
    bool invitationSent = false;
    int relinks = 0;
    FrameInbox packs{FrameInbox::Framing::Strict};
    std::unique_ptr<DrelkClientLib::DrelkClient> client;  // After what its thread touches.
};
