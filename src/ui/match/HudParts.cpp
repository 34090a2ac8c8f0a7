/*
 * Shared helpers for the HUD's layers: captions and their markup, clones of marker templates,
 * portraits, and a chicken's condition. ChickenStatus::Of reduces a character to a state and a
 * whole number, and Caption turns that pair into text, so layers that use it agree on what they
 * show.
 */
#include "ui/match/HudParts.h"

#include "data/tables/DataChar.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/scene/Prefab.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/body/CharModel.h"
#include "ui/match/UILevel.h"

namespace Hud {

using CKState = DataUI::CKState;

std::string Highlight(std::string_view markup) {
    return Format("<color=#FF5252FF>{0}</color>", markup);
}

void SetCaption(Ref<Text> label, std::string markup) {
    // Emptiness is tested before the text is moved into the label, as the string can't be relied
    // on afterwards.
    label->object->SetActive(!markup.empty());
    label->SetText(std::move(markup));
}

std::string GearTitle(int number) {
    return Format(Tr(Txt::level_33), number);
}

std::string DoorTitle(int number) {
    return Format(Tr(Txt::level_34), number);
}

std::string DoorState(bool isOpen) {
    return Tr(isOpen ? Txt::publicT_9 : Txt::publicT_1);
}

Ref<SceneObject> CreateMarker(Ref<SceneObject> source) {
    const Ref<SceneObject> marker = Instantiate(source, source->Parent());
    marker->SetAnchoredPosition({0, 0});
    marker->SetLocalRotation({});
    marker->SetLocalScale(1);
    marker->SetActive(true);
    return marker;
}

std::string CharacterName(CharType type) {
    return DataChar::Instance().GetCharInfoByType(type).name;
}

std::string PlayerCaption(std::string_view name, CharType type, std::string_view separator) {
    const std::string character = CharacterName(type);
    // Player names are escaped so that markup typed into one is not applied; the character's name
    // is added as markup by Highlight.
    if (name.empty() || name == character) return Text::Escape(name);
    return Text::Escape(name).append(separator) + Highlight(character);
}

Sprite Portrait(CharType type) {
    const DataChar::CharInfo& info = DataChar::Instance().list_char.at(static_cast<size_t>(type));
    // A character without an icon of its own gets the general picture of its group.
    return info.icon ? info.icon : Sprite::Parse(info.group == CharGroupType::ck ? "Icons/chicken" : "Icons/hunter");
}

Ref<SceneObject> BodyOf(const CharacterCtrl& character) {
    return character.cIsDead || character.cIsOut ? character.modelScript->obj_model : character.object;
}

Quat Heading(Vec2 direction) {
    // Straight up, (0, 1), gives 0 degrees. To the right, (1, 0), gives atan2(1, 0) = 90, negated
    // to -90, a quarter turn clockwise.
    return Euler(0, 0, -std::atan2(direction.x, direction.y) * RadToDeg);
}

ChickenStatus ChickenStatus::Of(const CharacterCtrl& chicken) {
    // The first match decides, so a dead chicken stays dead whatever its other flags say.
    // Truncation turns a health of 1.9 into 1, and two statuses compare as different only when a
    // whole step is passed.
    if (chicken.cIsDead) return {CKState::dead, 0};
    if (chicken.cIsOut) return {CKState::outDoor, 2};
    if (chicken.beHonged) return {CKState::hook, TruncateToInt(chicken.beHongTime)};
    return {CKState::normal, TruncateToInt(chicken.HP())};
}

std::string ChickenStatus::Caption() const {
    constexpr int WoundedText = 4, DownText = 5;
    // The state's own value picks the text, except that a normal chicken at 0 uses text 5 and at 1
    // uses text 4. On the hook, a number of 64 adds 64%.
    int text = static_cast<int>(state);
    if (state == CKState::normal && number == 0) text = DownText;
    if (state == CKState::normal && number == 1) text = WoundedText;
    // A hooked chicken's number is the share of its time on the fire that is left.
    return DataUI::Instance().GetCkState(text) + (state == CKState::hook ? ToText(number) + "%" : "");
}

}  // namespace Hud
