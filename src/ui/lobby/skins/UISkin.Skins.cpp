/*
 * Keeps the skin list of the character on view: its rows, the choice among them, wearing and
 * buying. SkinTypeChance picks the kind of skin, ResetSkinList rebuilds the rows and
 * SkinLookChance moves the choice. That choice, LookedAt(), is what the way to the skin, the
 * preview, the equip button and the purchase all work from. Equipping and buying answer through
 * callbacks, which then redraw the rows.
 */
#include "ui/lobby/skins/UISkin.h"

#include "data/goods/GoodsHelper.h"
#include "data/tables/DataSkin.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Skin.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/skins/UISkinDrag.h"
#include "ui/rooms/match/UIMatch.h"
#include "ui/rooms/showroom/MatchChar.h"

using PlayerData::Manager;

namespace {

constexpr int GemsInStore = 0;

int DefaultSkin(CharType character, SkinType type) {
    // The list is indexed by SkinType, and `at` throws if a character has no entry for that type.
    return DataSkin::Instance().GetSkinDefult(character).at(static_cast<size_t>(type));
}

void ShowSkin(Image& icon, Text& name, SkinType type, int index) {
    const DataSkin::SkinUIInfo skin = DataSkin::Instance().GetSkinUIInfo(type, index);
    icon.sprite = skin.icon;
    name.SetText(skin.name);
}

}  // namespace

int UISkin::Worn() const {
    return Manager::Instance()->Skin()->GetSkinUseByChar(CurrentChar()).at(static_cast<size_t>(skinType));
}

bool UISkin::OwnsSkin(int index) const {
    // The default footprints come with the chicken, though other chickens have the same.
    if (skinType == SkinType::foot && !Owns(ckType) && index == DefaultSkin(ckType, skinType)) return false;
    return Manager::Instance()->Skin()->CheakIsHaveSkin(static_cast<int>(skinType), index);
}

void UISkin::SkinTypeChance(int skinTypeIndex) {
    const bool isBody = skinTypeIndex == 0;
    // Index 0 is the body tab; any other index is the second tab, which holds weapons for the `lm`
    // group and footprints for the other side.
    skinType = isBody ? SkinType::body : gType == CharGroupType::lm ? SkinType::weapon : SkinType::foot;
    skin0On->SetActive(isBody);
    skin1On->SetActive(!isBody);
    ResetSkinList();
    SkinLookChance(LookedAt());
}

void UISkin::ResetSkinList() {
    list_skin.clear();
    for (const int index : DataSkin::Instance().GetSkinByCharType(CurrentChar(), skinType, true))
        list_skin.push_back({index, OwnsSkin(index), nullptr});
    skinRows.Fill(skinTemplate, Count(list_skin), [this](SkinListRow& row, int at) {
        SkinInfo& skin = list_skin[static_cast<size_t>(at)];
        row.object->name = Format("Skin_{0}", skin.id);
        ShowSkin(*row.icon, *row.txt_name, skinType, skin.id);
        skin.rect = row.object->Get<SkinListRow>();
    });
    skinList->InitSize(Count(list_skin));
    ShowSkinStates();
}

// Reads `unLock` as ResetSkinList stored it but asks for the worn skin anew. That is enough after
// a change of skin, while a purchase needs the whole list rebuilt.
void UISkin::ShowSkinStates() {
    const auto& [wornColor, ownedColor, missingColor] = color_skinState;
    for (const SkinInfo& row : list_skin) {
        const bool isWorn = row.unLock && row.id == Worn();
        Text& state = *row.rect->txt_state;
        state.color = isWorn ? wornColor : row.unLock ? ownedColor : missingColor;
        state.SetText(isWorn ? Tr(Txt::skin_3) : Tr(Txt::skin_21));
        // A skin that is owned but not worn shows no state text.
        state.object->SetActive(isWorn || !row.unLock);
        row.rect->lock->SetActive(!row.unLock);
    }
}

void UISkin::SkinLookChance(int skinIndex) {
    LookedAt() = skinIndex;
    for (const SkinInfo& row : list_skin) MarkChosen(*row.rect, row.id == skinIndex);
    ShowWayToSkin();
    Preview();
    // In a picker with its list open, choosing is wearing. The comparison avoids a request for the
    // skin already worn, and Btn_SkinEquip turns away one that is not owned.
    if (IsPicker() && listSkinIsOpen && skinIndex != Worn()) Btn_SkinEquip();
}

// Shows the one thing that stands between the player and wearing the skin looked at.
void UISkin::ShowWayToSkin() {
    // Everything is hidden first, so each path below only has to show its own part.
    for (const Ref<SceneObject> part : skinInfo->Children()) part->SetActive(false);

    const int index = LookedAt();
    // A missing skin that is on offer shows the purchase; without an offer it drops to the text on
    // how to get it. An owned skin of a character the player lacks shows the lock, unless it is
    // that character's default, which also ends at the text.
    if (!OwnsSkin(index)) {
        if (const SkinBuyInfo offer = CheakCanBuySkin(skinType, index); offer.canBuy) return OfferSkin(offer.info);
    } else if (Owns(CurrentChar())) {
        return btn_equip->object->SetActive(index != Worn());
    } else if (index != DefaultSkin(CurrentChar(), skinType)) {
        return charLock->SetActive(true);
    }
    txt_getWay->SetText(Lang(LangGroup::skin, DataSkin::Instance().GetSkinInfoAll(skinType, index).getWayHaiwai));
    txt_getWay->object->SetActive(true);
}

void UISkin::Preview() {
    const auto showroom = UISelection::Instance()->CharShowScript();
    if (skinType == SkinType::body)
        showroom->CreateMyCharSkin(false, gType, CurrentChar(), LookedAt(), MatchChar::NoWeapon);
    // The body is made with NoWeapon, so the chosen weapon is added after it, on the body tab too.
    if (!IsPicker() && gType == CharGroupType::lm) {
        showroom->CreateLMWeapon(false, skinLook.at(static_cast<size_t>(SkinType::weapon)));
    }
}

void UISkin::Btn_SkinEquip() {
    // Kept for the answer, since the player may be looking at another character by the time it
    // comes.
    const CharType character = CurrentChar();
    if (!Owns(character) || !OwnsSkin(LookedAt())) return;
    const auto take = [this, character](bool isOk) {
        Panel_Delay::Instance()->ShowDelayResult(isOk ? Tr(Txt::skin_22) : Tr(Txt::skin_23) + "!");
        if (!isOk) return;
        ShowSkinStates();
        ShowWayToSkin();
        if (IsPicker()) UISelection::Instance()->UI_Match()->UpMySkin(character);
    };
    Manager::Instance()->Skin()->SetSkinUse(character, skinType, LookedAt(), Busy<bool>(btn_equip, {this, take}));
}

// ---- Buying. ----

UISkin::SkinBuyInfo UISkin::CheakCanBuySkin(SkinType type, int index) {
    for (const PlayerData::IAPSkinInfo& offer : Manager::Instance()->IAP()->GetIapSkin()) {
        if (offer.sType == type && offer.id == index) return {true, offer};
    }
    return {};
}

void UISkin::OfferSkin(const PlayerData::IAPSkinInfo& offer) {
    // The purchase dialog is filled along with the offer, so Btn_OpenPanelSkinBuy only has to show
    // it.
    ShowSkin(*img_askIcon, *txt_askName, offer.sType, offer.id);
    btn_buySkin->SetActive(true);
    txt_buyPrice->SetText(ToText(offer.price));
    txt_askPrice->SetText(ToText(offer.price));
}

void UISkin::Btn_SkinBuy() {
    Btn_ClosePanelSkinBuy();
    if (OwnsSkin(LookedAt()) || IsBusy()) return;
    // Copied into the callback, so the answer is booked against the offer that was bought even if
    // the choice has moved since.
    const PlayerData::IAPSkinInfo offer = CheakCanBuySkin(skinType, LookedAt()).info;
    const auto take = [this, offer](const std::string& answer) { TakePurchase(offer, answer); };
    Manager::Instance()->IAP()->Net_BuySkinOne(skinType, LookedAt(), Busy<std::string>(btn_askBuy, {this, take}));
}

void UISkin::TakePurchase(const PlayerData::IAPSkinInfo& offer, const std::string& answer) {
    // Both spellings mean too little money and lead to the shop prompt instead of the message that
    // the purchase failed.
    if (answer == "notenough" || answer == "not enough") {
        return panelToShop->SetActive(true);
    }
    const bool isBought = answer == GoodsHelper::RET_OK;
    Panel_Delay::Instance()->ShowDelayResult(isBought ? Tr(Txt::selection_64) : Tr(Txt::selection_65));
    if (!isBought) return;

    BoxClipInfo price;
    std::vector<BoxClipInfo> goods;  // The holder has granted these.
    GoodsHelper::Budget2PBCIInfo(*GoodsHelper::Instance()->GetBudgetInfo(offer.buyId), price, goods);
    // Only the price is booked here; adding `goods` as well would count them twice.
    Manager::Instance()->LocalDataAdd({price});
    // The rows hold copies of what was owned, so they are rebuilt before the choice is marked
    // again. In a picker with its list open, the second call also puts on the skin looked at.
    ResetSkinList();
    SkinLookChance(LookedAt());
}

void UISkin::Btn_OpenPanelSkinBuy() {
    panelBuySkin->SetActive(true);
}

void UISkin::Btn_ClosePanelSkinBuy() {
    panelBuySkin->SetActive(false);
}

void UISkin::Btn_ClosePanelToShop() {
    panelToShop->SetActive(false);
}

void UISkin::Btn_ToShopRmb() {
    Btn_ClosePanelToShop();
    UISelection::Instance()->OpenStore(GemsInStore);
}
