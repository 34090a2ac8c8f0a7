/*
 * Holds what the backend reports and decides whether the player may enter online matchmaking.
 * Configuration lines overwrite built-in defaults one by one, so whatever is absent or unreadable
 * keeps its last value. The star level and the drop-out lock live in Prefs: SetInRoom and
 * RoomLockUpdate save each change, OnInit restores them, and OnStep counts the lock down.
 * Bulletins are fetched first, and their picture follows on its own through cache, download and
 * storing.
 */
#include "playerdata/system/PD_System.h"

#include <cmath>

#include "backend/DBClient.h"
#include "data/text/DataLang.h"
#include "engine/storage/Prefs.h"
#include "playerdata/StoredText.h"
#include "playerdata/system/PD_FaceImage.h"

namespace PlayerData {

namespace {

// By lock level.
constexpr std::array<float, 4> LockSeconds{30, 60, 300, 3600};
// The last index, 3: once the level reaches it, each further drop-out locks for 3600 seconds
// again.
constexpr int HighestLock = Count(LockSeconds) - 1;

template <class Number>
void ReadNumber(const std::string& text, Number& field) {
    field = TryParse<Number>(text).value_or(field);
}

// A chance in percent: one that is not finite or lies outside 0 to 100 keeps the last.
void ReadPercent(const std::string& text, float& field) {
    const std::optional<float> percent = TryParse<float>(text);
    if (percent && std::isfinite(*percent) && *percent >= 0 && *percent <= 100) field = *percent;
}

}  // namespace

DEFINE_COMPONENT(PD_System)

void PD_System::OnInit() {
    starLevel = std::clamp(Prefs::GetInt(STARLEVEL), 0, MaxStarLevel);
    GetRoomLock();
}

void PD_System::OnStep() {
    Base::OnStep();
    if (lockTime > 0) lockTime -= Time::DeltaTime;
}

// The level may be stored as 4, one past the table, and GetRoomLock clamps it to 3 on the next
// start. inMatch is still true when saved, which marks the run as ended inside a match.
void PD_System::OnDestroy() {
    // Quitting counts as dropping out.
    if (!inMatch) return;
    ++lockNum;
    lockLast = inMatchLast = DateTime::Now();
    SaveRoomLock();
}

void PD_System::Net_GetSystemInfo(Callback<bool> done, bool aheadOfLine) {
    // Without a client this reports success at once and the present values stand.
    if (!client) return done(true);
    const auto take = [this, done](const std::string& answer) { done(TakeSystemInfo(answer)); };
    if (aheadOfLine) return client->ReadSysConfig({this, take});
    Request(&DBClient::ReadSysConfig, take);
}

bool PD_System::TakeSystemInfo(const std::string& answer) {
    if (answer == DBClient::Timeout) return false;
    for (const std::string& line : StoredText::EndedLines(answer)) {
        const std::vector<std::string> parts = Split(line, '=');
        if (parts.size() >= 2) ReadSetting(parts[0], parts[1]);
    }
    return true;
}

void PD_System::ReadSetting(const std::string& key, const std::string& value) {
    if (key == "matchai") ReadNumber(value, starLevelNum);
    if (key == "tolocal") ReadNumber(value, toLocalMatchDelay);
    if (key == "serverstate") ReadNumber(value, serverState);
    if (key == "serverstate2") ReadNumber(value, serverState2);
    if (key == "gameendad") ReadPercent(value, gameEndAd);
    if (key == "threead") threeAd = value;
    if (key == "sharebox") shareBox = value;
    if (key == "dayboxad") dayBoxAd = value;
    if (key == "battletime") battletime = value;
}

void PD_System::SetStarLevelAdd(int delta) {
    // The sum is made in 64 bits, so a large delta cannot overflow int before the level is
    // clamped.
    SetStarLevelToNum(Limited(int64_t{starLevel} + delta));
}

void PD_System::SetStarLevelToNum(int value) {
    starLevel = std::clamp(value, 0, MaxStarLevel);
    Prefs::SetInt(STARLEVEL, starLevel);
}

void PD_System::GetRoomLock() {
    std::vector<std::string> fields = StoredText::Entries(ROOMLOCK, '|');
    // Missing fields become empty text, so a short or absent record can be read by index below.
    fields.resize(4);
    const DateTime longAgo{1990, 1, 1};
    lockLast = StoredText::Moment(fields[0]).value_or(longAgo);
    const int storedLevel = TryParse<int>(fields[1]).value_or(0);
    const bool endedInMatch = TryParse<int>(fields[2]) == 1;
    inMatchLast = StoredText::Moment(fields[3]).value_or(longAgo);
    inMatch = false;

    const DateTime now = DateTime::Now();
    // After a day without a lock or match the level returns to -1, and the next drop-out starts at
    // 30 seconds again. With nothing stored both moments are in 1990, so a first start takes this
    // path too.
    if ((now - std::max(lockLast, inMatchLast)).Days() >= 1) {
        lockTime = 0;
        lockNum = -1;
        return;
    }
    lockNum = std::clamp(storedLevel, 0, HighestLock);
    // A clock that was set back must not make the lock longer.
    const double served = std::max(std::trunc((now - (endedInMatch ? inMatchLast : lockLast)).TotalSeconds()), 0.0);
    // Time spent with the app closed counts as served: level 1 with 20 seconds gone leaves 60 - 20
    // = 40. Zero or less means no lock.
    lockTime = LockSeconds[lockNum] - static_cast<float>(served);
    // inMatch was cleared above, so this stores the flag as 0 and the next load does not take the
    // same ending for a new one.
    if (endedInMatch) SaveRoomLock();
}

void PD_System::SaveRoomLock() const {
    Prefs::SetString(ROOMLOCK, Format("{0}|{1}|{2}|{3}", lockLast.Ticks(), lockNum, int{inMatch}, inMatchLast.Ticks()));
}

// Saved at once rather than on quitting, so a run that ends without OnDestroy still leaves the
// flag and the moment for GetRoomLock.
void PD_System::SetInRoom(bool isIn) {
    inMatch = isIn;
    inMatchLast = DateTime::Now();
    SaveRoomLock();
}

void PD_System::RoomLockUpdate() {
    // The first drop-out goes from -1 to 0 and locks for 30 seconds, the second for 60.
    lockNum = std::min(lockNum + 1, HighestLock);
    lockLast = DateTime::Now();
    lockTime = LockSeconds.at(lockNum);
    inMatch = false;
    SaveRoomLock();
}

void PD_System::Net_GetGameBulletin(Callback<> done) {
    // Clearing the number also makes picture callbacks still under way from an earlier call fail
    // their comparison with it. An empty answer leaves the earlier bulletins in place.
    faceImageId = NoPicture;
    if (!client) return done();
    const auto take = [this, done](const std::vector<Announcement>& announcements) {
        if (!announcements.empty()) TakeBulletins(announcements);
        if (faceImageId != NoPicture) FetchFaceImage();
        done();
    };
    Request(&DBClient::ReadAnn, take);
}

// Each bulletin comes as one announcement a language, in the order of DataLang::LangType.
void PD_System::TakeBulletins(const std::vector<Announcement>& announcements) {
    // Rounds up, so an incomplete last group still gets a row: 4 announcements in 3 languages make
    // (4 + 2) / 3 = 2 rows, and index 4 lands in row 1, language 1.
    gameBulletin.assign((announcements.size() + LanguageCount - 1) / LanguageCount, {});
    for (size_t i = 0; i < announcements.size(); ++i) {
        const auto& [content, createTime, picture] = announcements[i];
        // The first announcement with a picture supplies it, even one whose content is empty, so
        // this must come before the skip below.
        if (faceImageId == NoPicture) faceImageId = picture;
        if (content.empty()) continue;
        gameBulletin[i / LanguageCount][i % LanguageCount] = {content.substr(0, content.find('\n')),
                                                              createTime.ToString("yyyy-MM-dd"), content};
    }
}

// The picture is decoded on the pool, cached or downloaded, only to know that it is whole: a large one takes longer
// than a frame.
void PD_System::FetchFaceImage() {
    constexpr auto Face = PD_FaceImage::FileType::face;
    // The steps below are written in reverse: `cached` runs first, `take` only when the cache has
    // no picture, `stored` last. Each keeps this number, because faceImageId may change while they
    // wait.
    const int number = faceImageId;
    const auto stored = [this, number](const TexturePtr& picture) {
        if (picture && number == faceImageId) faceImageIsLoad = true;
    };
    const auto take = [this, number, stored](const FirstPage& page) {
        PD_FaceImage::SaveImageToLocalAhead(number, page.PicData, Face, {this, stored});
    };
    const auto cached = [this, number, take](const TexturePtr& picture) {
        if (number != faceImageId) return;
        faceImageIsLoad = picture != nullptr;
        if (!faceImageIsLoad) Net_GetPicture(number, {this, take});
    };
    PD_FaceImage::LoadLocalImageAhead(number, Face, {this, cached});
}

void PD_System::Net_GetPicture(int number, Callback<FirstPage> done) {
    Request(&DBClient::ReadFirstPage, done, FirstPage{number, {}});
}

std::vector<PD_System::BulletinInfo> PD_System::GetGameBulletin() const {
    const int language = static_cast<int>(DataLang::Instance().lang);
    std::vector<BulletinInfo> shown;
    for (const auto& versions : gameBulletin) {
        // An empty title marks a language for which no text came; such a bulletin is left out, not
        // shown in another language.
        if (HasIndex(versions, language) && !versions[language].title.empty()) shown.push_back(versions[language]);
    }
    return shown;
}

// The returned list is the one known now, possibly from an earlier call; `done` gets the list
// after the answer. A failed request keeps the old entries, while an empty answer clears them.
const std::vector<PD_System::LiveLookInfo>& PD_System::Net_GetLiveLook(Callback<std::vector<LiveLookInfo>> done) {
    const auto take = [this, done](const DBClient::OptionalList<LiveStreamingInfo>& streams) {
        if (streams) {
            list_liveLook.clear();
            for (const auto& stream : *streams) list_liveLook.push_back({stream.Description, stream.Address});
        }
        done(list_liveLook);
    };
    // Without a client `done` runs before this method returns.
    client ? Request(&DBClient::GetLiveStreamingAddress, take) : take(std::nullopt);
    return list_liveLook;
}

}  // namespace PlayerData
