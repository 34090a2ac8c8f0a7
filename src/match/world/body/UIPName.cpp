#include "match/world/body/UIPName.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataUI.h"
#include "engine/core/Strings.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "match/characters/CharacterCtrl.h"

namespace {
constexpr std::array<float, CharTypeCount> list_up{7, 3.3f, 3.6f, 3.2f, 6.5f, 3.5f, 3.5f, 6, 3.6f, 6.5f, 3.6f};
constexpr float OutOfSight = 10000;
constexpr float BadgeGap = 0.4f;
constexpr float ClearanceLift = 1.3f;  // Over a carried bomb, or a body on the spit.
}  // namespace

DEFINE_COMPONENT(UIPName)

void UIPName::InitPNameOne(CharType type, const std::string& name, int level) {
    height = list_up.at(static_cast<int>(type));
    ShowPNameInfo(true);
    UpNamePos(true);
    WorldText& label = *Require<WorldText>();
    label.text = name;

    const Ref<SpriteRenderer> badge = Child<SpriteRenderer>("CLevelIcon");
    badge->object->SetActive(level > 0);
    if (level <= 0) return;
    badge->sprite = DataUI::Instance().GetCharLevelIcon(DataChar::Instance().GetGroup(type), level);
    float width = 0;
    for (const char32_t code : ToUtf32(name)) width += Font::Advance(code, true) * label.height;
    badge->object->SetLocalPosition({name.empty() ? 0 : -width / 2 - BadgeGap, 0, 0});
}

void UIPName::UpNamePos(bool up) {
    isUp = up;
    Place(0);
}

void UIPName::Place(float lift) {
    object->SetLocalPosition(Axis::Up * (isUp ? height + lift : OutOfSight));
}

void UIPName::ShowCopySkill(bool show) {
    Child("CanCopy")->SetActive(show);
}

void UIPName::OnLateStep() {
    static const Quat towardCamera = Euler(60, 0, 0);
    object->SetRotation(towardCamera);
    // The tag of a dead chicken stays behind with its body.
    if (const auto owner = object->GetInParents<CharacterCtrl>()) {
        Place(owner->childBoom || owner->beHonged ? ClearanceLift : 0);
    }
}
