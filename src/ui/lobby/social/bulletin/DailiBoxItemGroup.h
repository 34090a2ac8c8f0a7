#pragma once

#include "data/records/UserDailyBox.h"
#include "ui/framework/RowList.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"

// The day's boxes as a row of cells on the bulletin's activity page: which are earned, which are opened.
class DailiBoxItemGroup : public Component {
public:
    // Makes the cells at the first call; later calls only paint them.
    void SetContentByData(const UserDailyBox& userData);

    const RowList<DailiBoxSlot>& Cells() const { return boxUIs; }

    Part<DailiBoxSlot> boxItemPrefab;
    COMPONENT(DailiBoxItemGroup, Component, boxItemPrefab)

private:
    RowList<DailiBoxSlot> boxUIs;
};
