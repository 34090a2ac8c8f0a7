#pragma once

#include "engine/scene/Scene.h"

class UIModule;
class UIPanel;

// What the framework asks of the lobby scene's root, which derives from this.
class LobbyRoot : public Component {
public:
    // Empty outside the lobby.
    static Ref<LobbyRoot> Current() { return Scene::FindCached<LobbyRoot>(); }

    // The module that is now shown, or none.
    virtual void ModuleChance(Ref<UIModule> module) = 0;
    // Asked only while the store service sells something.
    virtual void OpenStore(int /*commodityGroup*/) {}
    // The panel that offers advert tokens, if the lobby has one.
    virtual Ref<UIPanel> GetBoxPanel() { return {}; }

    COMPONENT(LobbyRoot, Component)
};
