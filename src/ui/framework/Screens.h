#pragma once

#include <string_view>
#include <vector>

#include "ui/framework/UIPanel.h"

namespace Widgets {
struct ToBeMade;
}

// Where a screen that has a prefab of its own is made on first use.
enum class ScreenPlace {
    scene,  // Under the loaded scene's UIScreenHost; it goes with the scene.
    root,   // Under the UI root, for the dialogs that any scene may raise.
};

// The object that a scene's panels are made under on first use: the lobby's panel layer, say.
// From its first frame on it has the pictures and glyphs of its scene's canvas, and of every screen's prefab as it will
// be made there (its labels in the player's language), made ahead over the next pictures, so that a screen's first
// showing does not wait for them.
class UIScreenHost : public Component {
public:
    static Ref<UIScreenHost> Current();  // Empty when the scene has none.
    COMPONENT(UIScreenHost, Component)

protected:
    void OnFirstFrame() override;
};

// Every screen class, and the one way to get at a screen. A panel declares its prefab, and its place when that is not
// the scene:
//
//     class Panel_Mail : public UIPanel {
//     public:
//         static constexpr std::string_view Prefab = "Prefabs/Panel/PanelMail";
//         ...
//     };
//     DEFINE_SCREEN(Panel_Mail, Btn_TakeAll)  // in its source file, instead of DEFINE_COMPONENT
//
//     Screens::Get<Panel_Mail>()->PanelOpen(true, true);
//
// Get makes the panel the first time it is asked for in a scene, named after its prefab and set up by its Init under
// the host, and finds the same one afterwards. A screen without a prefab (a lobby page, say) lives in its scene and
// is only found there.
namespace Screens {

struct Entry {
    const ComponentType* type = nullptr;
    std::string_view prefab;  // Empty for a screen that its scene holds.
    ScreenPlace place = ScreenPlace::scene;
    // Places a new one under the host: its Init(host) where it has one.
    void (*init)(Component& screen, Ref<SceneObject> host) = nullptr;
    // Has what its prefab does not tell made ahead, as the pictures that it picks when it opens: its static
    // PrepareAhead(owner, canvasScale, made) where it has one (see Widgets::PrepareToShow).
    void (*prepare)(const Owner& owner, float canvasScale, const Widgets::ToBeMade& made) = nullptr;
};

// In the order the classes were registered.
const std::vector<Entry>& All();
// Throws std::logic_error when a panel of the scene is asked for in a scene without a host.
Ref<Component> Get(const Entry& entry);
// Only one that exists already.
Ref<Component> Find(const Entry& entry);

template <class S>
Entry EntryOf() {
    Entry entry{&S::StaticType()};
    if constexpr (requires { S::Prefab; }) entry.prefab = S::Prefab;
    if constexpr (requires { S::Place; }) entry.place = S::Place;
    if constexpr (requires(S & screen, Ref<SceneObject> host) { screen.Init(host); }) {
        entry.init = [](Component& screen, Ref<SceneObject> host) { static_cast<S&>(screen).Init(host); };
    }
    if constexpr (requires(const Owner& owner, const Widgets::ToBeMade& made) { S::PrepareAhead(owner, 1.0f, made); }) {
        entry.prepare = &S::PrepareAhead;
    }
    return entry;
}

template <class S>
Ref<S> Get() {
    return Get(EntryOf<S>()).template As<S>();
}

template <class S>
Ref<S> Find() {
    return Find(EntryOf<S>()).template As<S>();
}

bool Register(Entry entry);

}  // namespace Screens

// In a screen's source file: what DEFINE_COMPONENT does, and the screen is listed in Screens::All.
#define DEFINE_SCREEN(Class, ...)                                                   \
    DEFINE_COMPONENT(Class __VA_OPT__(, ) __VA_ARGS__)                              \
    [[maybe_unused]] static const bool DETAIL_JOIN(registeredScreen, __COUNTER__) = \
        ::Screens::Register(::Screens::EntryOf<Class>());
