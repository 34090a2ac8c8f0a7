#pragma once

#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "match/MatchEvents.h"

class MatchLink;

// The hub of the five fixed phrases. A sent one is shown here at once and then goes to the server, if there is one.
// Until Init it drops everything.
class QuickMSGHelper : public Component {
public:
    struct MSGSet {
        uint8_t id = 0;
        std::string detail;
    };

    static Ref<QuickMSGHelper> Instance() { return Scene::FindCached<QuickMSGHelper>(); }

    Event<const MsgInfo&> recipientMSGEvent;  // Only for phrases that exist.

    void Init(int ownNetId);  // Only the first call counts.
    int MyID() const { return myID; }

    void SendQuickMSG(uint8_t id) { SendQuickMSG(myID, id); }
    void SendQuickMSG(int senderId, uint8_t id);
    void RevicedQuickMSG(const MsgInfo& message);
    const MSGSet* SearchMSGSet(uint8_t id) const;  // Null for an unknown id.

    COMPONENT(QuickMSGHelper, Component)

protected:
    void OnCreate() override;

private:
    std::array<MSGSet, 5> allQMSG;
    Ref<MatchLink> fNetWork;
    bool bInit = false;
    int myID = 0;
};
