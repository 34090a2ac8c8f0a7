/*
 * Loads the player's items and hands each to the holder that its id belongs to, keeping the skin
 * pieces here. Without a client the holders read their own preferences; with one, the server's
 * text is split into lines and each usable line goes through TakeItem. That step changes memory
 * only, and TakeItemList writes to the preferences after the last line. GetAllItemOverage later
 * gathers counts back from the same holders.
 */
#include "playerdata/inventory/PD_Item.h"

#include "backend/DBClient.h"
#include "data/records/ItemId.h"
#include "data/tables/DataItem.h"
#include "engine/storage/Prefs.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"

namespace PlayerData {

DEFINE_COMPONENT(PD_Item)

void PD_Item::Net_LoadItem(Callback<bool> done) {
    if (!client) {
        pManager->PowerClip()->LoadLocal();
        pManager->CharLevel()->LoadLocalClips();
        for (const auto& row : StoredText::Rows(SKINCLIP, '|', ',', 2)) SetSkinClipByItemId(row[0], row[1], false);
        return done(true);
    }
    const auto take = [this, done](const std::string& answer) {
        // A timeout is the one answer reported as a failure. An empty answer counts as success and
        // leaves the stock as it is.
        if (answer == DBClient::Timeout) return done(false);
        if (!answer.empty()) TakeItemList(answer);
        done(true);
    };
    Request(&DBClient::LoadItemList, take);
}

// One "item id,count[,level]" a line.
void PD_Item::TakeItemList(const std::string& text) {
    for (const std::string& line : StoredText::EndedLines(text)) {
        auto fields = StoredText::Numbers(line, ',');
        // Makes the optional level safe to index: "12,5" gives a count of 5 and level 0. A line
        // whose id or count cannot be read is dropped.
        fields.resize(3);
        if (fields[0] && fields[1]) TakeItem(*fields[0], *fields[1], fields[2].value_or(0));
    }
    // TakeItem passes false for beSave, so these saves come once after the loop instead of
    // rewriting the whole text for each item.
    pManager->PowerClip()->SaveLocal();
    pManager->CharLevel()->SaveCharClips();
    SaveSkinClips();
}

void PD_Item::TakeItem(int itemId, int count, int level) {
    // Power clips are recognised by the table, so this test comes before the id ranges. The ranges
    // are then tested from the highest start downwards; with the order reversed, skin pieces would
    // also pass the talent clip test. An id that matches nothing ends in the character branch,
    // which ignores unknown ids.
    if (DataItem::Instance().GetPowerClipByItemId(itemId).isHave) {
        pManager->PowerClip()->SetPowerClip(itemId, level, count, false);
    } else if (itemId >= ItemId::FirstSkinPiece) {
        SetSkinClipByItemId(itemId, count, false);
    } else if (itemId >= ItemId::FirstTalentClip) {
        pManager->CharLevel()->SetTalentClipByItemId(itemId, count, false);
    } else {
        pManager->CharLevel()->SetCharClipByItemId(itemId, count, false);
    }
}

void PD_Item::SetSkinClipByItemId(int id, int num, bool beSave) {
    // The screens look the piece's skin up, so one of no skin is not kept.
    const SkinInfo skin = GetSkinByItemId(id);
    if (PD_Skin::IsKnownSkin(static_cast<int>(skin.type), skin.id)) list_skinClip[id] = num;
    // Saves even when the id was refused; the text then holds the unchanged list.
    if (beSave) SaveSkinClips();
}

void PD_Item::SetSkinClipAdd(int id, int num) {
    const int* held = list_skinClip.Find(id);
    // An id that is not held yet counts as 0, and the sum is made in 64 bits so that it cannot
    // overflow an int.
    SetSkinClipByItemId(id, Limited(int64_t{num} + (held ? *held : 0), INT32_MIN), true);
}

int PD_Item::SkinClipCount(int itemId) const {
    const int* held = list_skinClip.Find(itemId);
    return held ? *held : 0;
}

void PD_Item::SaveSkinClips() const {
    Prefs::SetString(SKINCLIP, StoredText::JoinAs(list_skinClip, "|", [](const auto& entry) {
                         return Format("{0},{1}", entry.first, entry.second);
                     }));
}

PD_Item::SkinInfo PD_Item::GetSkinByItemId(int itemId) {
    if (itemId < ItemId::FirstSkinPiece) return {};
    const int offset = itemId - ItemId::FirstSkinPiece;
    // The ids of each skin type form one block. If SkinsPerType were 100, offset 203 would give
    // type 2 and skin 3. The type has no upper check here, which is why SetSkinClipByItemId asks
    // IsKnownSkin before it keeps a piece.
    return {static_cast<SkinType>(offset / ItemId::SkinsPerType), offset % ItemId::SkinsPerType};
}

BoxClipInfo PD_Item::GetBoxClipByItemId(int itemId) {
    // Goes by the id ranges alone, without the table lookup that TakeItem makes, and describes a
    // single piece. The id is narrowed to 16 bits, so it must not exceed 32767.
    const BoxClipInfo::Kind kind = itemId < ItemId::FirstCharPiece   ? BoxClipInfo::PowerClip
                                   : itemId < ItemId::FirstSkinPiece ? BoxClipInfo::CharacterPiece
                                                                     : BoxClipInfo::SkinPiece;
    return {kind, static_cast<int16_t>(itemId), 1};
}

std::vector<BoxClipInfo> PD_Item::GetAllItemOverage() const {
    std::vector<BoxClipInfo> surplus;
    const auto add = [&surplus](BoxClipInfo::Kind kind, int itemId, int count) {
        if (count > 0) surplus.push_back({kind, static_cast<int16_t>(itemId), count});
    };
    const Ref<PD_Char> characters = pManager->CharLevel();
    for (const auto& [type, character] : characters->GetCharLevelAll()) {
        const PD_Char::CharClipInfo& pieces = characters->GetCharClipByCharType(type);
        // Pieces count as surplus only at the top level, because below it they still pay for the
        // next one. Nothing is taken from the stock here.
        if (character.level >= character.levelMax) add(BoxClipInfo::CharacterPiece, pieces.itemId, pieces.num);
    }
    for (const auto& clip : pManager->PowerClip()->GetAllPowerClip()) {
        if (clip.level >= clip.levelMax) add(BoxClipInfo::PowerClip, clip.itemId, clip.number);
    }
    for (const auto& [itemId, count] : list_skinClip) add(BoxClipInfo::SkinPiece, itemId, count);
    return surplus;
}

}  // namespace PlayerData
