#pragma once

#include <optional>

#include "match/MatchEvents.h"
#include "ui/match/HudParts.h"

class UIChickenSlot;
class UILevel;

// The top bar: the clock, the gears left, the four chickens, the latest events, and the signs of danger.
class UIMain : public Component {
public:
    static constexpr int SlotCount = 4, FeedLength = 5;

    void InitMyInfo(std::string_view name, CharType type);
    void InitCKOne(int index, std::string_view name, CharType type);
    void SetCKOneState(int index, Hud::ChickenStatus status);
    void SetCKUnlink(Ref<CharacterCtrl> chicken, bool isUnlink);

    void SetGameTime(float secondsLeft, float matchLength);
    void SetOneVSTime(bool isShown, int seconds);
    void SetOneEvent(LevelEventType type, std::string_view info);
    void SetOpenGear(int opened);
    // Tells the player, under its own name, that it sits hidden in a box or in grass.
    enum class Hiding { none, box, grass };
    void SetHiding(Hiding hiding);
    void SetHeartShow(bool isShown) { obj_heart->SetActive(isShown); }
    void SetBlood(bool isShown) { img_blood->object->SetActive(isShown); }

    void Show(bool isShown) { show->SetActive(isShown); }
    bool IsShow() const { return show->ActiveSelf(); }

    Part<SceneObject> show, obj_heart;
    Part<Image> img_blood, img_moon;
    Part<Text> img_time, txt_oneVS, txt_gearsLeft;
    Part<Text> txt_myName;
    Part<SceneObject> namePlate, hidingSign;  // The plate under the player's name, and the sign of hiding below it.
    Part<Text> txt_hiding;
    std::array<Part<UIChickenSlot>, SlotCount> ckSlots;
    std::array<Part<Text>, FeedLength> txt_events;  // The oldest line first.

    COMPONENT(UIMain, Component, show, obj_heart, img_blood, img_moon, img_time, txt_oneVS, txt_gearsLeft, txt_myName,
              namePlate, hidingSign, txt_hiding, ckSlots, txt_events)

protected:
    void OnCreate() override;
    void OnFirstFrame() override { SetOpenGear(0); }

private:
    struct Slot {
        bool isUsed = false;
        std::optional<Hud::ChickenStatus> shown;
    };

    Ref<UILevel> uiLevel;
    std::array<Slot, SlotCount> list_ck;
    std::vector<std::string> list_eventString;  // Oldest first.
    int timeLast = -1, oneVSLast = -1;
    Hiding hidingShown = Hiding::none;
};
