#pragma once

#include <cstdint>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "engine/scene/Component.h"
#include "ui/framework/RowList.h"

class Button;
class Image;
class Text;

// One surplus piece and the rubies it brings.
class ItemUIRecycle : public Component {
public:
    void SetContent(const BoxClipInfo& entry, int rubies);

    Part<Text> nameXnumText, priceText;
    Part<Image> icon;
    BoxClipInfo bciInfo;
    COMPONENT(ItemUIRecycle, Component, nameXnumText, priceText, icon)
};

// The store's recycling tab: the pieces the player can no longer use, which one button turns into rubies through the
// backend. The total shown is our estimate; the rubies booked are the backend's figure.
class RecyclePanel : public Component {
public:
    // The rubies an entry is worth by its item id: power clips, character pieces, then the skin pieces by skin type.
    static int GetRecycleRuby(int itemId, int count);

    void OnPanelOpen();
    void OnPanelClose();
    void OnRecycleBtn();
    // The backend's answer: the rubies granted and the pieces it took. A negative figure is a refusal.
    void TakeAnswer(int32_t rubies, const std::vector<int32_t>& recycled);

    int Total() const { return totleAddRuby; }
    const std::vector<BoxClipInfo>& Offered() const { return bciList; }

    Part<ItemUIRecycle> clonePrefab;
    Part<Text> rubyText, emptyText;
    Part<Button> btn_recycle;
    COMPONENT(RecyclePanel, Component, clonePrefab, rubyText, emptyText, btn_recycle)

private:
    void Build();
    void ShowTotal();

    RowList<ItemUIRecycle> clones;
    std::vector<BoxClipInfo> bciList;
    int totleAddRuby = 0;
    bool isClean = false;
    bool isAsking = false;
};
