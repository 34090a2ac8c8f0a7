#pragma once

#include "engine/scene/Component.h"

class Image;
class Text;

// The one yes-or-no dialog. It lives under whoever presented it last, is not on the stack, and has no queue: a new
// question replaces the one shown, whose asker never hears back.
class PopWindow_Comfire : public Component {
public:
    struct WindowFlag {
        static constexpr int None = 0;
        static constexpr int NoCancel = 1;
    };

    struct PopWindowSet {
        std::string content;  // A finished text or a key.
        Callback<bool> sumbitCB;
        bool isAutoAnswer = false;  // Answers `defAnswer` by itself after `nDuration` real seconds.
        bool defAnswer = false;
        float nDuration = 30;
        int windowsFlag = WindowFlag::None;
    };

    static Ref<PopWindow_Comfire> GetWindow();
    // The back key while a question is shown: it answers no where the question may be refused, and the screen below
    // does not see the key. False when no question is shown.
    static bool AnswerBackKey();
    // Whether a question waits for the player now.
    static bool IsAsking();

    Ref<Text> contentText;
    Ref<SceneObject> answerClockGO;
    Ref<Image> clockImg;
    Ref<Text> clockText;

    virtual void BeginPresent(PopWindowSet content, Ref<SceneObject> parent);
    virtual void BeginPresent(std::string content, Callback<bool> sumbitCB, Ref<SceneObject> parent);
    virtual void Btn_Comfire(bool value);

    Part<SceneObject> cancelBtn, sumbitBtn;

    COMPONENT(PopWindow_Comfire, Component, contentText, answerClockGO, clockImg, clockText, cancelBtn, sumbitBtn)

protected:
    virtual void OnTick() {}
    void OnCreate() override;
    void OnStep() override;

private:
    void Place(Ref<SceneObject> parent);
    void CoverScreen();
    void ShowClock(double elapsed);

    PopWindowSet question;
    double startSeconds = 0;
};
