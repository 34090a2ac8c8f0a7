/*
 * Turns each phrase received from the hub into a short-lived bubble that follows its sender, with
 * a second marker on the map if the sender is near. Init must come first, since it stores the
 * lookup and the placement that later messages and steps call. All live bubbles sit in one list,
 * which the late step moves, ages and clears.
 */
#include "ui/rooms/overlays/UI_qMSGRecipient.h"

#include "match/world/sound/SoundManager.h"
#include "ui/match/QuickMSGHelper.h"
#include "ui/match/UILevel.h"
#include "ui/match/UIMap.h"

DEFINE_COMPONENT(UI_qMSGBubble)
DEFINE_COMPONENT(UI_qMSGRecipient)

namespace {

constexpr float ShowSeconds = 4.8f;
constexpr float BubbleHeight = 4, BubbleHeightOnMap = 30;

Ref<SceneObject> ShowClone(Ref<SceneObject> source, Ref<SceneObject> parent) {
    const Ref<SceneObject> clone = Instantiate(source, parent);
    clone->SetActive(true);
    return clone;
}

}  // namespace

void UI_qMSGRecipient::Init(Ref<QuickMSGHelper> hub, bool isHunter, PlayerLookup lookup, Placement placement) {
    qMSGHelper = hub;
    isLM = isHunter;
    searchPlayerGOHandler = std::move(lookup);
    // Without a placement of the caller's own, the HUD's conversion is used.
    transform2UIPosHandler = placement ? std::move(placement) : Placement{&Transform2UIPos};
    hub->recipientMSGEvent.Add(this, &UI_qMSGRecipient::OnMessage);
}

void UI_qMSGRecipient::UpdateIsLM(bool value) {
    isLM = value;
    // Bubbles already on screen change too, so words appear or vanish at once when the side
    // changes.
    for (const QuickMSGDisplay& bubble : displayList) ShowText(bubble);
}

void UI_qMSGRecipient::SetDisplayParent(Ref<SceneObject> bubbles, Ref<SceneObject> mapMarkers) {
    displayParent = bubbles;
    mapParent = mapMarkers;
}

Vec2 UI_qMSGRecipient::Transform2UIPos(Ref<SceneObject> follow, Ref<SceneObject> widget) {
    UILevel& hud = *UILevel::Instance();
    // The lift above the sender is in world units, and is larger while the map is open.
    const float height = hud.uiMap->IsShow() ? BubbleHeightOnMap : BubbleHeight;
    return hud.WolrdToUIPiont(follow->Position() + Axis::Up * height, widget->AnchoredPosition());
}

void UI_qMSGRecipient::OnMessage(const MsgInfo& message) {
    Log::Info("{} RecivedQMSG : {} from {}", object->name, message.B, message.SenderID);
    const Ref<SceneObject> sender = searchPlayerGOHandler(message.SenderID);
    const Ref<SceneObject> me = searchPlayerGOHandler(qMSGHelper->MyID());
    // The lookup has no place for a hunter, only the HUD's own object, so nobody is near him.
    const bool isNear = !isLM && Distance(me->Position(), sender->Position()) < recipientDis;

    // The marker stays null for a distant sender. The limit itself is outside: at 50 there is
    // none, at 49.9 there is one.
    const Ref<SceneObject> marker = isNear ? ShowClone(displayInMapPrefab, mapParent) : nullptr;
    displayList.push_back({sender, ShowClone(displayPrefab, displayParent), marker, message.B, ShowSeconds});
    ShowText(displayList.back());
    SoundManager::Instance()->PlayLevel(sender, DataSound::Level::ckEgg, 1, 1, false);
}

void UI_qMSGRecipient::ShowText(const QuickMSGDisplay& bubble) const {
    bubble.display->Require<UI_qMSGBubble>()->text->SetText(isLM ? ". . . ."
                                                                 : qMSGHelper->SearchMSGSet(bubble.phrase)->detail);
}

void UI_qMSGRecipient::OnLateStep() {
    for (QuickMSGDisplay& bubble : displayList) {
        // A sender who no longer exists ends the bubble at once, since there is nothing left to
        // follow.
        bubble.timeLeft = bubble.follow ? bubble.timeLeft - Time::DeltaTime : 0;
        for (const Ref<SceneObject> widget : {bubble.display, bubble.itemInMap}) {
            if (bubble.timeLeft <= 0) {
                // Bubble and marker share one timer and go together.
                Destroy(widget);
            } else if (widget) {
                widget->SetAnchoredPosition(transform2UIPosHandler(bubble.follow, widget));
            }
        }
    }
    // Removed only after the loop, because erasing inside it would invalidate the iteration.
    std::erase_if(displayList, [](const QuickMSGDisplay& bubble) { return bubble.timeLeft <= 0; });
}
