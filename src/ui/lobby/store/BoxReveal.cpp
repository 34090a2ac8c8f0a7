/*
 * Hands bought goods to the first receiver that exists: an installed action, then the lobby
 * panel's instance, and last a plain local booking with a toast. OpenBox and ShowBox both walk
 * this chain and return at the first match, so the goods go one way only. The installed actions
 * are shared state, and a later Set call replaces the earlier action.
 */
#include "ui/lobby/store/BoxReveal.h"

#include "data/tables/DataUI.h"
#include "engine/core/AppStatic.h"
#include "playerdata/Manager.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/Panel_ShowBox.h"
#include "ui/lobby/home/UIHitFace.h"

namespace BoxReveal {

namespace {

AppStatic<OpenBoxAction> openBox;
AppStatic<ShowBoxAction> showBox;

// A character piece may come by its type alone.
std::vector<BoxClipInfo> Normalised(std::vector<BoxClipInfo> goods) {
    for (BoxClipInfo& entry : goods) {
        // An id such as 7 becomes 107, while 107 stays as it is, so a list that has already been
        // through here comes out unchanged.
        if (entry.type == BoxClipInfo::CharacterPiece && entry.id < 100) entry.id += 100;
    }
    return goods;
}

void BookAndName(const std::vector<BoxClipInfo>& goods, const std::string& title) {
    if (goods.empty()) return;
    PlayerData::Manager::Instance()->LocalDataAdd(goods);
    std::string names = title;
    for (const BoxClipInfo& entry : goods) {
        const DataUI::ClipInfo look = DataUI::Instance().GetClipUIInfo(entry);
        // The gap is left out only while the text is still empty, so without a title the toast
        // starts with the first item's name.
        names += (names.empty() ? "" : "  ") + look.title + " " + look.num;
    }
    Panel_Delay::Instance()->ShowDelayResult1(names);
}

}  // namespace

void SetOpenBox(OpenBoxAction action) {
    *openBox = std::move(action);
}

void SetShowBox(ShowBoxAction action) {
    *showBox = std::move(action);
}

void OpenBox(int id, const std::vector<BoxClipInfo>& goods, const Sprite& box) {
    if (*openBox) return (*openBox)(id, Normalised(goods), box);
    if (const Ref<Panel_OpenBox> reveal = Panel_OpenBox::Instance()) return reveal->OpenBox(id, goods, box);
    BookAndName(Normalised(goods), {});
}

void ShowBox(const std::vector<BoxClipInfo>& goods, const std::string& title, bool nextFace, bool addData) {
    // The flags travel on as arguments and the function returns, so the booking and HitFaceNext
    // below run only when neither receiver exists.
    if (*showBox) return (*showBox)(Normalised(goods), title, nextFace, addData);
    if (const Ref<Panel_ShowBox> list = Panel_ShowBox::Instance()) return list->ShowBox(goods, title, nextFace, addData);
    if (addData) BookAndName(Normalised(goods), title);
    if (const Ref<UIHitFace> face = UIHitFace::Instance(); nextFace && face) face->HitFaceNext();
}

}  // namespace BoxReveal
