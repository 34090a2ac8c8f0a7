#include "services/share/ShareService.h"

#include <filesystem>
#include <random>

#include "data/config/InGameConfig.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmaps.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "sdk/engage/share/SocialManager.h"
#include "services/RateSetting.h"
#include "services/RecordNumber.h"

namespace ZarnService::Social {

namespace {

// WeChat has no case of its own: it reaches the default together with Undefine and TembrelForum.
Zuv::SocialType ZuvType(ZarnSocialType target) {
    switch (target) {
        case ZarnSocialType::SinaWeibo: return Zuv::SocialType::SinaWeibo;
        case ZarnSocialType::QZone: return Zuv::SocialType::QZone;
        case ZarnSocialType::Facebook: return Zuv::SocialType::Facebook;
        case ZarnSocialType::Twitter: return Zuv::SocialType::Twitter;
        case ZarnSocialType::WeChatMoments: return Zuv::SocialType::WeChatMoments;
        case ZarnSocialType::QQ: return Zuv::SocialType::QQ;
        default: return Zuv::SocialType::WeChat;  // What the framework cannot name goes to WeChat.
    }
}

// The booking of each answer of the share SDK.
int32_t BookedEvent(SocialResponseState state) {
    // The numbers differ from the enum's own: Begin is 0 there but is booked as 3, because 0
    // already marks the start that ShareContent books itself. Booking Begin as 0 would count one
    // share twice in CanPresentShareBox.
    switch (state) {
        case SocialResponseState::Begin: return 3;
        case SocialResponseState::Success: return 1;
        case SocialResponseState::Fail: return 2;
        case SocialResponseState::Cancel: return 4;
    }
    // Reached only by a value outside the four states, and booked like Begin, which is also how
    // ShareContent treats an unknown state.
    return 3;
}

void ShareLog(const std::string& text) {
    Log::Info("Share Log: {}", text);
    DataFolder::Append("ShareLog.txt", "\r\n[" + DateTime::Now().ToString("HH:mm") + " ZuvShareService]:" + text);
}

}  // namespace

// The time is that of the booking, not of the write, which may follow some frames later.
ShareLogInfo::ShareLogInfo(int32_t eventType, ShareLocaltion localtion)
    : eventType(eventType), localtion(localtion), dt(DateTime::Now()) {}

ShareLogInfo::ShareLogInfo(std::string_view line) {
    const auto fields = Split(line, ',');
    if (fields.size() != 3) throw FormatError{"a share record has three fields"};
    dt = DateTime::Parse(fields[0]);
    // The upper bound keeps the cast inside the enum, and with it the shift by location in
    // SplitShareLog.
    const auto location = ReadRecordNumber(fields[1], 0, static_cast<int>(ShareLocaltion::undefine));
    // An event of a kind that no share books is kept, and counts for nothing.
    const auto type = ReadRecordNumber(fields[2]);
    if (!location || !type) throw FormatError{"a share record's location and event are whole numbers in range"};
    localtion = static_cast<ShareLocaltion>(*location);
    eventType = *type;
}

// The field order must match the parsing constructor, and no field may contain a comma, or the
// line would no longer split into three. ProcessShareLog adds the newline.
std::string ShareLogInfo::Serializa() const {
    return dt.ToString() + "," + std::to_string(static_cast<int>(localtion)) + "," + std::to_string(eventType);
}

// The event belongs to no single service, so listeners stay subscribed when InitService replaces
// the service.
Event<ZarnShareContent>& ShareService::OnBeginShareEvent() {
    static AppStatic<Event<ZarnShareContent>> event;
    return *event;
}

Event<ZarnShareContent, ShareResponse>& ShareService::OnShareEvent() {
    static AppStatic<Event<ZarnShareContent, ShareResponse>> event;
    return *event;
}

// The record is loaded before done runs, so a caller may ask for the share-box offer from inside
// the callback.
void ShareService::Init(std::function<void(const std::string&)> done) {
    Log::Info("ShareService Init@ShareService");
    LoadShareLog();
    if (done) done("ok");
}

// Answers before returning and books nothing, so shares through the plain service never lower the
// chance of the offer.
void ShareService::ShareContent(ZarnShareContent content, Callback<ShareResponse> done) {
    Log::Info("ShareContent @ShareService");
    done({SocialResponseState::Success, content.socialType, {}});
}

// Clearing first keeps a second load from doubling the history. Without a record file the history
// stays empty, which gives the offer its first rate.
void ShareService::LoadShareLog() {
    doneLogList.clear();
    const auto text = DataFolder::Read(RecordFile);
    if (!text) return;
    int skipped = 0;
    for (const auto& line : Split(*text, '\n')) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) break;
        try {
            doneLogList.emplace_back(trimmed);
        } catch (const FormatError&) {
            ++skipped;  // One damaged line costs only itself.
        }
    }
    Log::Info("share records: {}{}", doneLogList.size(), skipped ? fmt::format(", {} unreadable", skipped) : "");
}

// Writes at most one booking per call. The entry leaves the queue only after the append succeeded,
// so a failed write loses nothing and keeps the order. Since next refers into the queue, it has to
// be copied to doneLogList before pop_front destroys it.
void ShareService::ProcessShareLog() {
    if (todoLogList.empty()) return;
    const ShareLogInfo& next = todoLogList.front();
    if (!DataFolder::Append(RecordFile, next.Serializa() + "\n")) return;  // Tried again next frame.
    doneLogList.push_back(next);
    todoLogList.pop_front();
}

// Bit n of the mask admits location n: 1 takes ShareBox, 2 takes DailiQuest, 3 both, and -1 every
// location. Bookings still waiting for the file count too, so a share made in this frame is seen
// at once. The bound `from` is inclusive.
std::vector<ShareLogInfo> ShareService::SplitShareLog(DateTime from, const std::vector<int32_t>& types,
                                                      int locationMask) const {
    std::vector<ShareLogInfo> found;
    auto consider = [&](const ShareLogInfo& info) {
        const bool typed = std::ranges::find(types, info.eventType) != types.end();
        const bool placed = (locationMask & (1 << static_cast<int>(info.localtion))) != 0;
        if (info.dt >= from && typed && placed) found.push_back(info);
    };
    for (const auto& info : doneLogList) consider(info);
    for (const auto& info : todoLogList) consider(info);
    return found;
}

void ShareService::LoadShareBoxConfig(std::string_view setting) {
    const std::optional<RateSetting> read = RateSetting::Read(setting);
    if (!read) {
        // The comparison ends the recursion: should the default text itself be unreadable, the
        // values already held stay in force.
        if (setting != DefaultShareBox) LoadShareBoxConfig(DefaultShareBox);  // A malformed text keeps the default.
        return;
    }
    shareBoxSplitHours = read->hours;
    shareBoxRate = read->rates;
}

bool ShareService::CanPresentShareBox(std::string_view shareBoxSetting) {
    LoadShareBoxConfig(shareBoxSetting);
    // Only event 0 is asked for, so each share counts once, when it starts, whatever its outcome.
    const auto recent =
        SplitShareLog(DateTime::Now() - TimeSpan::FromHours(shareBoxSplitHours), std::vector<int32_t>{0}, -1);
    // A stream of its own: the offer must not take from the game's.
    static thread_local std::mt19937 roller{std::random_device{}()};
    // Past the end the last rate holds: with five rates, seven recent starts still use index 4.
    // The list needs at least one rate, because size() - 1 would wrap around on an empty one.
    const size_t index = std::min(recent.size(), shareBoxRate.size() - 1);
    const int roll = std::uniform_int_distribution<int>{0, 99}(roller);
    Log::Info("_shareList:{} roll:{}, threshold:{}", recent.size(), roll, shareBoxRate[index]);
    // The strict comparison makes a rate the exact percentage. With the default setting, two
    // recent starts give 40, which rolls 0 to 39 beat, so 40 in 100; a rate of 0 never wins.
    return shareBoxRate[index] > static_cast<float>(roll);
}

// The caller does not wait for the SDK: done hears "ok" before this method returns, and hears "ok"
// or "faild" from the SDK's own answer as well. A callback passed here must therefore bear being
// run twice.
void ZuvShareService::Init(std::function<void(const std::string&)> done) {
    ShareLog("Begin Init@ZuvShareService");
    LoadShareLog();
    ShareLog("Begin SDK Init");
    Zuv::SocialManager::instance()->Init(
        [done](std::shared_ptr<Zuv::SocialSDKInfo> record, Zuv::ResultEnum result, const Zuv::Table&) {
            ShareLog("SDK Inited:" + (record ? record->GetName() : std::string{"none"}) + " " + EnumName(result));
            if (done) done(result == Zuv::ResultEnum::Ok ? "ok" : "faild");
        });
    ShareLog("Invoke callback OK Immediate");
    if (done) done("ok");
}

void ZuvShareService::ShareContent(ZarnShareContent content, Callback<ShareResponse> done) {
    ShareLog("Begin Share: Localtion=" + EnumName(content.localtion) + "; plat=" + EnumName(content.socialType) +
             "; text=" + content.title + ";");
    const std::filesystem::path folder = DataFolder::Path() / "Cache";
    // With an error_code a failure is reported instead of thrown, so a folder that cannot be made
    // does not end the share here.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // One file per location: a new share from the same place overwrites the picture before it, so
    // the folder does not grow with use.
    const std::filesystem::path png = folder / ("ShareImg_" + EnumName(content.localtion) + ".png");
    if (!Bitmaps::SavePng(content.shareImg, png)) Log::Warning("the share picture could not be written");
    content.imagePath = png.string();

    const Zuv::SocialType type = ZuvType(content.socialType);
    Zuv::ShareImageContent image;
    image.imagePath = content.imagePath;
    image.text = content.title;
    image.site = content.sit;
    image.url = content.url;
    image.sdk = content.socialType == ZarnSocialType::Facebook ? Zuv::SocialSDKEnum::FacebookSocialSDKInfo
                                                               : Zuv::SocialSDKEnum::ShareSocialSDKInfo;
    // Booked before the SDK is called, so a share that is later cancelled or never answered still
    // counts towards the offer.
    SaveShareLog({0, content.localtion});
    OnBeginShareEvent()(content);
    ShareLog("Call SocialMgr：\r\nSDK=" + EnumName(*image.sdk) + "; pngfile=" + image.imagePath +
             "; text =" + image.text);
    // The first call returns the hook and the second runs it. The test between them matters, since
    // calling an empty std::function throws; with no hook wired in, the ordinary path is taken.
    if (content.socialType == ZarnSocialType::Facebook && IsIOS13Device() && IsIOS13Device()()) {
        // There the share sheet gives no answer: the caller is told of a success at once, and the answer, should one
        // come, is only logged.
        if (!done) return;
        const ShareResponse success{SocialResponseState::Success, content.socialType, {}};
        done(success);
        Zuv::SocialManager::instance()->ShareImage(
            Zuv::SocialType::Facebook, image, [](Zuv::SocialResponseState state, Zuv::SocialType, const Zuv::Table&) {
                ShareLog("SocialResponse:" + EnumName(static_cast<SocialResponseState>(static_cast<int>(state))));
            });
        OnShareEvent()(content, success);
        return;
    }
    Zuv::SocialManager::instance()->ShareImage(
        type, image, [this, content, done](Zuv::SocialResponseState state, Zuv::SocialType, const Zuv::Table& data) {
            // A state that the game does not know is told as a share still under way.
            const int told = static_cast<int>(state);
            // The cast relies on both enums numbering their states alike, from 0 to 3. For
            // example, 3 becomes Cancel and is booked as 4, while 7 becomes Begin and is booked as
            // 3.
            const auto answer = told >= static_cast<int>(SocialResponseState::Begin) &&
                                        told <= static_cast<int>(SocialResponseState::Cancel)
                                    ? static_cast<SocialResponseState>(told)
                                    : SocialResponseState::Begin;
            ShareLog("SocialResponse:" + EnumName(answer));
            SaveShareLog({BookedEvent(answer), content.localtion});
            if (answer == SocialResponseState::Begin) OnShareEvent()(content, {answer, content.socialType, data});
            done({answer, content.socialType, data});
        });
}

std::function<bool()>& ZuvShareService::IsIOS13Device() {
    static AppStatic<std::function<bool()>> hook;
    return *hook;
}

bool ZuvShareService::IsSocailTypeAvailableKer(ZarnSocialType target) {
    const Zuv::SocialType type = ZuvType(target);
    const bool enabled = Zuv::SocialManager::instance()->IsSocailTypeAvailable(type);
    Log::Info("{}是否开启:{}", EnumName(type), enabled ? "True" : "False");
    // Without a share kit switched on for this platform nothing can be posted, whatever the region: so on a desktop.
    const auto records = Zuv::SocialManager::instance()->GetCurrentSDKInfos();
    // An empty list passes none_of as well, so having no kit at all also means no sharing. A null
    // record counts as inactive.
    if (std::ranges::none_of(records, [](const auto& record) { return record && record->IsActive; })) return false;
    // The test is on the game's own target, not on the mapped type, so Undefine and TembrelForum
    // are refused here although ZuvType turns them into WeChat.
    switch (InGameConfig::Config().mShareType) {
        case InGameConfig::ShareType::国内:
            return target == ZarnSocialType::SinaWeibo || target == ZarnSocialType::QZone ||
                   target == ZarnSocialType::WeChat || target == ZarnSocialType::WeChatMoments ||
                   target == ZarnSocialType::QQ;
        case InGameConfig::ShareType::海外:
            return target == ZarnSocialType::Facebook || target == ZarnSocialType::Twitter;
    }
    return false;
}

DEFINE_COMPONENT(ShareServiceMgr)

ShareServiceMgr& ShareServiceMgr::Instance() {
    return *Scene::FindOrCreate<ShareServiceMgr>("ShareServiceMgr");
}

void ShareServiceMgr::InitService(ServiceEnum kind, std::function<void(ShareService*, const std::string&)> done) {
    Log::Info("InitService @ ShareServiceMgr, ori:{} new:{}", static_cast<int>(serviceEnum), static_cast<int>(kind));
    // Asking again for the current kind keeps the service with its history and queue. The check of
    // mService matters for a first request for Invaild, which equals the starting value while no
    // service exists yet.
    if (kind == serviceEnum && mService) {
        if (done) done(mService.get(), "ok");
        return;
    }
    serviceEnum = kind;
    if (kind == ServiceEnum::ZUV) {
        mService = std::make_unique<ZuvShareService>();
    } else {
        // Every kind other than ZUV gets the plain service, so Service() is not null once this has
        // run.
        mService = std::make_unique<ShareService>();
    }
    // The service must be stored before Init is called, because Init runs this callback before it
    // returns and the callback hands out mService.
    mService->Init([this, done](const std::string& text) {
        if (done) done(mService.get(), text);
    });
}

void ShareServiceMgr::OnStep() {
    if (mService) mService->ProcessShareLog();
}

}  // namespace ZarnService::Social
