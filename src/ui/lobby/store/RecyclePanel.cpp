/*
 * Lists the player's surplus pieces with their worth in rubies and hands them to the backend for
 * conversion. OnPanelOpen fills bciList and the rows from the inventory, OnRecycleBtn sends the
 * listed ids, and TakeAnswer books the result in the player data. isAsking keeps the button to one
 * request at a time, and isClean makes the reopening after a success show an emptied list.
 */
#include "ui/lobby/store/RecyclePanel.h"

#include <string>

#include "backend/DBClient.h"
#include "data/records/RecycleRubies.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_COMPONENT(ItemUIRecycle)
DEFINE_COMPONENT(RecyclePanel, OnRecycleBtn)

using PlayerData::Manager;

namespace {

using ItemId::FirstCharPiece;
using ItemId::FirstSkinPiece;

}  // namespace

void ItemUIRecycle::SetContent(const BoxClipInfo& entry, int rubies) {
    bciInfo = entry;
    const DataUI::ClipInfo look = DataUI::Instance().GetClipUIInfo(entry);
    nameXnumText->SetText(look.title + "\r\nX" + std::to_string(entry.num));
    priceText->SetText(std::to_string(rubies));
    icon->sprite = look.spr;
}

int RecyclePanel::GetRecycleRuby(int itemId, int count) {
    return ItemId::RecycleRubies(itemId, count);
}

void RecyclePanel::OnPanelOpen() {
    object->SetActive(true);
    // Set by TakeAnswer and used up here: this one opening shows an empty list without asking the
    // inventory, and the next goes through Build again.
    if (isClean) {
        isClean = false;
        bciList.clear();
        totleAddRuby = 0;
        clones.Fill(clonePrefab, 0, [](ItemUIRecycle&, int) {});
        return ShowTotal();
    }
    Build();
}

void RecyclePanel::OnPanelClose() {
    object->SetActive(false);
}

void RecyclePanel::Build() {
    bciList = Manager::Instance()->Item()->GetAllItemOverage();
    // The total is summed while the rows are filled, so it is reset before Fill and shown after
    // it. Two entries worth 10 and 15 rubies give 25.
    totleAddRuby = 0;
    clones.Fill(clonePrefab, static_cast<int>(bciList.size()), [this](ItemUIRecycle& row, int index) {
        const BoxClipInfo& entry = bciList[index];
        const int rubies = GetRecycleRuby(entry.id, entry.num);
        totleAddRuby += rubies;
        row.SetContent(entry, rubies);
    });
    ShowTotal();
}

void RecyclePanel::ShowTotal() {
    rubyText->SetText(std::to_string(totleAddRuby));
    emptyText->object->SetActive(bciList.empty());
    btn_recycle->interactable = !bciList.empty();
}

void RecyclePanel::OnRecycleBtn() {
    // A second press while an answer is still due would send the same ids again.
    if (bciList.empty() || isAsking) return;
    const Ref<DBClient> client = Manager::Instance()->GetDBClient();
    // Only the backend may turn pieces into rubies: offline nothing is taken and nothing is granted.
    if (!client) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_recycle_offline));
    std::string listed;
    std::vector<int32_t> ids;
    for (const BoxClipInfo& entry : bciList) {
        listed += "[id:" + std::to_string(entry.id) + ", num:" + std::to_string(entry.num) + "] ";
        // The backend gets only the ids; the counts go to the log alone.
        ids.push_back(entry.id);
    }
    Log::Info("Recycle {}", listed);
    isAsking = true;
    client->ConvertItemToRuby(ids, {this, [this](int32_t rubies, std::vector<int32_t> recycled) {
                                        // Cleared before TakeAnswer, which returns early on a
                                        // refusal, so the player can try again.
                                        isAsking = false;
                                        TakeAnswer(rubies, recycled);
                                    }});
}

void RecyclePanel::TakeAnswer(int32_t rubies, const std::vector<int32_t>& recycled) {
    Log::Info("Recycled for {} rubies, {} pieces", rubies, recycled.size());
    // The backend reports a failure as a negative figure; the pieces stay as they are.
    if (rubies < 0) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_recycle_failed));
    const Ref<Manager> player = Manager::Instance();
    player->SetGoldAdd(rubies, true);
    // The ids lie in ascending bands: power clips below FirstCharPiece, character pieces from
    // there up to FirstSkinPiece, and skin pieces from FirstSkinPiece on. The tests depend on that
    // order. Each count is set to 0, not lowered by the number that was listed.
    for (const int32_t id : recycled) {
        if (id < FirstCharPiece)
            player->PowerClip()->SetPowerClipNum(id, 0);
        else if (id < FirstSkinPiece)
            player->CharLevel()->SetCharClipByItemId(id, 0, true);
        else
            player->Item()->SetSkinClipByItemId(id, 0, true);
    }
    if (!recycled.empty()) Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_recycle_ok));
    // Left for another tab or with the store closed, the tab stays closed: it lists what is left when it opens.
    if (!object->ActiveSelf()) return;
    // Has to be set before OnPanelOpen, which would otherwise rebuild the list from the inventory.
    isClean = true;
    OnPanelOpen();
}
