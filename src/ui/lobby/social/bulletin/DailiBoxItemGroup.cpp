/*
 * Makes one cell for each daily box and paints it with the state worked out from the user's
 * record.
 */
#include "ui/lobby/social/bulletin/DailiBoxItemGroup.h"

DEFINE_COMPONENT(DailiBoxItemGroup)

void DailiBoxItemGroup::SetContentByData(const UserDailyBox& userData) {
    boxUIs.NameRows("Box");
    boxUIs.Fill(boxItemPrefab, UserDailyBox::nDailiBox(),
                [&](DailiBoxSlot& cell, int index) { cell.SetBoxUI(index, DailiBoxSlot::StateOf(index, userData)); });
}
