#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "engine/render/Sprite.h"

// Where the store hands goods that have been bought, to be shown and booked. The box panels of the lobby take these
// over with Set…; until one is installed, the goods are booked at once and a toast names them.
namespace BoxReveal {

using OpenBoxAction = std::function<void(int id, const std::vector<BoxClipInfo>& goods, const Sprite& box)>;
using ShowBoxAction =
    std::function<void(const std::vector<BoxClipInfo>& goods, const std::string& title, bool nextFace, bool addData)>;

void SetOpenBox(OpenBoxAction action);
void SetShowBox(ShowBoxAction action);

// Reveals and books goods just bought. An empty list shows nothing.
void OpenBox(int id, const std::vector<BoxClipInfo>& goods, const Sprite& box);
// Lists goods that came while the player was away; books them when `addData`, and with `nextFace` lets the lobby's
// entry pop-ups go on once it is closed.
void ShowBox(const std::vector<BoxClipInfo>& goods, const std::string& title, bool nextFace, bool addData);

}  // namespace BoxReveal
