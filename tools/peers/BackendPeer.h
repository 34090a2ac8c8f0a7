#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "backend/records/AccountRecords.h"
#include "support/ScriptedPeer.Social.h"
#include "support/ScriptedPeer.h"

// The lobby's backend as far as a device guest needs it: it signs guests up, hands each one the stored profile, and
// answers the loads that lead into the lobby with what a fresh account holds. Everything it is not taught stays
// unanswered, which the client must survive too; it lists those types once each, so that the peer can be taught more.
class BackendPeer {
public:
    // `profile` is the player's record in the backend's own text form; its Account is set to whoever signs up.
    // With `searchesWait` the lobby's match search waits for players however long it takes, instead of turning to
    // bots after a few seconds. A `veteran` owns every character at the top level and has learnt the first skill of
    // every summoner tree, one of which each character takes into its matches.
    BackendPeer(ScriptedPeer& peer, Net_PlayerData profile, bool searchesWait = false, bool veteran = false);

    // The player's pieces and clips, as the backend's item list gives them: one "item id,count[,level]" a line. They
    // are what the backend turns into rubies when the store recycles them.
    void HoldItems(std::string_view lines);

    // Friends, mail, boards, bulletins and live rooms, all empty until a caller fills them.
    SocialPeer& Social() { return *social; }

    // Names the request types that came in since the last call and have no answer.
    std::vector<int32_t> TakeUnanswered();

private:
    void TeachSignIn();
    void TeachLoads();
    void Teach(ScriptedPeer::Type request, ScriptedPeer::Type answer, Bytes payload);
    Bytes SignUp(const Bytes& request);
    Bytes PlayerRecord(const Bytes& request) const;
    Bytes ItemList() const;
    Bytes Recycle(const Bytes& request);

    ScriptedPeer& peer;
    Net_PlayerData profile;
    bool searchesWait = false;
    bool veteran = false;
    std::map<std::string, std::string, std::less<>>
        credentials;  // By account: the sign-in secret handed out at sign-up.
    int signUps = 0;
    struct Held {
        int count = 0, level = 0;
    };
    std::map<int32_t, Held> items;  // By item id.
    std::set<int32_t> answered;
    std::set<int32_t> reported;
    size_t framesSeen = 0;
    std::optional<SocialPeer> social;
};
