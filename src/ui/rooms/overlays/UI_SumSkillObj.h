#pragma once

#include "engine/widgets/Image.h"

class G_SumSkillObj;
class Text;

// The button of the local player's summoner skill. It is hidden until there is one, and works 2 s later.
class UI_SumSkillObj : public Component {
public:
    static Ref<UI_SumSkillObj> Instance() { return instance; }

    Ref<Image> skillImg, cdImg;
    Ref<SceneObject> cancel;  // Covers the button during a cast.
    Part<Text> txt_name;

    void SetObj(Ref<G_SumSkillObj> skill);
    void BeginSpellSkill();
    void AbortSpellSkill();

    COMPONENT(UI_SumSkillObj, Component, skillImg, cdImg, cancel, txt_name)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    bool IsUsable() const;

    inline static Ref<UI_SumSkillObj> instance;
    Ref<G_SumSkillObj> gSkillObj;
    float armingTime = 0;  // Left until it works.
};
