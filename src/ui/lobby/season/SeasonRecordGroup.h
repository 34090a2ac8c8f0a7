#pragma once

#include "data/books/season/SeasonInfo.h"
#include "ui/framework/RowList.h"
#include "ui/lobby/season/SeasonWidgets.h"

namespace SeasonUI {

// One season of the player's: its name and dates and the division reached; the current one stands out.
class SeasonRecordUI : public Component {
public:
    void SetContent(const Season::SeasonInfo& season, const Season::UserDivisionInfo& udi, bool isFoces);
    void SetAsCurrentSeason(bool isTrue);
    void SetSeason(const Season::SeasonInfo& seasonInfo);
    void SetDivisionInfo(const Season::UserDivisionInfo& udi) { divisionUI->Refresh(udi); }

    Part<Text> seasonNameText, seasonDTText;
    Part<DivisionUI> divisionUI;
    Part<Image> titleBackImg;
    std::vector<Color> colors;  // The current season's, then the finished seasons'.
    COMPONENT(SeasonRecordUI, Component, seasonNameText, seasonDTText, divisionUI, titleBackImg, colors)
};

// The player's seasons, the current one first and then each finished one that the season book knows. It builds
// itself whenever it comes into view.
class SeasonRecordGroup : public Component {
public:
    void PresentAllRecord();
    int Count() const { return items.Count(); }
    Ref<SeasonRecordUI> Item(int index) const { return items.At(index); }

    Part<SeasonRecordUI> seasonRecordItem;
    COMPONENT(SeasonRecordGroup, Component, seasonRecordItem)

protected:
    void OnEnable() override;

private:
    struct Entry {
        const Season::SeasonInfo* season;
        Season::UserDivisionInfo record;
    };
    void Show(const std::vector<Entry>& entries);

    RowList<SeasonRecordUI> items;
    int asked = 0;
};

}  // namespace SeasonUI
