// A bot's brain in the player's seat whose choices reach the game as a person's keys do: the way it walks as W, A, S
// and D held down, its skills as Space, Q, E and R pressed and let go. The keys go through the HUD's key bindings and
// widgets, so a control that is locked or covered stops them as it stops a player.
#include <array>
#include <memory>

#include "drive/ScriptRunner.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Input.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "offline/bots/G_AI_CharactorCtrl.h"

namespace {

constexpr float LongestSetUp = 5;
constexpr std::array SkillKeys{Key::Space, Key::Q, Key::E, Key::R};
// A quick press, and the pause after a release before the same button takes a new press: within 0.4 s a skill
// button takes the release back.
constexpr double TapTime = 0.15, RepressAfter = 0.45;
constexpr double FaceTime = 0.2, SwingAfterFacing = 0.12;
constexpr double WorkBegins = 0.5;  // After a press, for work at a gear or a machine to show.
constexpr double RouteInterval = 0.5;
constexpr float CornerReached = 0.6f, Arrived = 0.4f, GoalMoved = 1;
constexpr float Slant = 0.38f;  // Sine of half the angle between two of the eight ways the keys give.

double Now() {
    return Time::SinceStart();
}

Vec3 Flat(Vec3 v) {
    return WithY(v, 0);
}

// What the brain asks of its hands, as the keys that a person holds down.
class KeyHands : public BotHands {
public:
    void Press(int slot, bool isHeld) override {
        if (slot < 0 || slot >= Count(SkillKeys)) return;
        Button& button = buttons[slot];
        if (button.isDown) {
            button.isHeld |= isHeld;
            return;
        }
        double ready = button.readyAt;
        if (slot == 0 && Now() < faceUntil) ready = std::max(ready, faceSince + SwingAfterFacing);
        if (Now() < ready) {
            button.queued = button.queued.value_or(false) || isHeld;
            return;
        }
        Down(button, isHeld);
    }

    void Release(int slot, bool /*fire*/) override {
        if (slot < 0 || slot >= Count(SkillKeys)) return;
        Button& button = buttons[slot];
        button.queued.reset();
        if (button.isDown) Up(button);
    }

    void Face(Vec3 direction) override {
        if (Now() >= faceUntil) faceSince = Now();
        faceUntil = Now() + FaceTime;
        facing = direction;
    }

    // The keys that are down now: the skills', and the way to walk or face. Work that a held Space has not begun, as
    // when it went down a moment before the character stood in the gear's ring, is pressed for again.
    void Update(Vec3 walk, bool isWorking) {
        for (int slot = 0; slot < Count(SkillKeys); ++slot) {
            Button& button = buttons[slot];
            if (button.isDown && !button.isHeld && Now() >= button.upAt) Up(button);
            if (slot == 0 && button.isDown && button.isHeld && !isWorking && Now() >= button.upAt + WorkBegins) {
                Up(button);
                button.queued = true;
            }
            if (!button.isDown && button.queued && Now() >= button.readyAt)
                Down(button, *std::exchange(button.queued, std::nullopt));
            Hold(SkillKeys[slot], button.isDown);
        }
        const Vec3 way = Now() < faceUntil ? facing : walk;
        const float length = Length(WithY(way, 0));
        const float across = length > 0 ? way.x / length : 0, ahead = length > 0 ? way.z / length : 0;
        Hold(Key::W, ahead > Slant);
        Hold(Key::S, ahead < -Slant);
        Hold(Key::D, across > Slant);
        Hold(Key::A, across < -Slant);
    }

    void LetGo() {
        for (Button& button : buttons) button = {};
        faceUntil = 0;
        for (const Key key : {Key::W, Key::A, Key::S, Key::D, Key::Space, Key::Q, Key::E, Key::R}) Hold(key, false);
    }

private:
    struct Button {
        bool isDown = false, isHeld = false;
        double upAt = 0, readyAt = 0;
        std::optional<bool> queued;  // A press that waits for the button to be ready: held or not.
    };

    static void Down(Button& button, bool isHeld) {
        button.isDown = true;
        button.isHeld = isHeld;
        button.upAt = Now() + TapTime;
    }

    static void Up(Button& button) {
        button.isDown = button.isHeld = false;
        button.readyAt = Now() + RepressAfter;
    }

    static void Hold(Key key, bool isDown) {
        if (isDown == Input::IsKeyHeld(key)) return;
        isDown ? Input::Feed::KeyDown(key) : Input::Feed::KeyUp(key);
    }

    std::array<Button, SkillKeys.size()> buttons;
    double faceSince = 0, faceUntil = 0;
    Vec3 facing;
};

// Walks the player's character where its brain sends the agent, along the navigation mesh, by the keys.
class KeyPlayer : public Component {
public:
    std::shared_ptr<KeyHands> hands = std::make_shared<KeyHands>();

    COMPONENT(KeyPlayer, Component)

protected:
    void OnStep() override {
        const Ref<CharacterCtrl> me = object->Get<CharacterCtrl>();
        const Ref<G_LevelControl> level = G_LevelControl::Instance();
        const bool isOver = !level || level->gameState == G_LevelControl::GameState::over;
        if (!me || isOver || me->cIsDead || me->cIsOut) return hands->LetGo();
        const bool isWorking = me->cIsOpen || me->cIsDesRepair || me->isNormalOpen || me->isSuperOpen;
        hands->Update(WayToGo(*me), isWorking);
    }

    void OnDisable() override { hands->LetGo(); }

private:
    Vec3 WayToGo(const CharacterCtrl& me) {
        const Ref<NavAgent> agent = me.CurrentNavAgent();
        if (!agent) return {};
        const Vec3 place = me.Position(), goal = agent->Destination();
        if (Distance(Flat(goal), Flat(place)) < Arrived) return {};
        if (Now() - routeAt > RouteInterval || Distance(goal, routeGoal) > GoalMoved || route.empty()) {
            route = NavMesh::FindPath(place, goal, agent->areaMask).corners;
            routeGoal = goal;
            routeAt = Now();
        }
        while (!route.empty() && Distance(Flat(route.front()), Flat(place)) < CornerReached) route.erase(route.begin());
        return Flat((route.empty() ? goal : route.front()) - place);
    }

    std::vector<Vec3> route;
    Vec3 routeGoal;
    double routeAt = -RouteInterval;
};

DEFINE_COMPONENT(KeyPlayer)

void KeyPlay(ScriptRunner& runner, Arguments arguments) {
    arguments.End();
    const auto hasBegun = [] { return G_LevelControl::Instance() && G_LevelControl::Instance()->IsInit(); };
    if (!runner.WaitUntil(hasBegun, LongestSetUp)) throw ScriptError{"no match is running"};
    const Ref<CharacterCtrl> me = G_LevelControl::Instance()->ownerCtrl;
    if (!me) throw ScriptError{"the player has no character"};
    const Ref<KeyPlayer> player = me->object->GetOrAdd<KeyPlayer>();
    const Ref<G_AI_CharactorCtrl> brain = me->object->GetOrAdd<G_AI_CharactorCtrl>();
    brain->SetHands(player->hands);
    brain->SetEnabled(true);
}

const DriveCommand command{"keyplay", &KeyPlay};

}  // namespace
