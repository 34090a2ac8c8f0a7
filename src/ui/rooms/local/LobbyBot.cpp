#include "ui/rooms/local/LobbyBot.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

constexpr int AvatarCount = 20;
constexpr float ClipMissingChance = 0.4f;  // That a bot does not own a clip.
constexpr float ClipOffChance = 0.5f;      // That it goes without one.
// A draw above entry i stands for level i + 1.
constexpr std::array ClipLevelFloors{118, 68, 38, 18, 8, 3, 1};
// The characters that bots can play, by their index within the side.
constexpr std::array BotHunters{0, 1, 3};
constexpr std::array BotChickens{0, 1, 2, 3};

template <class List>
auto DrawFrom(const List& list) {
    return list.at(Random::Range(0, Count(list)));
}

}  // namespace

int LobbyBot::ClipLevelOf(int draw) {
    return 1 + static_cast<int>(std::ranges::count_if(ClipLevelFloors, [draw](int floor) { return draw <= floor; }));
}

LobbyBot::LobbyBot(int netId, CharGroupType side, std::string name, bool confirmsAtOnce) {
    info.netId = netId;
    info.playerName = std::move(name);
    info.group = static_cast<int>(side);
    // Each comes to the pick with a character of its own rather than all with the side's first.
    info.cType = side == CharGroupType::lm ? DrawFrom(BotHunters) : DrawFrom(BotChickens);
    for (const SkinInfoInGame& skin : GetRandomSkin(info.Character())) info.skin.at(skin.SkinType) = skin.SkinIndex;
    info.avatar = Random::Range(0, AvatarCount);
    matchTime = confirmsAtOnce ? 0 : Random::Range(0.2f, 1.0f);
    theTime = static_cast<float>(Random::Range(3, 30));
    SetPowerClipUse();
}

void LobbyBot::SetPowerClipUse() {
    for (const DataItem::PowerClipInfo& clip : DataItem::Instance().GetAllPowerClipByGroup(info.Side())) {
        if (Random::Value() <= ClipMissingChance) continue;
        powerClipUse.push_back({clip.item.id, ClipLevelOf(Random::Range(0, ClipDrawRange))});
    }
}

const UIMatch::Skins& LobbyBot::GetRandomSkin(CharType type) {
    if (const UIMatch::Skins* known = skinUse.Find(type)) return *known;
    const DataSkin& table = DataSkin::Instance();
    std::vector<int> bodies = table.GetSkinByCharType(type, SkinType::body, true);
    std::erase_if(bodies, [&](int body) { return !table.CheakAICanUseSkin(body); });
    const int body = bodies.empty() ? table.GetSkinDefult(type).front() : DrawFrom(bodies);

    // One that does not fit is replaced by the match screen.
    const int extra =
        Random::Range(0, table.GetSkinCountByType(type == CharType::person ? SkinType::weapon : SkinType::foot));
    const auto [bodyKind, extraKind] = MatchRoster::ShownSkins(info.Side());
    return skinUse[type] = {MatchRoster::AnnounceSkin(type, bodyKind, body),
                            MatchRoster::AnnounceSkin(type, extraKind, extra)};
}

UIMatch::PowerClipInfo LobbyBot::GetRandomPowerClip() const {
    return Random::Value() > ClipOffChance ? DrawFrom(powerClipUse) : UIMatch::PowerClipInfo{};
}

// A chicken always takes another; a hunter may stay as he is.
int LobbyBot::DrawCharacter() const {
    if (info.Side() == CharGroupType::lm) return DrawFrom(BotHunters);
    std::vector<int> others{BotChickens.begin(), BotChickens.end()};
    std::erase(others, info.cType);
    const float draw = Random::Value();
    return others.at(draw > 0.66f ? 0 : draw < 0.33f ? 1 : 2);
}

void LobbyBot::StepConfirm(UIMatch& screen, float phaseTime) {
    if (matchOk || phaseTime < matchTime) return;
    screen.Net_PlayerMatchOk(info.netId);
    matchOk = true;
}

void LobbyBot::GetReady(UIMatch& screen) {
    if (!std::exchange(isOk, true)) screen.Net_PlayerAllOk(info.netId, true);
}

// Once ready, it keeps its pick: also when the player's readiness, which made it ready early, is taken back.
void LobbyBot::StepSelect(UIMatch& screen, float phaseTime, Timers& timers) {
    if (isOk) return;
    if (phaseTime >= theTime) return GetReady(screen);
    timers.character -= Time::DeltaTime;
    if (timers.character <= 0) {
        info.cType = DrawCharacter();
        screen.Net_PlayerChanceSkin(info.netId, GetRandomSkin(info.Character()));
        screen.Net_PlayerChanceCType(info);
        timers.character = Random::Range(3.0f, 15.0f);
    }
    timers.powerClip -= Time::DeltaTime;
    if (timers.powerClip <= 0) {
        if (!powerClipUse.empty()) screen.Net_PlayerChancePowerClip(info.netId, GetRandomPowerClip());
        timers.powerClip = Random::Range(30.0f, 60.0f);
    }
}
