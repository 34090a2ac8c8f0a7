#include "playerdata/boxes/PD_UserGoldBox.h"

#include <cmath>

#include "backend/DBClient.h"
#include "data/records/ItemId.h"
#include "data/tables/DataItem.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/system/PD_Net.h"

namespace PlayerData {

namespace {

using OpenBoxMode = PD_UserGoldBox::OpenBoxMode;
using Entries = std::vector<BoxClipInfo>;

constexpr float MinutesPerToken = 120;
constexpr uint8_t FirstGuideChest = 5;  // The two that the guides hand out open for nothing.
// The tokens that an offline opening counts as held.
constexpr int32_t OfflineBalance = 1000;
constexpr int32_t OneAd = 1;

enum SlotEvent { UnlockBegun, SpedUp, Ready, Opened, SlotEventCount };
AppStatic<std::array<Event<int>, SlotEventCount>> slotEvents;

uint8_t LotteryOf(OpenBoxMode mode) {
    switch (mode) {
        case OpenBoxMode::Time: return DBClient::LotByTime;
        case OpenBoxMode::ADToken: return DBClient::LotByAdToken;
        case OpenBoxMode::CashToken: return DBClient::LotByCashToken;
    }
    throw std::invalid_argument{"why lot?????"};
}

int16_t OfferedCost(OpenBoxMode mode, const GoldBoxInfo& chest) {
    if (mode == OpenBoxMode::Time || chest.boxType >= FirstGuideChest) return 0;
    const float tokens = std::ceil(static_cast<float>(chest.RemaindUnlockMinutes()) / MinutesPerToken);
    return static_cast<int16_t>(std::clamp<float>(tokens, 0, INT16_MAX));
}

void AppendToLog(const std::string& message) {
    DataFolder::Append(PD_UserGoldBox::LogName, Format("[{0}] {1}\r\n", DateTime::Now().ToString(), message));
}

void LogChestEvent(const std::string& message) {
    Log::Info("Log MSG:{}", message);
    if (DataFolder::Exists(PD_UserGoldBox::LogName)) AppendToLog(message);
}

std::string OpeningMessage(int idx, uint8_t boxType, const Entries& entries) {
    const auto write = [](const BoxClipInfo& entry) {
        return Format("[{0},{1},{2}]", entry.type, entry.id, entry.num);
    };
    return Format("==Open Box==\r\nIdx:{0}, Type:{1}, Token:True\r\nBCIList:\r\n{2}", idx, boxType,
                  StoredText::JoinAs(entries, "", write));
}

}  // namespace

DEFINE_COMPONENT(PD_UserGoldBox)

Ref<PD_UserGoldBox> PD_UserGoldBox::Instance() {
    return Scene::FindOrCreate<PD_UserGoldBox>("PD_UserGoldBox");
}

Event<int>& PD_UserGoldBox::beginUnlockEvent() {
    return (*slotEvents)[UnlockBegun];
}

Event<int>& PD_UserGoldBox::trueboByADEvent() {
    return (*slotEvents)[SpedUp];
}

Event<int>& PD_UserGoldBox::boxIsReadyEvent() {
    return (*slotEvents)[Ready];
}

Event<int>& PD_UserGoldBox::openBoxByDTEvent() {
    return (*slotEvents)[Opened];
}

void PD_UserGoldBox::OnCreate() {
    Base::OnCreate();
    if (!DataFolder::Exists(FileName)) SaveLocal();
    if (!DataFolder::Exists(LogName)) AppendToLog("Creat File");
}

void PD_UserGoldBox::OnStep() {
    Base::OnStep();
    // Offline a clock put back after an unlock began would make the chest wait longer than its kind's time. Online the
    // unlock time is the server's, which the local clock does not judge.
    bool isRestarted = false;
    for (int idx = 0; isLoaded && !client && HasSlot(idx); ++idx) {
        isRestarted = userData.allBox.at(idx).StartAgainIfAhead() || isRestarted;
    }
    if (isRestarted) SaveLocal();
    for (int idx = 0; isLoaded && HasSlot(idx); ++idx) {
        GoldBoxInfo& slot = userData.allBox.at(idx);
        if (slot.isReadyOpen || !slot.IsBeginUnlock() || DateTime::Now() < slot.unlockDT) continue;
        slot.isReadyOpen = true;
        boxIsReadyEvent()(idx);
    }
}

void PD_UserGoldBox::LoadUserData(RecordCallback done, bool forceLoad) {
    if (isLoaded && !forceLoad) return done(userData, Result::Ok);
    if (!client) {
        LoadLocal();
        return answers.Answer(done, userData, Result::Ok);
    }
    const auto take = [this, done](const std::optional<UserGoldBox>& record) {
        if (record) {
            userData = *record;
            isLoaded = true;
        }
        answers.Answer(done, userData, record ? Result::Ok : Result::Faild);
    };
    // A load lost with a dead link goes again once the player is signed in anew: the lobby would otherwise go without
    // its chests, the match's new chest with them.
    RequestAgainAfterRelinks(&DBClient::LoadMyTreasure, take);
}

void PD_UserGoldBox::CreatGoldBox(Callback<GoldBoxInfo, int, std::string> done, bool isWinner) {
    const Bytes param{isWinner};
    if (client) return CreateOnline(isWinner, done, MostSends);
    uint8_t boxType = GoldBoxInfo::Empty;
    int32_t idx = -1;
    LocalRecord().CreatBox_Fix(param, boxType, idx);
    SaveLocal();
    const bool isPlaced = boxType != GoldBoxInfo::Empty && HasSlot(idx);
    answers.Answer(done, isPlaced ? userData.allBox[idx] : GoldBoxInfo{}, idx, isPlaced ? Result::Ok : Result::Faild);
}

// The backend's answers carry no request number, so a time-out cannot tell a chest that the dead link swallowed from
// one that the backend put into the row while the link lost its answer. Once the player is signed in anew, the row is
// read back: a chest in a slot that was empty before the send is the match's, and only where there is none does the
// chest go again. A row that was not known before the send cannot tell, and then nothing goes again.
void PD_UserGoldBox::CreateOnline(bool isWinner, Callback<GoldBoxInfo, int, std::string> done, int sendsLeft) {
    const int relinksBefore = PD_Net::Relinks();
    const std::optional<UserGoldBox> before = isLoaded ? std::optional{userData} : std::nullopt;
    const auto take = [this, isWinner, done, sendsLeft, relinksBefore, before](uint8_t boxType, int32_t idx) {
        const bool isUnanswered = boxType == 0 && idx == -1;  // The client's time-out.
        if (!isUnanswered || !before || sendsLeft <= 1) return OnChestCreated(boxType, idx, done);
        const auto readBack = [this, isWinner, done, sendsLeft, before](const UserGoldBox& row,
                                                                        const std::string& loaded) {
            if (loaded != Result::Ok) return OnChestCreated(0, -1, done);
            for (size_t slot = 0; slot < row.allBox.size() && slot < before->allBox.size(); ++slot) {
                if (!before->allBox[slot].IsEmpty() || row.allBox[slot].IsEmpty()) continue;
                Log::Info("CreatGoldBox: put into slot {} by the lost send", slot);
                return answers.Answer(done, row.allBox[slot], static_cast<int>(slot), std::string{Result::Ok});
            }
            CreateOnline(isWinner, done, sendsLeft - 1);
        };
        const auto again = [this, boxType, idx, done, relinksBefore, readBack](bool isLinked) {
            if (!isLinked || PD_Net::Relinks() == relinksBefore || !client) return OnChestCreated(boxType, idx, done);
            LoadUserData({this, readBack}, true);
        };
        PD_Net::Instance()->Net_Relink({this, again});
    };
    Request(&DBClient::CreateTreasure, take, Bytes{isWinner});
}

void PD_UserGoldBox::OnChestCreated(uint8_t boxType, int idx, Callback<GoldBoxInfo, int, std::string> done) {
    LogChestEvent(Format("Creat Box:<idx:{0}, type:{1}>\r\n", idx, boxType));
    // The backend may also name the spare slot.
    if (!HasIndex(UserGoldBox::boxTypeMapping, boxType) || !HasIndex(userData.allBox, idx)) {
        return answers.Answer(done, userData.allBox.back(), int{userData.nBoxCnt}, Result::Timeout);
    }
    userData.allBox[idx] = {.boxType = boxType};
    Log::Info("CreatGoldBox:\r\n{}", UserGoldBox::Serialize(userData));
    answers.Answer(done, userData.allBox[idx], idx, Result::Ok);
}

void PD_UserGoldBox::UnlockBox(uint8_t idx, RecordCallback done) {
    const Bytes param{idx};
    if (!client) {
        std::optional<GoldBoxInfo> slot;
        const std::string result = LocalRecord().BeginUnlock(param, slot);
        if (result == Result::Ok) SaveLocal();
        return answers.Push([this, idx, result, done] {
            done(userData, result);
            if (HasSlot(idx)) beginUnlockEvent()(idx);
        });
    }
    if (!HasSlot(idx)) return answers.Answer(done, userData, Result::Faild);
    const auto take = [this, idx, done](const std::string& result, const std::optional<GoldBoxInfo>& slot) {
        if (result == Result::Ok) TakeSlot(idx, slot);
        Log::Info("BeginUnlock:{}\r\n{}", result, UserGoldBox::Serialize(userData));
        answers.Answer(done, userData, result);
        beginUnlockEvent()(idx);
    };
    // A start that a dead link swallowed is asked again once the player is signed in anew, unless the row, read back
    // first, holds the chest unlocking: then the first send started it, and its answer was lost with the link.
    const auto reload = [this, idx, done, wasStarted = userData.allBox[idx].IsBeginUnlock()](
                            const std::function<void()>& resend, const std::function<void()>& unanswered) {
        const auto readBack = [this, idx, done, wasStarted, resend, unanswered](const UserGoldBox&,
                                                                                const std::string& loaded) {
            if (loaded != Result::Ok) return unanswered();
            if (wasStarted || !HasSlot(idx) || !userData.allBox[idx].IsBeginUnlock()) return resend();
            Log::Info("BeginUnlock: ok by the lost send\r\n{}", UserGoldBox::Serialize(userData));
            answers.Answer(done, userData, std::string{Result::Ok});
            beginUnlockEvent()(idx);
        };
        LoadUserData({this, readBack}, true);
    };
    ChangeAgainAfterRelinks<std::string, std::optional<GoldBoxInfo>>(
        [param](DBClient& db, auto reply) { db.BeginUnlock(param, reply); }, take, reload);
}

void PD_UserGoldBox::TruboAdByAD(uint8_t idx, RecordCallback done) {
    const Bytes param{idx};
    if (!client) {
        std::optional<GoldBoxInfo> slot;
        const std::string result = LocalRecord().TruboBox(param, slot);
        if (result == Result::Ok) SaveLocal();
        answers.Answer(done, userData, result);
        if (HasSlot(idx)) trueboByADEvent()(idx);
        return;
    }
    if (!HasSlot(idx)) return answers.Answer(done, userData, Result::Faild);
    const auto take = [this, idx, done](const std::string& result, const std::optional<GoldBoxInfo>& slot) {
        if (result == Result::Ok) {
            TakeSlot(idx, slot);
            trueboByADEvent()(idx);
        }
        Log::Info("TruboBox:{}\r\n{}", result, UserGoldBox::Serialize(userData));
        answers.Answer(done, userData, result);
    };
    // A chest is sped up once: where the row read back holds it sped up and it was not before, the lost send did it.
    const auto reload = [this, idx, done, wasSpedUp = userData.allBox[idx].IsTruboByAD()](
                            const std::function<void()>& resend, const std::function<void()>& unanswered) {
        const auto readBack = [this, idx, done, wasSpedUp, resend, unanswered](const UserGoldBox&,
                                                                               const std::string& loaded) {
            if (loaded != Result::Ok) return unanswered();
            if (wasSpedUp || !HasSlot(idx) || !userData.allBox[idx].IsTruboByAD()) return resend();
            Log::Info("TruboBox: ok by the lost send\r\n{}", UserGoldBox::Serialize(userData));
            trueboByADEvent()(idx);
            answers.Answer(done, userData, std::string{Result::Ok});
        };
        LoadUserData({this, readBack}, true);
    };
    ChangeAgainAfterRelinks<std::string, std::optional<GoldBoxInfo>>(
        [param](DBClient& db, auto reply) { db.TruboBox(param, reply); }, take, reload);
}

void PD_UserGoldBox::TakeSlot(int idx, const std::optional<GoldBoxInfo>& slot) {
    if (slot && HasSlot(idx)) userData.allBox[idx].CopyFrom(*slot);
}

void PD_UserGoldBox::OpenBoxByDt(uint8_t idx, bool isReplace, OpenCallback done) {
    OpenBoxKer(OpenBoxMode::Time, idx, isReplace, done);
}

void PD_UserGoldBox::OpenBoxByAdToken(uint8_t idx, bool isReplace, OpenCallback done) {
    Log::Info("OpenBoxByAdToken: local {}", ToText(!client));
    if (client) return OpenOnline(OpenBoxMode::ADToken, idx, isReplace, done);
    OpenLocally(OpenBoxMode::ADToken, idx, isReplace, OneAd, done);
}

void PD_UserGoldBox::OpenBoxByCashToken(uint8_t idx, bool isReplace, OpenCallback done) {
    OpenBoxKer(OpenBoxMode::CashToken, idx, isReplace, done);
}

void PD_UserGoldBox::OpenBoxKer(OpenBoxMode tokenType, uint8_t idx, bool isReplace, OpenCallback done,
                                int32_t confirmedPrice) {
    if (client) return OpenOnline(tokenType, idx, isReplace, done);
    const bool paysCash = tokenType == OpenBoxMode::CashToken && confirmedPrice >= 0;
    const int32_t balance = paysCash ? Manager::Instance()->GetRMB() : OfflineBalance;
    OpenLocally(tokenType, idx, isReplace, balance, done, paysCash ? confirmedPrice : -1);
}

void PD_UserGoldBox::OpenOnline(OpenBoxMode mode, uint8_t idx, bool isReplace, OpenCallback done, int sendsLeft) {
    if (!HasSlot(idx) || userData.allBox[idx].IsEmpty()) return AnswerNotOpened(Result::Faild, done);
    const GoldBoxInfo chest = userData.allBox[idx];
    const int relinksBefore = PD_Net::Relinks();

    const auto take = [=, this](const std::optional<Entries>& answer, const std::string& result) {
        if (result == Result::Timeout) {
            const auto again = [=, this](bool isLinked) {
                if (!isLinked || PD_Net::Relinks() == relinksBefore || !client) return AnswerNotOpened(result, done);
                ReopenAfterRelink(mode, idx, isReplace, chest, done, sendsLeft - 1);
            };
            return PD_Net::Instance()->Net_Relink({this, again});
        }
        if (result != Result::Ok) return AnswerNotOpened(result, done);
        const Entries entries = answer.value_or(Entries{});
        LogChestEvent(OpeningMessage(idx, chest.boxType, entries));
        // The chest is gone, even if the reload should fail.
        if (HasSlot(idx)) userData.allBox[idx] = {};
        const auto finish = [=, this](const UserGoldBox&, const std::string&) {
            AnswerOpened(idx, entries, UserGoldBox::GetSkinBoxType(chest.boxType), done);
        };
        LoadUserData({this, finish}, true);
    };
    const auto send = [lottery = LotteryOf(mode), cost = OfferedCost(mode, chest), param = Bytes{idx, isReplace}](
                          DBClient& db, auto reply) { db.Lot(lottery, reply, cost, param); };
    Ask<std::optional<Entries>, std::string>(send, take);
}

// The row read back tells whether the first send opened the chest: then its slot no longer holds it as it was. The
// row carries no mark of a chest's own, so one case is left that it cannot tell: a chest whose unlock had not begun,
// opened for tokens with the spare chest moved into its slot, where that chest is of the same type. Such an opening
// always costs tokens, so there the player's balance of them tells. The record is read back after the last send too,
// which then answers the time-out only where the chest is still there.
void PD_UserGoldBox::ReopenAfterRelink(OpenBoxMode mode, uint8_t idx, bool isReplace, const GoldBoxInfo& chest,
                                       OpenCallback done, int sendsLeft) {
    const auto sendAgain = [=, this] {
        if (sendsLeft <= 0) return AnswerNotOpened(Result::Timeout, done);
        OpenOnline(mode, idx, isReplace, done, sendsLeft);
    };
    const auto readBack = [=, this](const UserGoldBox&, const std::string& loaded) {
        if (loaded != Result::Ok) return AnswerNotOpened(Result::Timeout, done);
        const GoldBoxInfo& now = HasSlot(idx) ? userData.allBox[idx] : GoldBoxInfo{};
        const bool isSame = now.boxType == chest.boxType && now.state == chest.state && now.unlockDT == chest.unlockDT;
        const bool mayBeItsTwin = isReplace && mode != OpenBoxMode::Time && !chest.IsBeginUnlock();
        if (isSame && (!mayBeItsTwin || OfferedCost(mode, chest) <= 0)) return sendAgain();
        ReadLostOpening(mode, [=, this](const Entries& entries, bool hasPaid) {
            if (isSame && !hasPaid) return sendAgain();
            RevealLostOpening(idx, chest, entries, done);
        });
    };
    LoadUserData({this, readBack}, true);
}

namespace {

// The backend's balances against those that this game holds: what has grown is a gain, and a fall in the currency that
// the opening is paid in, and in that one alone, its cost.
Entries BalanceChanges(OpenBoxMode mode, const Net_PlayerData& now, const Manager& player, bool& hasPaid) {
    const std::pair<int16_t, int64_t> changes[] = {{BoxClipInfo::Coin, int64_t{now.Coin} - player.GetCoin()},
                                                   {BoxClipInfo::Ruby, int64_t{now.Ruby} - player.GetGold()},
                                                   {BoxClipInfo::AdCoin, int64_t{now.AdCoin} - player.GetAdCoin()},
                                                   {BoxClipInfo::Cash, int64_t{now.Cash} - player.GetRMB()}};
    const int16_t paidIn = mode == OpenBoxMode::ADToken     ? int16_t{BoxClipInfo::AdCoin}
                           : mode == OpenBoxMode::CashToken ? int16_t{BoxClipInfo::Cash}
                                                            : int16_t{-1};
    Entries entries;
    for (const auto& [currency, change] : changes) {
        if (change > 0) entries.push_back({BoxClipInfo::Currency, currency, Limited(change)});
    }
    for (const auto& [currency, change] : changes) {
        if (change >= 0 || currency != paidIn) continue;
        entries.push_back({BoxClipInfo::Cost, currency, Limited(-change)});
        hasPaid = true;
    }
    return entries;
}

// The skins that the backend's list holds and the game does not.
void AddNewSkins(const std::vector<SkinInfo>& skins, const PD_Skin& held, Entries& entries) {
    for (const SkinInfo& skin : skins) {
        const BoxClipInfo entry{BoxClipInfo::Skin, skin.SkinType, skin.SkinIndex};
        const bool isListed = std::ranges::find(entries, entry) != entries.end();
        if (!isListed && !held.CheakIsHaveSkin(skin.SkinType, skin.SkinIndex) &&
            PD_Skin::IsKnownSkin(skin.SkinType, skin.SkinIndex)) {
            entries.push_back(entry);
        }
    }
}

// The pieces and clips by which the backend's item list ("item id,count[,level]" a line) has grown past the counts
// that the game holds. Talent clips are no goods that a reveal shows.
void AddGrownItems(const std::string& text, const Manager& player, Entries& entries) {
    for (const std::string& line : StoredText::EndedLines(text)) {
        auto fields = StoredText::Numbers(line, ',');
        fields.resize(2);
        if (!fields[0] || !fields[1] || *fields[0] < 0 || *fields[0] > INT16_MAX) continue;
        const int itemId = *fields[0];
        int64_t held = 0;
        BoxClipInfo::Kind kind = BoxClipInfo::PowerClip;
        if (DataItem::Instance().GetPowerClipByItemId(itemId).isHave) {
            held = player.PowerClip()->GetPowerClipInfo(itemId).number;
        } else if (itemId >= ItemId::FirstSkinPiece) {
            kind = BoxClipInfo::SkinPiece;
            held = player.Item()->SkinClipCount(itemId);
        } else if (itemId >= ItemId::FirstCharPiece && itemId < ItemId::FirstTalentClip) {
            kind = BoxClipInfo::CharacterPiece;
            for (const auto& [type, pieces] : player.CharLevel()->GetCharClipAll()) {
                if (pieces.itemId == itemId) held = pieces.num;
            }
        } else {
            continue;
        }
        if (*fields[1] > held) entries.push_back({kind, static_cast<int16_t>(itemId), Limited(*fields[1] - held)});
    }
}

}  // namespace

// The answer that named the goods was lost, so the backend's records, read afresh, tell what the opening brought: the
// balances, the skins and the items by which they have grown past what this game holds, which the reveal then adds.
// `then` hears them and whether the opening's currency has fallen. A record that cannot be read adds nothing.
void PD_UserGoldBox::ReadLostOpening(OpenBoxMode mode, std::function<void(const Entries&, bool hasPaid)> then) {
    const Ref<Manager> player = Manager::Instance();
    const auto takeRecord = [=, this](const std::optional<Net_PlayerData>& record) {
        bool hasPaid = false;
        const Entries balances = record && player ? BalanceChanges(mode, *record, *player, hasPaid) : Entries{};
        const auto takeSkins = [=, this](const DBClient::OptionalList<SkinInfo>& skins) {
            Entries withSkins = balances;
            if (skins && player && player->Skin()) AddNewSkins(*skins, *player->Skin(), withSkins);
            const auto takeItems = [=](const std::string& text) {
                Entries all = withSkins;
                if (text != DBClient::Timeout && player) AddGrownItems(text, *player, all);
                then(all, hasPaid);
            };
            Ask<std::string>([](DBClient& db, auto reply) { db.LoadItemList(reply); }, takeItems);
        };
        Ask<DBClient::OptionalList<SkinInfo>>(
            [](DBClient& db, auto reply) { db.GetSkinList(PD_Skin::AllCharacters, reply); }, takeSkins);
    };
    Ask<std::optional<Net_PlayerData>>(
        [account = player->GetDeviceId()](DBClient& db, auto reply) { db.GetPlayerData(account, reply); }, takeRecord);
}

void PD_UserGoldBox::RevealLostOpening(int idx, const GoldBoxInfo& chest, const Entries& entries, OpenCallback done) {
    LogChestEvent(OpeningMessage(idx, chest.boxType, entries) + "\r\n(by a send whose answer was lost)");
    AnswerOpened(idx, entries, UserGoldBox::GetSkinBoxType(chest.boxType), done);
}

void PD_UserGoldBox::OpenLocally(OpenBoxMode mode, uint8_t idx, bool isReplace, int32_t balance, OpenCallback done,
                                 int32_t confirmedPrice) {
    const Bytes param{idx, isReplace};
    if (confirmedPrice > balance) return AnswerNotOpened(UserGoldBox::RET_POOR, done);
    UserGoldBox& chests = LocalRecord();
    const OpenBoxInfo opened = mode == OpenBoxMode::Time      ? chests.OpenBoxByDT(param)
                               : mode == OpenBoxMode::ADToken ? chests.OpenBoxByADToken(param, 0, balance)
                                                              : chests.OpenBoxByCashToken(param, 0, balance);
    if (opened.error != Result::Ok) return AnswerNotOpened(opened.error, done);
    chests.allBox.at(idx).isReadyOpen = false;
    SaveLocal();
    Entries entries{BoxClipInfo::coin_1000};
    if (confirmedPrice > 0) entries.push_back({BoxClipInfo::Cost, BoxClipInfo::Cash, confirmedPrice});
    AnswerOpened(idx, entries, opened.skinBoxType, done);
}

void PD_UserGoldBox::AnswerOpened(int idx, const Entries& entries, int skinBoxType, OpenCallback done) {
    Entries incomes, outlays;
    for (const BoxClipInfo& entry : entries) {
        if (entry.type == BoxClipInfo::Cost) {
            outlays.push_back({BoxClipInfo::Currency, entry.id, Limited(-int64_t{entry.num}, INT32_MIN)});
        } else {
            incomes.push_back(entry);
        }
    }
    answers.Push([=] {
        openBoxByDTEvent()(idx);
        done(incomes, outlays, skinBoxType, Result::Ok);
    });
}

void PD_UserGoldBox::AnswerNotOpened(const std::string& result, OpenCallback done) {
    answers.Answer(done, Entries{}, Entries{}, 0, result);
}

void PD_UserGoldBox::UseServerData(bool value) {
    if (!SwitchPath(value)) return;
    if (std::exchange(isLoaded, false)) SaveLocal();
}

void PD_UserGoldBox::LoadLocal() {
    isLoaded = true;
    if (ReadSaveFile(FileName, [this](std::string_view text) { userData = UserGoldBox::Deserialize(text); })) return;
    userData = {};
    SaveLocal();
}

// Loads first, so that the file is never overwritten by the blank record of a new holder.
UserGoldBox& PD_UserGoldBox::LocalRecord() {
    if (!isLoaded) LoadLocal();
    return userData;
}

void PD_UserGoldBox::SaveLocal() const {
    DataFolder::Write(FileName, UserGoldBox::Serialize(userData));
}

}  // namespace PlayerData
