/*
 * Keeps the list of screen classes, finds or makes their instances, and prepares their looks ahead
 * of time. DEFINE_SCREEN fills the list through Register before the program's main code runs. Get
 * first looks for a living screen with Find, and only then instantiates the prefab under the host
 * that its place names. UIScreenHost walks the same list on its first frame and queues one
 * preparation for the scene's canvas and one for each prefab.
 */
#include "ui/framework/Screens.h"

#include <fmt/format.h>

#include <stdexcept>

#include "data/text/UILang.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "ui/framework/UIControl.h"

DEFINE_COMPONENT(UIScreenHost)

Ref<UIScreenHost> UIScreenHost::Current() {
    return Scene::FindCached<UIScreenHost>();
}

namespace {

// A label's words are given it when it is made, in the player's language.
std::optional<std::string> WordsOf(const Text& text) {
    const Ref<UILang> words = text.object->Get<UILang>();
    if (!words) return std::nullopt;
    std::string all = words->id.Lookup();
    // The touch wording is appended here because it is part of the same label, and its glyphs are
    // needed as well.
    if (words->touch) all += words->touch->Lookup();
    return all;
}

// In the scene, a label below an object that has never been active is given its words only when it first is.
std::optional<std::string> WordsToCome(const Text& text) {
    // A label that already shows text needs no forecast, so it yields nothing here.
    return text.ShownText().empty() ? WordsOf(text) : std::nullopt;
}

}  // namespace

void UIScreenHost::OnFirstFrame() {
    const Ref<Canvas> canvas = Widgets::RootCanvas(object);
    if (!canvas) return;
    const float scale = canvas->ScaleFactor();
    Graphics::Prepare({this, [this, root = canvas->object, scale] {
                           Widgets::PrepareToShow(this, root, scale, {.wordsOf = WordsToCome});
                       }});
    for (const Screens::Entry& entry : Screens::All()) {
        // A screen without a prefab is part of the scene, which the preparation above covers.
        if (entry.prefab.empty()) continue;
        Graphics::Prepare({this, [this, entry, prefab = Prefab{std::string{entry.prefab}}, scale] {
                               const Ref<UIControl> control = UIControl::Instance();
                               // Sizes the screen for the parent it will really get: the UI root
                               // for shared dialogs, otherwise this host. Without a UI root the
                               // host's size stands in.
                               const bool isShared = entry.place == ScreenPlace::root && control;
                               const Widgets::ToBeMade made{(isShared ? control->object : object)->Size(), WordsOf};
                               Widgets::PrepareToShow(this, prefab.Template(), scale, made);
                               if (entry.prepare) entry.prepare(this, scale, made);
                           }});
    }
}

namespace Screens {
namespace {

// Filled by static initialisers, and never changed after.
std::vector<Entry>& Registered() {
    // A local static is built on first use, so a screen's source file can register whatever the
    // order in which the files are initialised.
    static std::vector<Entry> entries;
    return entries;
}

Ref<SceneObject> HostOf(const Entry& entry) {
    if (entry.place == ScreenPlace::root) return UIControl::Instance()->object;
    if (const auto host = UIScreenHost::Current()) return host->object;
    return {};
}

Ref<Component> ScreenOn(const SceneObject& holder, const ComponentType& type) {
    for (const Ref<Component> component : holder.Components()) {
        // The type must match exactly; a component of a derived class is not taken for its base.
        if (&component->Type() == &type) return component;
    }
    return {};
}

std::string_view NameOf(std::string_view prefab) {
    // "Prefabs/Panel/PanelMail" gives "PanelMail". Without a slash, rfind returns npos, which
    // wraps to 0 when 1 is added, and the whole name is kept.
    return prefab.substr(prefab.rfind('/') + 1);
}

}  // namespace

const std::vector<Entry>& All() {
    return Registered();
}

bool Register(Entry entry) {
    Registered().push_back(entry);
    // The result carries no news; it lets DEFINE_SCREEN call this as the initialiser of a static
    // constant.
    return true;
}

Ref<Component> Find(const Entry& entry) {
    if (entry.prefab.empty()) {
        const auto found = Detail::FindComponents(*entry.type, 1);
        return found.empty() ? nullptr : found.front();
    }
    const Ref<SceneObject> host = HostOf(entry);
    if (!host) return {};
    // Only direct children of the host are searched, so a screen moved deeper would not be found
    // and Get would make a second one.
    for (const Ref<SceneObject> child : host->Children()) {
        if (const auto screen = ScreenOn(*child, *entry.type)) return screen;
    }
    return {};
}

Ref<Component> Get(const Entry& entry) {
    if (const auto found = Find(entry)) return found;
    if (entry.prefab.empty()) return {};
    const Ref<SceneObject> host = HostOf(entry);
    if (!host) {
        throw std::logic_error{fmt::format("{} is asked for in a scene without a UIScreenHost", entry.type->Name())};
    }
    const Ref<SceneObject> made = Instantiate(Prefab{std::string{entry.prefab}});
    made->name = NameOf(entry.prefab);
    const Ref<Component> screen = ScreenOn(*made, *entry.type);
    if (!screen) {
        // Removed before the throw, so that a failed request leaves no stray object in the scene.
        DestroyNow(made);
        throw std::logic_error{fmt::format("{} does not carry {}", entry.prefab, entry.type->Name())};
    }
    // An Init takes over the placing entirely, so it has to attach the screen to the host itself.
    if (entry.init) {
        entry.init(*screen, host);
    } else {
        made->AttachTo(host);
    }
    return screen;
}

}  // namespace Screens
