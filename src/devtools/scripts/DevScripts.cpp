/*
 * Small developer components for trying out and measuring parts of the game in a running scene.
 * Their work starts from the first-frame, per-step or creation hooks, from overlay drawing, or
 * from buttons bound to their methods. Apart from Dev_OnGUITest, which can create a G_TrapCheat,
 * they do not call one another. The frame counters and the cage test split OnStep from Tick, so
 * the timing logic takes the elapsed seconds as an argument and does not read the clock itself.
 */
#include "devtools/scripts/DevScripts.h"

#include <fmt/format.h>

#include "data/books/quests/WeekTaskManager.h"
#include "data/config/InGameConfig.h"
#include "data/goods/BudgetStoreMgr.h"
#include "data/goods/GoodsBookSkin.h"
#include "data/goods/GoodsHelper.h"
#include "data/log/ExcetionCatcher.h"
#include "data/log/OutputLogV2.h"
#include "engine/anim/Animator.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/widgets/Controls.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/G_Trap.h"
#include "match/world/voice/YouMeTalkTool.h"
#include "sdk/core/web/HttpTransfer.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/match/QuickMSGHelper.h"
#include "ui/rooms/overlays/UI_qMSGRecipient.h"
#include "ui/rooms/overlays/UI_qMSGSender.h"

DEFINE_COMPONENT(ShowFPS)
DEFINE_COMPONENT(Dev_TestOnMono)
DEFINE_COMPONENT(G_ShowFPS)
DEFINE_COMPONENT(Combine)
DEFINE_COMPONENT(SaveScreen)
DEFINE_COMPONENT(D_DebugSceneTest)
DEFINE_COMPONENT(HandlerTest)
DEFINE_COMPONENT(GizmosScene)
DEFINE_COMPONENT(HandleCatcherOptor)
DEFINE_COMPONENT(CkCageTest)
DEFINE_COMPONENT(QuickMSGTest, ToggleLM)
DEFINE_COMPONENT(SelectionUITest, Btn_FrdInfo, Btn_CustomRoom)
DEFINE_COMPONENT(Dev_OnGUITest, ClearLog, LogTest, Btn_AD, CallBack)
DEFINE_COMPONENT(ChannelContrl)
DEFINE_COMPONENT(G_TrapCheat)
DEFINE_COMPONENT(BudgetTestUI, BuyBudget)

namespace {

// Writes to the Text on the component's own object. Without one the call does nothing, and the
// counters go on counting.
void Show(Component& owner, const std::string& text) {
    if (const Ref<Text> label = owner.Get<Text>()) label->SetText(text);
}

}  // namespace

void ShowFPS::OnStep() {
    Tick(Time::RealFrameTime());
}

// Shows a moving average. Each frame's rate replaces the oldest entry in FpsList, and the mean
// over the whole list is displayed, which smooths out single slow frames.
void ShowFPS::Tick(float frameTime) {
    Fps = 1 / frameTime;
    FpsList[Index] = Fps;
    // Keeps the write position inside the list: after the last slot it returns to 0 and overwrites
    // the oldest value.
    Index = Index + 1 == static_cast<int32_t>(FpsList.size()) ? 0 : Index + 1;
    float sum = 0;
    for (const float each : FpsList) sum += each;
    Show(*this, fmt::format("FPS: {:.1f}", sum / FpsList.size()));
}

void G_ShowFPS::OnStep() {
    Tick(Time::RealFrameTime());
}

// Adds up frame times and refreshes the label on every fifth call, in contrast to the moving
// average of ShowFPS. After a refresh the count is 5 again, so four calls return early and the
// fifth displays.
void G_ShowFPS::Tick(float seconds) {
    frameTime += seconds;
    if (--countNum > 0) return;
    // Multiplying by 0.2 turns the sum of five frames into their mean. Five frames of 0.02 seconds
    // sum to 0.1, the mean is 0.02 and the label shows 50. The factor and the count of 5 below
    // must change together.
    FPS = 1 / (frameTime * 0.2f);
    Show(*this, fmt::format("FPS: {:.0f}", FPS));
    countNum = 5;
    frameTime = 0;
}

void SaveScreen::OnStep() {
    if (!Input::KeyWentDown(Key::F1)) return;
    const std::filesystem::path folder = DataFolder::Path() / "Screenshots";
    std::error_code ignored;
    // The error is not looked at here, because a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(folder, ignored);
    const auto file = folder / ("ScreenShot" + std::to_string(pNum) + ".png");
    if (!Graphics::SaveScreenshot(file)) Log::Warning("The screenshot {} could not be written", file.string());
    // Counts up after a failed write too, so each press in a session uses a new file name.
    ++pNum;
}

// Swaps the two scenes when the key is released, so holding it down does not toggle repeatedly.
// One is active exactly when the other is not, and either may be left unset.
void D_DebugSceneTest::OnStep() {
    if (!Input::KeyWentUp(Key::F1)) return;
    bShowDebug = !bShowDebug;
    if (DebugScene) DebugScene->SetActive(bShowDebug);
    if (NormalScene) NormalScene->SetActive(!bShowDebug);
}

// Lays the overlay on the base, both from corner (0, 0), in a picture of the fixed Size. Neither
// is scaled: parts beyond Size are cut off, and where the base does not reach the result stays
// blank even if the overlay does.
Bitmap Combine::Blend(const Bitmap& base, const Bitmap& overlay) {
    Bitmap out = Bitmaps::Blank(Size);
    const auto inside = [](const Bitmap& bitmap, int x, int y) { return x < bitmap.size.x && y < bitmap.size.y; };
    for (int y = 0; y < Size.y; ++y) {
        for (int x = 0; x < Size.x; ++x) {
            if (!inside(base, x, y)) continue;  // clear
            const uint8_t* from = &base.pixels[Bitmaps::Offset(base, x, y)];
            const uint8_t clear[4] = {0, 0, 0, 0};
            // Outside the overlay a fully transparent pixel stands in. Its alpha of 0 makes the
            // mix below return the base unchanged.
            const uint8_t* to = inside(overlay, x, y) ? &overlay.pixels[Bitmaps::Offset(overlay, x, y)] : clear;
            const float alpha = to[3] / 255.0f;
            uint8_t* pixel = &out.pixels[Bitmaps::Offset(out, x, y)];
            for (int channel = 0; channel < 4; ++channel) {
                // Moves each channel, alpha included, from base to overlay by the overlay's alpha.
                // For base 100, overlay 200 and alpha 128 that is 100 + 100 * 0.502 = 150.2;
                // adding 0.5 before the cast rounds it to the nearest whole number, 150.
                pixel[channel] = static_cast<uint8_t>(from[channel] + (to[channel] - from[channel]) * alpha + 0.5f);
            }
        }
    }
    return out;
}

// Blends the first two named pictures and returns the path of the written file. Fewer than two
// names, a picture that cannot be found, read or decoded, or a failed save gives nullopt, and in
// the first two cases nothing is written.
std::optional<std::filesystem::path> Combine::Run() {
    if (textureArray.size() < 2) return std::nullopt;
    std::vector<Bitmap> pictures;
    for (const std::string& name : {textureArray[0], textureArray[1]}) {
        const auto file = Resources::Locate(name, ".png");
        const auto bytes = file ? Files::Read(*file) : std::nullopt;
        // Each step runs only if the one before gave a value, so a single check below covers a
        // missing file, a failed read and a failed decode.
        auto bitmap = bytes ? Bitmaps::Decode(AsBytes(*bytes)) : std::nullopt;
        if (!bitmap) {
            Log::Warning("Combine: no picture {}", name);
            return std::nullopt;
        }
        pictures.push_back(std::move(*bitmap));
    }
    const std::filesystem::path last{textureArray.back()};
    // The name comes from the last entry without its folders: "hats/red" gives "red_des.png". With
    // more than two entries that is not one of the blended pictures.
    const std::filesystem::path file = DataFolder::Path() / (last.filename().string() + "_des.png");
    if (!Bitmaps::SavePng(Blend(pictures[0], pictures[1]), file)) return std::nullopt;
    return file;
}

void Combine::OnFirstFrame() {
    Graphics::OnOverlay().Add(this, &Combine::Draw);
}

void Combine::Draw() {
    if (Graphics::OverlayButton({{0, 0}, {200, 120}}, "Combine")) Run();
}

// --- Scene gizmos ---

float GizmosScene::CricleRadius() const {
    // These accessors reach the handler's shape through an interface cast. If there is no handler,
    // or it is of another shape, reading gives a fallback and writing does nothing, so callers
    // need not know the kind first.
    const auto* shape = dynamic_cast<const ISceneHandlerCricle*>(handler.Get());
    return shape ? shape->cricleRadius() : 0;
}

void GizmosScene::CricleRadius(float value) {
    if (auto* shape = dynamic_cast<ISceneHandlerCricle*>(handler.Get())) shape->cricleRadius(value);
}

Vec3 GizmosScene::CricleNormal() const {
    const auto* shape = dynamic_cast<const ISceneHandlerCricle*>(handler.Get());
    // The fallback is the upward unit vector, which still is a usable direction where a zero
    // vector would not be.
    return shape ? shape->cricleNormal() : Vec3{0, 1, 0};
}

void GizmosScene::CricleNormal(Vec3 value) {
    if (auto* shape = dynamic_cast<ISceneHandlerCricle*>(handler.Get())) shape->cricleNormal(value);
}

std::vector<Vec3> GizmosScene::Vectexs() const {
    const auto* shape = dynamic_cast<const ISceneHandlerAnomalisti*>(handler.Get());
    return shape ? shape->vectexs() : std::vector<Vec3>{};
}

void GizmosScene::Vectexs(std::vector<Vec3> value) {
    if (auto* shape = dynamic_cast<ISceneHandlerAnomalisti*>(handler.Get())) shape->vectexs(std::move(value));
}

// --- The exception catcher ---

void HandleCatcherOptor::OnFirstFrame() {
    // Makes sure one tagged object carries the catcher and outlives scene changes. An object that
    // already has the tag is reused, so running this again in a later scene does not add a second
    // catcher.
    constexpr const char* Tag = "ExcetionCatcher";
    Ref<SceneObject> host = Scene::FindWithTag(Tag);
    if (!host) {
        host = SceneObject::Create(Tag);
        // The search above goes by tag, not by name, so without this line the next run would not
        // find the object and would create another.
        host->tag = Tag;
    }
    if (!host->Get<ExcetionCatcher>()) host->Add<ExcetionCatcher>();
    host->KeepAcrossScenes();
}

// --- The chicken in its cage ---

int32_t CkCageTest::NextTarget(int32_t current) {
    // Picks one of the two values other than the current one, so the target changes each time:
    // from 0 it goes to -1 or 1.
    std::vector<int32_t> left;
    for (const int32_t target : {-1, 0, 1}) {
        if (target != current) left.push_back(target);
    }
    // Two values are left as long as current is -1, 0 or 1. The index must be 0 or 1, which relies
    // on Range leaving out its upper bound.
    return left[static_cast<size_t>(Random::Range(0, 2))];
}

void CkCageTest::OnFirstFrame() {
    if (test_ck) {
        if (const auto animator = test_ck->GetInChildren<Animator>()) animator->SetTrigger("ToMatch");
    }
}

void CkCageTest::OnStep() {
    Tick(Time::DeltaTime);
}

// Counts down to the next change of target and, in the calls between, eases both animators towards
// the present one. Chicken and cage share the target, which keeps their movements matched.
void CkCageTest::Tick(float frameTime) {
    timeLM -= frameTime;
    if (timeLM <= 0) {
        aniNumLM = NextTarget(aniNumLM);
        // The new target holds for a random time between 2 and 6 seconds. The easing towards it
        // begins with the next call.
        timeLM = Random::Range(2.0f, 6.0f);
        return;
    }
    const Ref<Animator> chicken = test_ck ? test_ck->GetInChildren<Animator>() : Ref<Animator>{};
    const Ref<Animator> cage = test_cage ? test_cage->GetInChildren<Animator>() : Ref<Animator>{};
    for (const Ref<Animator>& animator : {chicken, cage}) {
        if (!animator) continue;
        const float now = animator->GetFloat("Match");
        // Covers a fifth of the remaining distance per call. From 0 towards 1 the values are 0.2,
        // 0.36 and 0.488, so the movement is quick at first and slows down near the target.
        animator->SetFloat("Match", now + (static_cast<float>(aniNumLM) - now) * 0.2f);
    }
}

// --- Quick messages ---

Ref<SceneObject> QuickMSGTest::SearchPlayerGO(int) const {
    // The id is ignored: every player is answered with the same followed object, so the recipient
    // can be tried without a match.
    return followTrans;
}

void QuickMSGTest::OnFirstFrame() {
    const Ref<QuickMSGHelper> hub = QuickMSGHelper::Instance();
    // The hub is set up before it is handed to the recipient and the sender, which both work with
    // this one instance.
    hub->Init(119);
    if (const auto recipient = recipientUI ? recipientUI->Get<UI_qMSGRecipient>() : Ref<UI_qMSGRecipient>{}) {
        recipient->Init(
            hub, isLM, [this](int id) { return SearchPlayerGO(id); },
            [](Ref<SceneObject>, Ref<SceneObject>) {
                // A fixed position, whatever two objects are passed in.
                return Vec2{0, 0};
            });
    }
    if (const auto sender = senderUI ? senderUI->Get<UI_qMSGSender>() : Ref<UI_qMSGSender>{}) {
        const uint8_t ids[] = {0, 1, 2, 3, 4};
        sender->Init(ids, hub, isLM);
    }
}

void QuickMSGTest::ToggleLM(bool value) {
    if (const auto recipient = recipientUI ? recipientUI->Get<UI_qMSGRecipient>() : Ref<UI_qMSGRecipient>{}) {
        recipient->UpdateIsLM(value);
    }
}

// --- The lobby's buttons ---

void SelectionUITest::OnCreate() {
    // The switches are read once, at creation, so a later change of the configuration does not
    // show or hide these buttons.
    const InGameConfig& config = InGameConfig::Config();
    if (frdBtn) frdBtn->SetActive(config.FrdInfoEnable());
    if (customBtn) customBtn->SetActive(config.CustomRoomEnable());
}

void SelectionUITest::Btn_FrdInfo() {
    if (!socialPanelGO) return;
    // The object is made active before its panel is opened.
    socialPanelGO->SetActive(true);
    if (const auto panel = socialPanelGO->Get<Panel_Social>()) panel->PanelOpen(true, true);
}

void SelectionUITest::Btn_CustomRoom() {
    if (customRoomGO) customRoomGO->SetActive(true);
}

// --- The trap spammer ---

void G_TrapCheat::OnFirstFrame() {
    StartRoutine("Cheat", Cheat());
}

// Sends a trap request at the origin about ten times a second while a level control exists. The
// loop has no end of its own: without a match it keeps waiting and checking, and starts again when
// one appears.
Routine G_TrapCheat::Cheat() {
    co_await Seconds{0.1f};
    while (true) {
        // Only a running match places traps.
        if (Scene::Find<G_LevelControl>()) {
            // Counts the requests made, not the traps that were placed.
            ++requests;
            G_Trap::CreatTrapReq(Vec3{0, 0, 0}, {});
        }
        co_await Seconds{0.1f};
    }
}

// --- The budget buttons ---

void BudgetTestUI::OnFirstFrame() {
    // Loads the budgets and the skins, then makes one button per budget from the template. A
    // missing template skips the buttons, but the goods helper is still initialised.
    const auto store = GoodsBook::BudgetStoreMgr::LoadFormXML(bookPath, GoodsBook::BudgetStoreClass::def);
    GoodsBook::GoodsBookSkin::Instance().LoadFormXML();
    if (buttonGo) {
        for (const auto& [id, budget] : store->budgetStore) {
            const Ref<SceneObject> copy = Instantiate(buttonGo, buttonParent);
            copy->SetLocalScale(1);
            copy->SetLocalPosition({1, 1, 1});
            if (const auto label = copy->Find("Text")) {
                if (const auto text = label->Get<Text>()) text->SetText(budget->string_des);
            }
            // The id is copied into the handler, as the loop variable is gone by the time of the
            // click.
            if (const auto button = copy->Get<Button>()) {
                button->onClick.Add(this, [this, id = id] { BuyBudget(id); });
            }
            // Activated last, so the copy appears with its text and handler in place even if the
            // template is kept inactive.
            copy->SetActive(true);
        }
    }
    GoodsHelper::Instance()->Init();
}

void BudgetTestUI::BuyBudget(int32_t id) {
    GoodsHelper::Instance()->BuyBudget(id, {this, [](GoodsBook::BudgetPtr budget, std::string error) {
                                                // The error text is logged in every case, and the
                                                // second line is empty when no budget came back.
                                                Log::Info("{}", error);
                                                Log::Info("{}", budget ? budget->ToString() : "");
                                            }});
}

// --- The developer's log ---

std::string& Dev_OnGUITest::Log() {
    // One text for all instances, made on first use. SetLog adds a line to it and ClearLog empties
    // it.
    static AppStatic<std::string> log;
    return *log;
}

void Dev_OnGUITest::SetLog(const std::string& text) {
    Log() += text + "\n";
}

void Dev_OnGUITest::ClearLog() {
    Log().clear();
}

void Dev_OnGUITest::LogTest() {
    OutputLogV2::WriteLog("测试");
}

void Dev_OnGUITest::添加全屏秒杀组件() {
    // Each call creates another object, so two calls double the rate of the trap requests.
    SceneObject::Create("G_TrapCheat")->Add<G_TrapCheat>();
}

void Dev_OnGUITest::OnFirstFrame() {
    Graphics::OnOverlay().Add(this, &Dev_OnGUITest::Draw);
}

void Dev_OnGUITest::Draw() {
    const Ref<YouMeTalkTool> voice = YouMeTalkTool::Instance();
    // Shows the voice tool's text, or an empty label as long as there is no such tool.
    Graphics::OverlayLabel({8, 60}, voice ? voice->LogInfo : std::string{});
}

void Dev_TestOnMono::OnFirstFrame() {
    // The framework's transfers start from the main thread; the page itself is dropped.
    WeekTaskManager::AnsyGetNetTime([](const std::string& url) {
        // The transfer is only queued here and the callback returns an empty string at once,
        // without waiting for the answer. The address is copied into both lambdas because they run
        // later.
        Threads::Post([url] {
            try {
                Zuv::HttpTransfer::Send({.url = url}, [url](const Zuv::HttpResponse& response) {
                    Log::Info("Web time {}: status {} {}", url, response.status, response.failureMessage);
                });
            } catch (const Zuv::HttpRequestError& error) {
                Log::Warning("Web time {}: {}", url, error.what());
            }
        });
        return std::string{};
    });
}
