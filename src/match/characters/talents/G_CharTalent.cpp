/*
 * Turns trained talent levels into numbers and keeps the one growing talent in step with the
 * match. Init looks up the trained values, and TalentLateInit applies talents 7 and 8, notes the
 * base values and picks the growing talent. From then on OnStep measures the match through the
 * rule for that character type and talent, and calls Apply when the measure has changed. Measures
 * that the match does not hold are gathered by event listeners in one shared counter, which works
 * because a single growing talent is followed.
 */
#include "match/characters/talents/G_CharTalent.h"

#include "data/tables/DataChar.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/G_Trap.h"

namespace {

constexpr int FirstGrowing = 3, LastGrowing = 6;
// In the unit of gameTime. With 200 of 420 left, periodsLeft is 2 and periodsUsed is 3: both are
// cut to whole periods, so the two need not add up to the 6 of the whole match.
constexpr float PeriodLength = 70;
// Caps on how often an event can raise a talent. They are applied when measuring, so the counter
// itself runs on.
constexpr int MostCures = 4, MostWounds = 5, MostCopies = 5;

template <class Range, class Predicate>
int CountIf(const Range& range, Predicate predicate) {
    return static_cast<int>(std::ranges::count_if(range, predicate));
}

}  // namespace

DEFINE_COMPONENT(G_CharTalent)

G_CharTalent::Rule G_CharTalent::RuleOf(CharType type, int talent) {
    using enum Measure;
    using enum Effect;
    // By CharType, talents 3 to 6.
    // clang-format off
    static constexpr Rule rules[CharTypeCount][4] = {
        {{gearsShut, value},             {gearsOpen, value},             {chickensAlive, value},          {chickensDead, value}},
        {{chickensAlive, speed},         {chickensDead, speed},          {periodsLeft, skill1CoolDown},   {periodsUsed, skill1CoolDown}},
        {{gearsShut, skill1CoolDown},    {gearsOpen, skill1CoolDown},    {chickensAlive, value},          {chickensDead, value}},
        {{cures, warningDistance},       {rescues, warningDistance},     {chickensAlive, speed},          {chickensDead, speed}},
        {{birdsOut, speed},              {trapsOut, speed},              {birdsInStock, speed},           {trapsInStock, speed}},
        {{gearsShut, skill1CoolDown},    {gearsOpen, skill1CoolDown},    {gearsSeen, value},              {gearsSeen, speed}},
        {{periodsLeft, warningDistance}, {periodsUsed, warningDistance}, {wounds, value},                 {wounds, skill1CoolDown}},
        {{shotsHit, shotRefill},         {shotsMissed, shotRefill},      {chickensAlive, dogRecovery},    {chickensDead, dogRecovery}},
        {{copies, value},                {copiedOnce, speed},            {chickensAlive, skill1CoolDown}, {chickensDead, skill1CoolDown}},
        {{periodsLeft, speed},           {periodsUsed, speed},           {gearsShut, value},              {gearsOpen, value}},
        {{wasWounded, speed},            {wasWhole, speed},              {chickensAlive, value},          {chickensDead, value}},
    };
    // clang-format on
    return rules[static_cast<int>(type)][talent - FirstGrowing];
}

void G_CharTalent::Init(Ref<CharacterCtrl> character, CharType type, std::span<const std::array<int, 2>> talents) {
    ctrl = character;
    levelCon = G_LevelControl::Instance();
    charType = type;
    list_talentUse = {};
    const auto record = DataChar::Instance().GetCharInfoByType(type);
    for (const auto& [talent, level] : talents) {
        // Talent numbers outside 0 to 8 are passed over.
        if (!HasIndex(list_talentUse, talent)) continue;
        const std::vector<float>& power = record.talent.at(talent).info.power;
        // Levels count from 1, so level 3 reads power[2]. Level 0, or one beyond the table, gives
        // 0, which the rest of the code takes as untrained.
        list_talentUse[talent] = level >= 1 && level <= Count(power) ? power[level - 1] : 0;
    }
    list_talent = list_talentUse;
}

// Without a character nothing is set up: growingTalent stays empty, and OnStep then returns before
// it measures.
void G_CharTalent::TalentLateInit() {
    if (!ctrl) return;
    // This must come before the bases are noted, since it may shorten skill1Cd. Were the base
    // taken earlier, the first Apply to that cool-down would undo the reduction.
    ApplyTopTalent();
    skill1Base = ctrl->skill1Cd;
    warningBase = ctrl->cheakLmDis;
    shotRefillBase = ctrl->lm3ShooterCd;
    // Stops at the first trained talent, so if several were trained the lowest number would count.
    for (int talent = FirstGrowing; talent <= LastGrowing && !growingTalent; ++talent) {
        if (list_talentUse[talent] <= 0) continue;
        growingTalent = talent;
        const Measure measure = RuleOf(charType, talent).measure;
        CountOccurrences(measure);
        // These keep their trained value until they are first counted.
        if (measure == Measure::gearsSeen || measure == Measure::wounds || measure == Measure::copies) lastMeasured = 0;
    }
}

// Talents 7 and 8, as far as they are more than a value that others read.
void G_CharTalent::ApplyTopTalent() {
    // Either value is 0 when untrained, which makes the unconditional formulas below leave their
    // fields as they were.
    const float seventh = list_talentUse[7], eighth = list_talentUse[8];
    const bool isOffline = levelCon->isLocalMode;
    // A percentage: 15 leaves 0.85 of the cool-down.
    if (charType == CharType::person) ctrl->skill3Cd *= 1 - seventh / 100;
    if (charType == CharType::hunter) ctrl->skill1Cd *= 1 - eighth / 100;
    // An amount and not a percentage: 50 takes 0.5 off the cool-down, whatever its length.
    if (charType == CharType::engineer) ctrl->skill3Cd -= seventh / 100;
    if (charType == CharType::shooter) ctrl->lmBodyEff->talentLineSpeedUp = 1 + eighth / 100;
    // Replaces the distance outright. As at most one of the two is trained, the larger is the
    // trained one.
    if (charType == CharType::copy && std::max(seventh, eighth) > 0) ctrl->copyDis = std::max(seventh, eighth);

    // Here the value is a time. Each burst starts it afresh, and OnStep counts it down and clears
    // the flag.
    if (charType == CharType::person && eighth > 0) {
        ctrl->OnLmStartSpeed.Add(this, [this, eighth] {
            personNoHitDelay = true;
            personNoHitTime = eighth;
        });
    }
    // Here the value is a number of cures: at 3, the third one sets the health to 2 and the count
    // starts again. This runs in local mode alone.
    if (charType == CharType::cure && seventh > 0 && isOffline) {
        ctrl->OnMyCureOK.Add(this, [this, seventh] {
            if (++curesTowardHealing < seventh) return;
            curesTowardHealing = 0;
            ctrl->Net_SetCkHP(2, false);
        });
    }
    // Here the value is the time until the wound heals. Reaching 1 health starts the countdown,
    // and a change to any other health cancels it.
    if (charType == CharType::muscle && seventh > 0 && isOffline) {
        ctrl->OnHpChance.Add(
            this, [this, seventh](int hp) { muscleHP1Time = hp == 1 ? std::optional{seventh} : std::nullopt; });
    }
}

// Some measures cannot be read off the match, and are counted as they happen.
void G_CharTalent::CountOccurrences(Measure measure) {
    // Only the growing talent's measure is subscribed, so the counter has a single meaning during
    // a match.
    const auto count = [this] { ++occurrences; };
    switch (measure) {
        case Measure::cures: return ctrl->OnMyCureOK.Add(this, count);
        case Measure::rescues: return ctrl->OnMyHelpOK.Add(this, count);
        case Measure::wounds: return ctrl->OnHpDown.Add(this, count);
        case Measure::copies:
        case Measure::copiedOnce: return ctrl->OnUseCopy.Add(this, count);
        // The event brings the total so far, so it replaces the counter instead of adding to it.
        case Measure::gearsSeen: return levelCon->OnGearLook.Add(this, [this](int seen) { occurrences = seen; });
        // The comparison adds 1 when the health falls or returns to 1, and 0 otherwise. Measured
        // later caps the sum at 1.
        case Measure::wasWounded: return ctrl->OnHpChance.Add(this, [this](int hp) { occurrences += hp == 1; });
        case Measure::shotsHit:
        case Measure::shotsMissed:
            // Counts a shot when its outcome is the wanted one: under shotsMissed, a miss compares
            // false with false and adds 1.
            return ctrl->OnShooterEvent.Add(
                this, [this, measure](bool isHit) { occurrences += isHit == (measure == Measure::shotsHit); });
        default: return;
    }
}

// Gives the whole number by which OnStep multiplies the trained value. Some cases read the match
// as it is now and can fall again; those based on added-up events can only rise to their cap.
int G_CharTalent::Measured(Measure measure) const {
    // A gear's hp is the work left on it, so none left means open.
    const auto isOpen = [](const auto& gear) { return gear.hp <= 0; };
    const auto isDead = [](Ref<CharacterCtrl> chicken) { return chicken->cIsDead; };
    switch (measure) {
        case Measure::gearsShut: return CountIf(levelCon->list_gear, std::not_fn(isOpen));
        case Measure::gearsOpen: return CountIf(levelCon->list_gear, isOpen);
        case Measure::chickensAlive: return CountIf(levelCon->ckCtrl, std::not_fn(isDead));
        case Measure::chickensDead: return CountIf(levelCon->ckCtrl, isDead);
        case Measure::periodsLeft: return TruncateToInt(levelCon->gameTime / PeriodLength);
        case Measure::periodsUsed: return TruncateToInt((levelCon->gameTimeMax - levelCon->gameTime) / PeriodLength);
        case Measure::birdsOut: return G_Bird::GetLiveBirdsCnt();
        case Measure::trapsOut: return G_Trap::GetLiveTrapCnt();
        case Measure::birdsInStock: return ctrl->lm2Bird;
        case Measure::trapsInStock: return ctrl->lm2Trap;
        case Measure::cures:
        case Measure::rescues: return std::min(occurrences, MostCures);
        case Measure::wounds: return std::min(occurrences, MostWounds);
        case Measure::copies: return std::min(occurrences, MostCopies);
        case Measure::copiedOnce:
        case Measure::wasWounded: return std::min(occurrences, 1);
        case Measure::wasWhole: return 1;  // Every chicken starts so.
        case Measure::shotsHit:
        // One matching shot gives 2, two give 3, and so on without a cap.
        case Measure::shotsMissed: return occurrences == 0 ? 0 : occurrences + 1;  // The first counts double.
        case Measure::gearsSeen: break;
    }
    return occurrences;
}

void G_CharTalent::Apply(int talent, Effect effect, float percent) {
    const float fraction = percent / 100;
    // Those who read list_talent see the grown percentage, whatever the effect is.
    list_talent[talent] = percent;
    switch (effect) {
        case Effect::value: break;
        case Effect::speed:
            // The old multiplier goes first, or each change would stack another on top. For a
            // trained 3 and a measure of 4, the new one is 1.12.
            ctrl->RemoveSpeedMul(speedId);
            speedId = ctrl->SetSpeedMul(1 + fraction, CharacterCtrl::Forever);
            break;
        // Each of these starts from the noted base, so a new percentage replaces the last one and
        // does not compound. From a base of 20, 10 per cent gives 18 and a later 20 per cent gives
        // 16.
        case Effect::skill1CoolDown: ctrl->skill1Cd = skill1Base * (1 - fraction); break;
        case Effect::warningDistance: ctrl->cheakLmDis = warningBase * (1 + fraction); break;
        case Effect::shotRefill: ctrl->lm3ShooterCd = shotRefillBase * (1 - fraction); break;
        case Effect::dogRecovery: ctrl->myDog->SetHpRecoveryScale(1 + fraction); break;
    }
}

void G_CharTalent::OnStep() {
    if (personNoHitDelay && (personNoHitTime -= Time::DeltaTime) <= 0) personNoHitDelay = false;
    if (muscleHP1Time && (*muscleHP1Time -= Time::DeltaTime) <= 0) {
        // Emptied so that the healing is asked for once and not in every step that follows.
        muscleHP1Time.reset();
        ctrl->Net_SetCkHP(2, false);
    }

    if (!growingTalent) return;
    const Rule rule = RuleOf(charType, *growingTalent);
    // Leaves before lastMeasured is updated, so the effect is still applied as soon as the dog
    // exists.
    if (rule.effect == Effect::dogRecovery && !ctrl->myDog) return;
    const int measured = Measured(rule.measure);
    // An empty lastMeasured differs from any number, so the first step applies even a measure of 0
    // and list_talent drops from the trained value to 0.
    if (std::exchange(lastMeasured, measured) != measured)
        Apply(*growingTalent, rule.effect, list_talentUse[*growingTalent] * measured);
}
