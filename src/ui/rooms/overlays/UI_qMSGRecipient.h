#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "match/MatchEvents.h"

class QuickMSGHelper;
class Text;

// A phrase's bubble over its speaker's head.
class UI_qMSGBubble : public Component {
public:
    Part<Text> text;
    COMPONENT(UI_qMSGBubble, Component, text)
};

// Shows each phrase as a bubble over its sender. The hunter sees the bubble but not the words.
class UI_qMSGRecipient : public Component {
public:
    using PlayerLookup = std::function<Ref<SceneObject>(int netId)>;
    using Placement = std::function<Vec2(Ref<SceneObject> follow, Ref<SceneObject> widget)>;

    Ref<SceneObject> displayPrefab, displayParent;
    Ref<SceneObject> displayInMapPrefab, mapParent;
    float recipientDis = 50;  // A sender who is nearer is also marked on the map.

    void Init(Ref<QuickMSGHelper> hub, bool isHunter, PlayerLookup lookup, Placement placement = {});
    void UpdateIsLM(bool value);
    void SetDisplayParent(Ref<SceneObject> bubbles, Ref<SceneObject> mapMarkers);

    COMPONENT(UI_qMSGRecipient, Component, displayPrefab, displayParent, displayInMapPrefab, mapParent, recipientDis)

protected:
    void OnLateStep() override;

private:
    struct QuickMSGDisplay {
        Ref<SceneObject> follow, display, itemInMap;
        uint8_t phrase = 0;
        float timeLeft = 0;
    };

    static Vec2 Transform2UIPos(Ref<SceneObject> follow, Ref<SceneObject> widget);
    void OnMessage(const MsgInfo& message);
    void ShowText(const QuickMSGDisplay& bubble) const;

    Ref<QuickMSGHelper> qMSGHelper;
    PlayerLookup searchPlayerGOHandler;
    Placement transform2UIPosHandler;
    bool isLM = false;
    std::vector<QuickMSGDisplay> displayList;
};
