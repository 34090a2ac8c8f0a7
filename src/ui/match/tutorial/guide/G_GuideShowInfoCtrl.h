#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class Text;

// The hint box of a lesson. While several hints wait, each is shown for a while and then dropped; an area whose hint
// still holds adds it again.
class G_GuideShowInfoCtrl : public Component {
public:
    Ref<Text> TextInfo;
    Ref<CanvasGroup> ImageBackGround;  // Holds the text, and fades with it.
    float ShowCT = 2.5f;
    Ref<SceneObject> TouchFinger;  // Shown until the player first moves.

    // Adding an id that is listed changes nothing.
    void AddInfo2list(const std::string& text, int id);
    void InstertInfo2List(const std::string& text, int id);  // Shown at once.
    void RemoveInfoFromList(int id);

    COMPONENT(G_GuideShowInfoCtrl, Component, TextInfo, ImageBackGround, ShowCT, TouchFinger)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    static constexpr int None = -1;

    struct GuideTextInfo {
        std::string str;
        int InfoID = 0;
    };

    bool IsListed(int id) const;
    void Show(const GuideTextInfo& hint);
    void Cycle();
    void Fade(float change);

    std::vector<GuideTextInfo> Infos;
    int CurrentInfoIdx = None;  // The id on show.
    float CurrentShowT = 0, FadeInCT = 0, DelayCtrl = 0;
};
