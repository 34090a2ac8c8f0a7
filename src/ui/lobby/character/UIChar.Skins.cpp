// The skins page of the character screen: the body strip, the tiles of the second kind, wearing and the main
// character of the home screen.

#include "ui/lobby/character/UIChar.h"
#include "data/tables/DataSkin.h"
#include "data/text/DataLang.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_IAP.h"
#include "playerdata/inventory/PD_Skin.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/character/CharText.h"
#include "ui/lobby/character/CharViews.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/rooms/showroom/MatchChar.h"

using PlayerData::Manager;

namespace {

// Used only for the way text of rows of the second kind; body rows keep the text colour they
// already have.
const Color WornColour = Color::Parse("#8eff22");
const Color OwnedColour = Color::Parse("#00d5ff");
const Color MissingColour = Color::Parse("#ff5a5a");

Ref<PlayerData::PD_Skin> Skins() {
    return Manager::Instance()->Skin();
}

// The enum value doubles as an index into charSkinUse and the skinTypeStrings texts, so both must
// stay in the order of SkinType.
size_t Slot(SkinType type) {
    return static_cast<size_t>(type);
}

}  // namespace

// Called by ModuleShow once charType and groupType are set. charSkinUse has to be filled before
// ResetSkinList, because StateOf compares each id with it. For a character the player lacks,
// ResetSkinList does not reload it, so the defaults fetched here stay in force.
void UIChar::SetDetail0() {
    charSkinUse = CharOwned() ? Skins()->GetSkinUseByChar(charType) : DataSkin::Instance().GetSkinDefult(charType);
    if (const auto showroom = MatchChar::Instance()) {
        showroom->CreateMyCharSkin(false, groupType, charType, charSkinUse[Slot(SkinType::body)],
                                   charSkinUse[Slot(ChildKind(groupType))]);
    }
    txt_skinTab1->SetText(CharText::Get().skinTypeStrings[Slot(ChildKind(groupType))]);
    ResetSkinList(true);
}

// Ownership is tested before wearing, so an id in charSkinUse that is missing from the owned list
// is not reported as Worn. That happens with the default skins of a character the player lacks if
// they are not owned: they come out as ForSale or NotForSale. A sale needs both an offer and an
// open shop.
int UIChar::StateOf(SkinType kind, int id, const std::vector<int>& owned) const {
    if (std::ranges::find(owned, id) != owned.end()) return id == charSkinUse[Slot(kind)] ? Worn : Owned;
    const bool sold = UISkin::CheakCanBuySkin(kind, id).canBuy && Manager::Instance()->IAP()->IapIsOpen();
    return sold ? ForSale : NotForSale;
}

// Rebuilds the list and its rows in one go, so that row i shows skins[i]. The click handlers, the
// new marks and the selected indices depend on that match.
void UIChar::FillSkins(RowList<CharSkinRow>& rows, Ref<CharSkinRow> rowTemplate, std::vector<SkinInfo>& skins,
                       SkinType kind) {
    const PlayerData::PD_Skin::SkinLists owned = Skins()->GetSkinByCharType(charType);
    // Gives the reference below a lasting empty list to bind to when the player owns nothing of
    // this kind.
    static const std::vector<int> none;
    const std::vector<int>& ownedOfKind = owned.Contains(kind) ? owned.At(kind) : none;
    skins.clear();
    for (const int id : DataSkin::Instance().GetSkinByCharType(charType, kind, true)) {
        skins.push_back({kind, id, StateOf(kind, id, ownedOfKind)});
    }
    const CharText& texts = CharText::Get();
    const bool isChild = kind != SkinType::body;
    rows.Fill(rowTemplate, std::ssize(skins), [&](CharSkinRow& row, int index) {
        const SkinInfo& skin = skins[index];
        const DataSkin::SkinInfo record = DataSkin::Instance().GetSkinInfoAll(kind, skin.id);
        row.icon->sprite = isChild ? record.icon : record.BigIcon();
        row.txt_name->SetText(Lang(LangGroup::skin, record.name));
        row.wayCoin->SetActive(skin.state == ForSale);
        row.wayText->object->SetActive(skin.state != ForSale);
        if (skin.state == ForSale)
            row.wayGold->SetLiteral(std::to_string(UISkin::CheakCanBuySkin(kind, skin.id).info.price));
        // A skin for sale also falls through to the last text, but its wayText object was switched
        // off above, so that text stays hidden.
        row.wayText->SetText(skin.state == Worn    ? texts.skinBuyStrings[3]
                             : skin.state == Owned ? texts.skinBuyStrings[4]
                                                   : Lang(LangGroup::skin, record.getWayHaiwai));
        if (isChild)
            row.wayText->color = skin.state == Worn ? WornColour : skin.state == Owned ? OwnedColour : MissingColour;
    });
}

// With chanceLook true the selection jumps to the worn skins, as for a newly shown character; with
// false it stays where the player left it, as after wearing one. The worn ids are reloaded first
// because FillSkins derives each state from them.
void UIChar::ResetSkinList(bool chanceLook) {
    if (CharOwned()) charSkinUse = Skins()->GetSkinUseByChar(charType);
    FillSkins(bodyRows, bodyTemplate, list_d0Body, SkinType::body);
    FillSkins(childRows, childTemplate, list_d0SkinChild, ChildKind(groupType));
    const auto wornIndex = [](const std::vector<SkinInfo>& skins, int fallback) {
        const auto worn = std::ranges::find(skins, Worn, &SkinInfo::state);
        return worn != skins.end() ? static_cast<int>(worn - skins.begin()) : fallback;
    };
    if (chanceLook) {
        // A character that wears none of its listed skins starts at the first, whatever the last one showed.
        d0BodyLook = wornIndex(list_d0Body, 0);
        d0SkinChildLook = wornIndex(list_d0SkinChild, 0);
    }
    // The inner max keeps the upper bound at 0 for an empty list, since clamp is undefined when
    // the upper bound is below the lower. Index 5 in a list of three becomes 2. For an empty list
    // the index is 0 and points at nothing, so users must test the list first.
    d0BodyLook = std::clamp(d0BodyLook, 0, std::max(0, Count(list_d0Body) - 1));
    d0SkinChildLook = std::clamp(d0SkinChildLook, 0, std::max(0, Count(list_d0SkinChild) - 1));
    // The pages go in row order, so the strip's page number is also the index into list_d0Body.
    // OnStep relies on this when it passes numNow to SetBodyLook.
    std::vector<Ref<SceneObject>> pages;
    for (int index = 0; index < bodyRows.Count(); ++index) pages.push_back(bodyRows.At(index)->object);
    drag_d0Body->Init(std::move(pages), 1);
    drag_d0Body->SetToNum(d0BodyLook);
    SetSkinTint();
}

// Switches every badge off, then lights those that still have a reason: one new skin is enough for
// its inner tab and for the page's tab. It looks up list entries by row index, so it must run
// after both lists and their rows are filled.
void UIChar::SetSkinTint() {
    const auto skins = Skins();
    tab0Tint->SetActive(false);
    for (const Ref<SceneObject> tint : skinTabTint) tint->SetActive(false);
    const auto mark = [&](RowList<CharSkinRow>& rows, const std::vector<SkinInfo>& list, Ref<SceneObject> tabTint) {
        for (int index = 0; index < rows.Count(); ++index) {
            const bool isNew = skins->CheakSkinIsNew(list[index].sType, list[index].id);
            rows.At(index)->tint->SetActive(isNew);
            if (!isNew) continue;
            tab0Tint->SetActive(true);
            tabTint->SetActive(true);
        }
    };
    mark(bodyRows, list_d0Body, skinTabTint[0]);
    mark(childRows, list_d0SkinChild, skinTabTint[1]);
}

// Any index other than 0 or 1 leaves the page as it is. Applying the look again at the end
// refreshes the button and the stand, and clears the new mark of the selected skin on the page now
// in view only.
void UIChar::SetSkinChance(int index) {
    if (index < 0 || index > 1) return;
    d0SkinIndex = index;
    skinTabOn[0]->SetActive(index == 0);
    skinTabOn[1]->SetActive(index == 1);
    skinPage0->SetActive(index == 0);
    skinPage1->SetActive(index == 1);
    index == 1 ? SetSkinChildLook(d0SkinChildLook) : SetBodyLook(d0BodyLook);
}

// A null skin stands for an empty list and hides the button, as do the states Worn and NotForSale.
// A skin for sale takes label 0 if the character is owned and label 1 if not; an owned skin takes
// label 2.
void UIChar::ShowWearButton(Ref<Button> button, Ref<Text> label, const SkinInfo* skin) const {
    const bool shown = skin && skin->state != NotForSale && skin->state != Worn;
    button->object->SetActive(shown);
    if (!shown) return;
    const auto& labels = CharText::Get().skinBuyStrings;
    label->SetText(skin->state == ForSale ? labels[CharOwned() ? 0 : 1] : labels[2]);
}

// Reached from OnStep when the strip moves, from SetSkinChance and after wearing. d0BodyLook is
// stored before CheakCharMain runs, because that method judges the pair by the stored indices.
void UIChar::SetBodyLook(int index) {
    if (list_d0Body.empty()) return ShowWearButton(btn_d0Body, txt_d0Body, nullptr);
    d0BodyLook = std::clamp(index, 0, Count(list_d0Body) - 1);
    const SkinInfo& body = list_d0Body[static_cast<size_t>(d0BodyLook)];
    ShowWearButton(btn_d0Body, txt_d0Body, &body);
    // The stand is given both skins at once, so the selected second skin is passed along with the
    // body; id 0 goes in when the character has none. ResetSkinList has already clamped
    // d0SkinChildLook to the list.
    const int child = list_d0SkinChild.empty() ? 0 : list_d0SkinChild[static_cast<size_t>(d0SkinChildLook)].id;
    if (const auto showroom = MatchChar::Instance())
        showroom->CreateMyCharSkin(false, groupType, charType, body.id, child);
    CheakCharMain();
    // Looking at a skin uses up its new mark. The badges are worked out again only if a mark was
    // really removed, since others may still keep a tab lit.
    if (Skins()->SkinNewRemove(SkinType::body, body.id)) SetSkinTint();
}

// Unlike the body strip, these tiles call this directly on a tap, so the selection frame is set
// here row by row.
void UIChar::SetSkinChildLook(int index) {
    if (list_d0SkinChild.empty()) return ShowWearButton(btn_d0SkinChild, txt_d0SkinChild, nullptr);
    d0SkinChildLook = std::clamp(index, 0, Count(list_d0SkinChild) - 1);
    for (int row = 0; row < childRows.Count(); ++row) childRows.At(row)->selected->SetActive(row == index);
    const SkinInfo& child = list_d0SkinChild[static_cast<size_t>(d0SkinChildLook)];
    ShowWearButton(btn_d0SkinChild, txt_d0SkinChild, &child);
    // Tracks are not shown on the stand.
    if (const auto showroom = MatchChar::Instance(); showroom && groupType == CharGroupType::lm)
        showroom->CreateLMWeapon(false, child.id);
    CheakCharMain();
    if (Skins()->SkinNewRemove(child.sType, child.id)) SetSkinTint();
}

void UIChar::Btn_BodyUse() {
    if (HasIndex(list_d0Body, d0BodyLook)) Wear(SkinType::body, list_d0Body[static_cast<size_t>(d0BodyLook)].id, true);
}

void UIChar::Btn_SkinChildUse() {
    if (HasIndex(list_d0SkinChild, d0SkinChildLook))
        Wear(ChildKind(groupType), list_d0SkinChild[static_cast<size_t>(d0SkinChildLook)].id, false);
}

// The id is looked up in the list on show to learn its state before anything is sent. What follows
// the request, messages and refresh alike, happens in take once the answer is in.
void UIChar::Wear(SkinType kind, int id, bool isBody) {
    ButtonSound();
    const auto& list = isBody ? list_d0Body : list_d0SkinChild;
    const auto shown = std::ranges::find(list, id, &SkinInfo::id);
    // One for sale is bought on the skin screen, which sells skins.
    if (shown != list.end() && shown->state == ForSale) return Btn_OpenSkins();
    // The character is captured as it was when asked. If the player has moved on before the
    // answer, the message still appears but the page of the other character is left alone.
    const auto take = [this, kind, isBody, type = charType](bool isOk) {
        const CharText& texts = CharText::Get();
        Panel_Delay::Instance()->ShowDelayResult(texts.skinTypeStrings[Slot(kind)] +
                                                 texts.skinUseEndStrings[isOk ? 0 : 1] + "!");
        if (type != charType) return;
        charSkinUse = Skins()->GetSkinUseByChar(charType);
        if (!isOk) return;
        // Passing false keeps the selection on the skin just put on. The look is then applied
        // again, which hides the wear button, as the skin's state is now Worn.
        ResetSkinList(false);
        isBody ? SetBodyLook(d0BodyLook) : SetSkinChildLook(d0SkinChildLook);
    };
    // A skin that is not the player's is refused at once, so the wait always ends.
    Skins()->SetSkinUse(charType, kind, id, Busy<bool>(isBody ? btn_d0Body : btn_d0SkinChild, {this, take}));
}

// The button appears only for an owned character with both selected skins owned, and only if
// character, body or second skin differs from the saved main one. The same character and body with
// another second skin is enough to show it.
void UIChar::CheakCharMain() {
    const auto main = Skins()->GetCharMainInfo();
    const auto ownedState = [](const std::vector<SkinInfo>& list, int index) {
        // This comparison holds only while Worn is numbered above Owned and the two sale states
        // below it, so keep that order when adding states.
        return HasIndex(list, index) && list[static_cast<size_t>(index)].state >= Owned;
    };
    const bool bothOwned = ownedState(list_d0Body, d0BodyLook) && ownedState(list_d0SkinChild, d0SkinChildLook);
    bool differs = false;
    if (bothOwned) {
        differs = main.cType != charType || main.index != list_d0Body[static_cast<size_t>(d0BodyLook)].id ||
                  main.child != list_d0SkinChild[static_cast<size_t>(d0SkinChildLook)].id;
    }
    obj_btnCharMain->SetActive(CharOwned() && bothOwned && differs);
}

void UIChar::Btn_SkinToMain() {
    ButtonSound();
    if (!HasIndex(list_d0Body, d0BodyLook) || !HasIndex(list_d0SkinChild, d0SkinChildLook)) return;
    // The choice is stored before the home screen redraws. Checking again afterwards lets the
    // button disappear, as the pair on show now equals the saved one.
    Skins()->SetCharMainInfo(charType, list_d0Body[static_cast<size_t>(d0BodyLook)].id,
                             list_d0SkinChild[static_cast<size_t>(d0SkinChildLook)].id);
    if (const auto home = UISelection::Instance()->UI_PlayerMain()) home->ResetCharMain();
    CheakCharMain();
    Panel_Delay::Instance()->ShowDelayResult(CharText::Get().charMainString);
}
