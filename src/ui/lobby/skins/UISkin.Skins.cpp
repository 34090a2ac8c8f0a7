#include "ui/lobby/skins/UISkin.h"

#include "data/goods/GoodsHelper.h"
#include "data/tables/DataSkin.h"
#include "data/text/DataLang.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Skin.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/UISelection.h"
#include "ui/rooms/match/UIMatch.h"
#include "ui/rooms/showroom/MatchChar.h"

using PlayerData::Manager;

namespace {

constexpr int WornText = 3, NotOwnedText = 21, EquippedText = 22, NotEquippedText = 23;
constexpr int BoughtText = 64, NotBoughtText = 65;
constexpr int GemsInStore = 0;

int DefaultSkin(CharType character, SkinType type) {
    return DataSkin::Instance().GetSkinDefult(character).at(static_cast<size_t>(type));
}

void ShowSkin(Ref<SceneObject> card, SkinType type, int index) {
    const DataSkin::SkinUIInfo skin = DataSkin::Instance().GetSkinUIInfo(type, index);
    card->Child<Image>("Icon")->sprite = skin.icon;
    card->Child<Text>("Name")->SetText(skin.name);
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
    skinType = isBody ? SkinType::body : gType == CharGroupType::lm ? SkinType::weapon : SkinType::foot;
    Show()->Child("ListSkin/Sheet/SkinType/Skin0/On")->SetActive(isBody);
    Show()->Child("ListSkin/Sheet/SkinType/Skin1/On")->SetActive(!isBody);
    ResetSkinList();
    SkinLookChance(LookedAt());
}

void UISkin::ResetSkinList() {
    for (const SkinInfo& row : std::exchange(list_skin, {})) DestroyNow(row.rect);
    const auto view = Show()->Child<UILayoutDrag>("ListSkin/Sheet/List");
    for (const int index : DataSkin::Instance().GetSkinByCharType(CurrentChar(), skinType, true)) {
        const Ref<SceneObject> row = UISelection::CreateToChildZero(view->Child("Move/Skin"));
        row->name = Format("Skin_{0}", index);
        row->SetActive(true);
        row->Child<Button>("Back")->onClick.Add(this, [this, index] { SkinLookChance(index); });
        ShowSkin(row->Child("Back"), skinType, index);
        list_skin.push_back({index, OwnsSkin(index), row});
    }
    view->Init(Count(list_skin), 0, 0);
    ShowSkinStates();
}

void UISkin::ShowSkinStates() {
    const auto& [wornColor, ownedColor, missingColor] = color_skinState;
    for (const SkinInfo& row : list_skin) {
        const bool isWorn = row.unLock && row.id == Worn();
        const auto state = row.rect->Child<Text>("Back/State");
        state->color = isWorn ? wornColor : row.unLock ? ownedColor : missingColor;
        state->SetText(Lang(LangGroup::skin, isWorn ? WornText : NotOwnedText));
        state->object->SetActive(isWorn || !row.unLock);
        row.rect->Child("Back/Lock")->SetActive(!row.unLock);
    }
}

void UISkin::SkinLookChance(int skinIndex) {
    LookedAt() = skinIndex;
    for (const SkinInfo& row : list_skin) MarkChosen(row.rect, row.id == skinIndex);
    ShowWayToSkin();
    Preview();
    if (IsPicker() && listSkinIsOpen && skinIndex != Worn()) Btn_SkinEquip();
}

// Shows the one thing that stands between the player and wearing the skin looked at.
void UISkin::ShowWayToSkin() {
    const Ref<SceneObject> box = Show()->Child("SkinInfo");
    for (const Ref<SceneObject> part : box->Children()) part->SetActive(false);

    const int index = LookedAt();
    if (!OwnsSkin(index)) {
        if (const SkinBuyInfo offer = CheakCanBuySkin(skinType, index); offer.canBuy) return OfferSkin(offer.info);
    } else if (Owns(CurrentChar())) {
        return box->Child("Btn_Equip")->SetActive(index != Worn());
    } else if (index != DefaultSkin(CurrentChar(), skinType)) {
        return box->Child("CharLock")->SetActive(true);
    }
    const auto way = box->Child<Text>("GetWay");
    way->SetText(Lang(LangGroup::skin, DataSkin::Instance().GetSkinInfoAll(skinType, index).getWayHaiwai));
    way->object->SetActive(true);
}

void UISkin::Preview() {
    const auto showroom = UISelection::Instance()->CharShowScript();
    if (skinType == SkinType::body)
        showroom->CreateMyCharSkin(false, gType, CurrentChar(), LookedAt(), MatchChar::NoWeapon);
    if (!IsPicker() && gType == CharGroupType::lm) {
        showroom->CreateLMWeapon(false, skinLook.at(static_cast<size_t>(SkinType::weapon)));
    }
}

void UISkin::Btn_SkinEquip() {
    const CharType character = CurrentChar();
    if (!Owns(character) || !OwnsSkin(LookedAt())) return;
    const auto take = [this, character](bool isOk) {
        const std::string text =
            isOk ? Lang(LangGroup::skin, EquippedText) : Lang(LangGroup::skin, NotEquippedText) + "!";
        Panel_Delay::Instance()->ShowDelayResult(text);
        if (!isOk) return;
        ShowSkinStates();
        ShowWayToSkin();
        if (IsPicker()) UISelection::Instance()->UI_Match()->UpMySkin(character);
    };
    Panel_Delay::Instance()->PanelShow();
    Manager::Instance()->Skin()->SetSkinUse(character, skinType, LookedAt(), {this, take});
}

// ---- Buying. ----

UISkin::SkinBuyInfo UISkin::CheakCanBuySkin(SkinType type, int index) {
    for (const PlayerData::IAPSkinInfo& offer : Manager::Instance()->IAP()->GetIapSkin()) {
        if (offer.sType == type && offer.id == index) return {true, offer};
    }
    return {};
}

void UISkin::OfferSkin(const PlayerData::IAPSkinInfo& offer) {
    const Ref<SceneObject> question = Show()->Child("PanelBuySkin/Show");
    ShowSkin(question, offer.sType, offer.id);
    for (const Ref<SceneObject> parent : {Show()->Child("SkinInfo"), question}) {
        parent->Child("Btn_BuySkin")->SetActive(true);
        parent->Child<Text>("Btn_BuySkin/Text")->SetText(ToText(offer.price));
    }
}

void UISkin::Btn_SkinBuy() {
    Btn_ClosePanelSkinBuy();
    if (OwnsSkin(LookedAt()) || Panel_Delay::Instance()->IsOpen()) return;
    const PlayerData::IAPSkinInfo offer = CheakCanBuySkin(skinType, LookedAt()).info;
    const auto take = [this, offer](const std::string& answer) { TakePurchase(offer, answer); };
    Panel_Delay::Instance()->PanelShow();
    Manager::Instance()->IAP()->Net_BuySkinOne(skinType, LookedAt(), {this, take});
}

void UISkin::TakePurchase(const PlayerData::IAPSkinInfo& offer, const std::string& answer) {
    if (answer == "notenough" || answer == "not enough") {
        Panel_Delay::Instance()->ShowDelayResult("");
        return Show()->Child("PanelToShop")->SetActive(true);
    }
    const bool isBought = answer == GoodsHelper::RET_OK;
    Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::selection, isBought ? BoughtText : NotBoughtText));
    if (!isBought) return;

    BoxClipInfo price;
    std::vector<BoxClipInfo> goods;  // The holder has granted these.
    GoodsHelper::Budget2PBCIInfo(*GoodsHelper::Instance()->GetBudgetInfo(offer.buyId), price, goods);
    Manager::Instance()->LocalDataAdd({price});
    ResetSkinList();
    SkinLookChance(LookedAt());
}

void UISkin::Btn_OpenPanelSkinBuy() {
    Show()->Child("PanelBuySkin")->SetActive(true);
}

void UISkin::Btn_ClosePanelSkinBuy() {
    Show()->Child("PanelBuySkin")->SetActive(false);
}

void UISkin::Btn_ClosePanelToShop() {
    Show()->Child("PanelToShop")->SetActive(false);
}

void UISkin::Btn_ToShopRmb() {
    Btn_ClosePanelToShop();
    UISelection::Instance()->OpenStore(GemsInStore);
}
