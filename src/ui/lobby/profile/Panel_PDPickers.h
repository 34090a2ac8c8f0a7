#pragma once

#include <array>
#include <vector>

#include "ui/framework/RowList.h"

class Button;
class Image;
class Panel_PlayerData;

// One owned body skin in the avatar list.
class AvatarRow : public Component {
public:
    Part<Image> icon;
    Part<SceneObject> light;
    COMPONENT(AvatarRow, Component, icon, light)
};

// Picks the avatar among the body skins the player owns. It lives on the profile and shows its own list there.
class Panel_PDAvatar : public Component {
public:
    void PanelShow();
    void SelectAvatar(int id);
    void Btn_AvatarOk();
    void Btn_AvatarClose();

    int Selected() const { return avatarSelect; }

    Part<SceneObject> list;
    Part<AvatarRow> rowTemplate;
    Part<Button> btn_ok;
    COMPONENT(Panel_PDAvatar, Component, list, rowTemplate, btn_ok)

protected:
    void OnCreate() override;

private:
    void AvatarSelectChance();
    void TakeAnswer(int answer);

    RowList<AvatarRow> rows;
    std::vector<int> list_avatar;
    int avatarUse = 0;
    int avatarSelect = 0;
};

// Picks one of the two sexes; the choice is sent at once.
class Panel_PDSex : public Component {
public:
    void PanelShow();
    void Tg_SexChance(int sex);
    void Btn_SexClose();

    Part<SceneObject> list, sex0, sex1;
    // By sex.
    std::array<Part<Image>, 2> icons;
    std::array<Part<SceneObject>, 2> lights;
    COMPONENT(Panel_PDSex, Component, list, sex0, sex1, icons, lights)

protected:
    void OnCreate() override;

private:
    void ResetSex();
    void TakeAnswer(int answer);
};
