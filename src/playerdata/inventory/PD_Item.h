#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/records/BoxClipInfo.h"
#include "playerdata/SubHolder.h"

namespace PlayerData {

// Loads the player's stock of items and spreads it over the holders. It keeps the skin pieces itself.
class PD_Item : public SubHolder {
public:
    static constexpr const char* SKINCLIP = "SKINCLIP";

    struct SkinInfo {
        SkinType type = SkinType::body;
        int id = -1;  // -1 for an item that is no skin piece.
    };

    void Net_LoadItem(Callback<bool> done);
    void SetSkinClipByItemId(int id, int num, bool beSave);
    void SetSkinClipAdd(int id, int num);
    int SkinClipCount(int itemId) const;

    static SkinInfo GetSkinByItemId(int itemId);
    static BoxClipInfo GetBoxClipByItemId(int itemId);
    // What the player has no more use for: pieces of characters and power clips at their top level, and skin pieces.
    std::vector<BoxClipInfo> GetAllItemOverage() const;

    COMPONENT(PD_Item, SubHolder)

protected:
    void OnInit() override { list_skinClip.clear(); }

private:
    void TakeItemList(const std::string& text);
    void TakeItem(int itemId, int count, int level);
    void SaveSkinClips() const;

    OrderedMap<int, int> list_skinClip;  // The count of each item id.
};

}  // namespace PlayerData
