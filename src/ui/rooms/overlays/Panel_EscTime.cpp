#include "ui/rooms/overlays/Panel_EscTime.h"

#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "match/world/sound/SoundManager.h"
#include "ui/match/HudParts.h"

DEFINE_SCREEN(Panel_EscTime)

namespace {

constexpr float ShowSeconds = 2.5f;
constexpr std::array PhaseTexts{Txt::level_18, Txt::level_17, Txt::level_39};  // By EscType.

std::string Emphasised(NumberedText text) {
    return Format(Tr(text), "<color=#E9FF1EFF>", "</color>");
}

}  // namespace

void Panel_EscTime::ShowEsc(EscType type) {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::escWarning, false);
    Announce(Emphasised(PhaseTexts.at(static_cast<size_t>(type))));
}

void Panel_EscTime::ShowMyEnd(MyState state) {
    Announce(Tr(state == MyState::isOut ? Txt::level_19 : Txt::level_20) + ", " + Emphasised(Txt::level_21));
}

void Panel_EscTime::Announce(std::string text) {
    txt_title->SetText(std::move(text));
    if (IsOpen()) return;
    // Not on the stack: closing under a later panel would leave its entry there, and the back key dead.
    PanelOpen(true, false);
    CallAfter(ShowSeconds, [this] { PanelOpen(false, false); });
}
