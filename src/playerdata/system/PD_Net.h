#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

class DBClient;

namespace PlayerData {

class Manager;

// Grades the links to the backend and the match server, and repairs the first: it reconnects and signs in again.
class PD_Net : public Component {
public:
    enum class NetLinkState { wait, linking, linked, no };

    struct NetStateInfo {
        // The values of `state`.
        static constexpr int Good = 2, Fair = 1, Poor = 0, NoLink = -1, NoNetwork = -2;

        // Takes the times of the last keep-alive and of the last answer, in milliseconds.
        void Grade(int64_t sent, int64_t answered, int64_t now);

        int state = Good;
        int keep = 0;                       // The number beside the signal icon, 0 to 999.
        int64_t silence = 0;                // The age of the last answer while another is overdue.
        std::optional<int64_t> gradedSent;  // The keep-alive whose round trip the grade shows.
    };

    static Ref<PD_Net> Instance();
    // Raised when a relink has signed the player in again. Whatever the server pushed while the old link lay dead
    // went with it, so those who keep pushed data ask for it afresh.
    static Event<>& OnRelinked();
    // How often a relink has signed the player in again in this run.
    static int Relinks();
    // A lost link is being found again and the player not yet signed in anew: a request sent now would reach a
    // backend that cannot tell whose it is.
    static bool IsSigningInAnew();

    void Init(Ref<Manager> manager);
    // The match client to grade: a MatchLink.
    void SetGameServer(Ref<Component> matchClient) { netCtrl = matchClient; }
    // Answers whether the backend link works, at once unless it has gone stale or `mustRelink` is set.
    void Net_Relink(Callback<bool> done, bool mustRelink = false);
    void SetDBState(bool isOpen);

    bool Net_DeviceIsOpen = true;
    NetLinkState Net_LinkState = NetLinkState::no;
    NetStateInfo keepDB;
    NetStateInfo keepNet;

    COMPONENT(PD_Net, Component)

protected:
    void OnStep() override;
    void OnPause(bool paused) override;

private:
    void GradeLinks();
    void BeginRelink();
    Routine CheakDBDelay();
    // Until the client's link has been greeted, for a few seconds at most. A link lost meanwhile, in its key exchange
    // or its greeting, is made again once within that time.
    Routine AwaitGreeting();
    Routine SignIn();
    bool SendSignIn();
    void BackRelink(bool isLinked);
    // Says that the server's answers came damaged where that is how the link went since the player was signed in.
    void ShowLostConnection() const;

    Ref<Manager> pManager;
    Ref<DBClient> client;
    Ref<Component> netCtrl;

    float cheakDeciceTime = 0;
    std::optional<DateTime> pauseTime;
    bool isLinking = false;
    float linkFailTime = 0;
    std::vector<Callback<bool>> onRelink;
    std::optional<bool> signInAccepted;  // Empty until the server has answered.
    int64_t damagesWhenLinked = 0;       // The client's count of damaged frames when the player was last signed in.
    bool showsLostLink = false;          // A failed relink opened the connection-lost dialog; a later one closes it.
};

}  // namespace PlayerData
