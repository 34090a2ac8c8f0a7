#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Text.h"

// Small components a developer drops into a scene for checks by hand.

// The mean rate of the last ten frames, with one decimal, in the Text on its object.
class ShowFPS : public Component {
public:
    float Fps = 0;
    std::array<float, 10> FpsList{};
    int32_t Index = 0;

    void Tick(float frameTime);

    COMPONENT(ShowFPS, Component)

protected:
    void OnStep() override;
};

// The rate over windows of five frames, with no decimals, in the Text on its object.
class G_ShowFPS : public Component {
public:
    int32_t countNum = 5;
    float frameTime = 0;
    float FPS = 0;

    void Tick(float seconds);

    COMPONENT(G_ShowFPS, Component)

protected:
    void OnStep() override;
};

// F1 saves a picture of the screen as "ScreenShot<n>.png" in the data folder's "Screenshots", numbered from 0.
class SaveScreen : public Component {
public:
    int32_t pNum = 0;

    COMPONENT(SaveScreen, Component)

protected:
    void OnStep() override;
};

// Releasing F1 swaps the normal scene objects for the debug ones, and back.
class D_DebugSceneTest : public Component {
public:
    Ref<SceneObject> NormalScene, DebugScene;
    bool bShowDebug = false;

    COMPONENT(D_DebugSceneTest, Component, NormalScene, DebugScene)

protected:
    void OnStep() override;
};

// Lays an overlay picture over a base one, by the overlay's alpha, into a picture of 291 x 416 pixels; what lies
// outside the base is clear. The "Combine" overlay button writes it to the data folder as "<last picture>_des.png".
class Combine : public Component {
public:
    static constexpr Vec2i Size{291, 416};

    // Base first, then the overlay; the last one's name names the file.
    std::vector<std::string> textureArray;

    static Bitmap Blend(const Bitmap& base, const Bitmap& overlay);
    // The written file, or none when a picture is missing or the file could not be written.
    std::optional<std::filesystem::path> Run();

    COMPONENT(Combine, Component)

protected:
    void OnFirstFrame() override;

private:
    void Draw();
};

// How a scene gizmo draws its handle.
enum class HandlerDrawMode : int32_t { rectangle = 0, cricle = 1, anomalisti = 2 };

// A handle drawn as a circle.
class ISceneHandlerCricle {
public:
    virtual ~ISceneHandlerCricle() = default;
    virtual float cricleRadius() const = 0;
    virtual void cricleRadius(float value) = 0;
    virtual Vec3 cricleNormal() const = 0;
    virtual void cricleNormal(Vec3 value) = 0;
};

// A handle drawn as a polygon through its corners.
class ISceneHandlerAnomalisti {
public:
    virtual ~ISceneHandlerAnomalisti() = default;
    virtual std::vector<Vec3> vectexs() const = 0;
    virtual void vectexs(std::vector<Vec3> value) = 0;
};

// Both shapes over its own fields.
class HandlerTest : public Component, public ISceneHandlerCricle, public ISceneHandlerAnomalisti {
public:
    float radius = 0;
    Vec3 normal{0, 1, 0};
    std::vector<Vec3> vectex;

    float cricleRadius() const override { return radius; }
    void cricleRadius(float value) override { radius = value; }
    Vec3 cricleNormal() const override { return normal; }
    void cricleNormal(Vec3 value) override { normal = value; }
    std::vector<Vec3> vectexs() const override { return vectex; }
    void vectexs(std::vector<Vec3> value) override { vectex = std::move(value); }

    COMPONENT(HandlerTest, Component, radius)
};

// Forwards the shape of a scene gizmo to the component that holds it; a handler without that shape reads as empty
// and ignores a change.
class GizmosScene : public Component {
public:
    HandlerDrawMode drawMode = HandlerDrawMode::rectangle;
    Color wireColor, soliderColor;
    Ref<Component> handler;

    float CricleRadius() const;
    void CricleRadius(float value);
    Vec3 CricleNormal() const;
    void CricleNormal(Vec3 value);
    std::vector<Vec3> Vectexs() const;
    void Vectexs(std::vector<Vec3> value);

    COMPONENT(GizmosScene, Component, handler)
};

// Makes sure an exception catcher lives on an object tagged "ExcetionCatcher" that outlasts scene loads.
class HandleCatcherOptor : public Component {
public:
    COMPONENT(HandleCatcherOptor, Component)

protected:
    void OnFirstFrame() override;
};

// Drives a chicken and its cage through their "Match" blend towards a target that changes every 2 to 6 seconds, never
// to the same one twice in a row.
class CkCageTest : public Component {
public:
    float timeLM = 5;
    int32_t aniNumLM = 0;
    Ref<SceneObject> test_ck, test_cage;

    // The next target, one of -1, 0 and 1 other than the current.
    static int32_t NextTarget(int32_t current);
    void Tick(float frameTime);

    COMPONENT(CkCageTest, Component, test_ck, test_cage)

protected:
    void OnFirstFrame() override;
    void OnStep() override;
};

// The quick-message panels of a match, tried alone: every sender stands at one place, and the own player is 119.
class QuickMSGTest : public Component {
public:
    Ref<SceneObject> recipientUI, senderUI, followTrans;
    bool isLM = false;

    Ref<SceneObject> SearchPlayerGO(int playerID) const;
    void ToggleLM(bool value);

    COMPONENT(QuickMSGTest, Component, recipientUI, senderUI, followTrans, isLM)

protected:
    void OnFirstFrame() override;
};

// The lobby's friends and custom-room buttons as the build's switches allow them.
class SelectionUITest : public Component {
public:
    Ref<SceneObject> frdBtn, customBtn, socialPanelGO, customRoomGO;

    void Btn_FrdInfo();
    void Btn_CustomRoom();

    COMPONENT(SelectionUITest, Component, frdBtn, customBtn, socialPanelGO, customRoomGO)

protected:
    void OnCreate() override;
};

// Asks for a hunter's trap at the world's origin every 0.1 s for as long as it lives, while a match runs. (This build's
// traps spring within their own fixed reach, so the reach is not widened.)
class G_TrapCheat : public Component {
public:
    int requests = 0;
    COMPONENT(G_TrapCheat, Component)

protected:
    void OnFirstFrame() override;

private:
    Routine Cheat();
};

// Collected log lines and a few developer buttons.
class Dev_OnGUITest : public Component {
public:
    static std::string& Log();
    static void SetLog(const std::string& text);
    void ClearLog();
    void LogTest();
    void 添加全屏秒杀组件();
    void 获取广告状态() {}
    void 重置广告状态() {}
    void Btn_AD() {}
    void CallBack() {}

    COMPONENT(Dev_OnGUITest, Component)

protected:
    void OnFirstFrame() override;

private:
    void Draw();
};

// One button per budget of the goods book, copied from a template; a click buys that budget through the goods
// helper and logs the answer.
class BudgetTestUI : public Component {
public:
    Ref<SceneObject> buttonGo, buttonParent;
    std::string bookPath = "GoodsBook";  // The goods book's resource.

    void BuyBudget(int32_t id);

    COMPONENT(BudgetTestUI, Component, buttonGo, buttonParent, bookPath)

protected:
    void OnFirstFrame() override;
};

// Asks the outside time source of the weekly tasks in the background as the scene starts, and logs how it answered.
class Dev_TestOnMono : public Component {
public:
    Ref<SceneObject> trans;  // Not used.

    COMPONENT(Dev_TestOnMono, Component, trans)

protected:
    void OnFirstFrame() override;
};

// Does nothing; a scene may carry it.
class ChannelContrl : public Component {
public:
    COMPONENT(ChannelContrl, Component)
};

// A record that nothing uses.
struct V {
    std::string k, t;
    int32_t kk = 0;
    float vew = 0;
};
