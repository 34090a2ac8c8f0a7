#pragma once

#include <string>

#include "ui/framework/UIPanel.h"

class Button;
class InputField;
class Text;

// Asks for the player's name. The first naming is free and cannot be dismissed; each later one takes a grant, which a
// video earns and which outlasts a restart.
class Panel_PlayerName : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelPlayerName";
    static constexpr const char* CHANCENAME = "CHANCENAME";

    // The dialog refuses such a name, and the lobby asks a player who has one for another.
    static bool IsTooLong(std::string_view name);
    // Why a name is refused before it is sent, in the player's language; empty for a name that may go.
    static std::string Refusal(std::string_view name);
    // A new name takes a grant, which a video gives: without either, nothing offers a rename.
    static bool CanRename();

    void Init(Ref<SceneObject> tf_parent) override;
    void Control_ExitShow() override;

    void PanelShow(bool frist);
    void GetChanceNameState();
    void SetChanceNameState(bool canChance);

    void Btn_SaveName();
    void Btn_Ad();

    Part<InputField> nameInput;
    Part<Text> txt_error;
    Part<Button> btn_ok, btn_ad, btn_close, btn_back;

    COMPONENT(Panel_PlayerName, UIPanel, nameInput, txt_error, btn_ok, btn_ad, btn_close, btn_back)

protected:
    void OnOpen() override;
    void OnStep() override;
    void OnClose() override;

private:
    void TakeAnswer(int answer);
    void ShowError(std::string text);
    Routine ErrorDelay();

    bool canChanceName = false;
    bool isFrist = false;
};
