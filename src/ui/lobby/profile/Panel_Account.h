#pragma once

#include "ui/framework/Screens.h"

class Image;
class Panel_PDLoginDelete;
class Text;

// The player's account: how they are signed in, the sign-out, and for a device account the providers it can be bound
// to. Its buttons lead to the account dialogs.
class Panel_Account : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelAccount";
    static constexpr float PartHeight = 220;
    static constexpr float PartHeightWithBind = 340;
    // The window grows and shrinks with its part, and keeps room for the account dialogs over it.
    static constexpr float AbovePart = 110, BelowPart = 30, LeastHeight = 400;

    void Init(Ref<SceneObject> tf_parent) override;
    // Builds the controls from the sign-in of this run.
    void LoginReset();
    // The provider of a sign-in: its icon, for those that have one, and its name.
    static void ShowProvider(Ref<Image> icon, Ref<Text> way);

    Part<Panel_PDLoginDelete> dialogs;
    Part<SceneObject> account, signOut, bind;
    Part<Image> signOutIcon;
    Part<Text> signOutWay;

    COMPONENT(Panel_Account, UIPanel, dialogs, account, signOut, bind, signOutIcon, signOutWay)

protected:
    void OnOpen() override;
};
