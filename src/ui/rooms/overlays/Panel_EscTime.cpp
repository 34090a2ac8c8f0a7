#include "ui/rooms/overlays/Panel_EscTime.h"

#include "engine/core/Strings.h"
#include "match/world/sound/SoundManager.h"
#include "ui/match/HudParts.h"

DEFINE_COMPONENT(Panel_EscTime)

namespace {

constexpr float ShowSeconds = 2.5f;
constexpr std::array PhaseTexts{18, 17, 39};  // By EscType.
constexpr int EscapedText = 19, CookedText = 20, PlayGoesOnText = 21;

std::string Emphasised(int levelText) {
    return Format(Hud::LevelText(levelText), "<color=#E9FF1EFF>", "</color>");
}

}  // namespace

void Panel_EscTime::ShowEsc(EscType type) {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::escWarning, false);
    Announce(Emphasised(PhaseTexts.at(static_cast<size_t>(type))));
}

void Panel_EscTime::ShowMyEnd(MyState state) {
    Announce(Hud::LevelText(state == MyState::isOut ? EscapedText : CookedText) + ", " + Emphasised(PlayGoesOnText));
}

void Panel_EscTime::Announce(std::string text) {
    txt_title->SetText(std::move(text));
    if (IsOpen()) return;
    // Not on the stack: closing under a later panel would leave its entry there, and the back key dead.
    PanelOpen(true, false);
    CallAfter(ShowSeconds, [this] { PanelOpen(false, false); });
}
