#pragma once

#include <map>

#include "support/AppTest.h"

// Writes each of its callbacks to the journal as "object:callback", and then runs what the test has planted there.
class Probe : public Component {
public:
    static std::vector<std::string>& Journal();
    static void On(const std::string& entry, std::function<void(Probe&)> action);

    int number = 0;
    Ref<SceneObject> target;
    Ref<Probe> partner;
    BindableEvent<int> onSignal;

    void Note(std::string_view what);
    COMPONENT(Probe, Component, number, target, partner, onSignal)

private:
    void Btn_Plain() { Note("plain"); }
    void Btn_Number(int value) { Note(fmt::format("number {}", value)); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnStep() override { Note("step"); }
    void OnLateStep() override { Note("late"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnQuit() override { Note("quit"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnTriggerEnter(Ref<SceneObject> other) override { Note("enter " + other->name); }
    void OnTriggerExit(Ref<SceneObject> other) override { Note("exit " + other->name); }
};

class SceneTest : public AppTest {
protected:
    SceneTest() { Probe::Journal().clear(); }

    static Ref<Probe> AddProbe(std::string name, Ref<SceneObject> parent = {}) {
        return SceneObject::Create(std::move(name), parent)->Add<Probe>();
    }

    // The entries since the last call that contain the text, joined by spaces.
    static std::string Take(std::string_view containing = {});
};
