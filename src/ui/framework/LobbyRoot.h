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
    virtual void OpenStore(int commodityGroup) = 0;
    // The panel that offers advert tokens.
    virtual Ref<UIPanel> GetBoxPanel() = 0;

    COMPONENT(LobbyRoot, Component)
};
