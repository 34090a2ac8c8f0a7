#pragma once

#include "data/tables/DataSumSkill.h"
#include "match/characters/summoner/G_SumSkillObj.h"

// A skill that may need a cast, during which its effect shows and the character stands still.
class G_SumSkillCast : public G_SumSkillObj {
public:
    COMPONENT(G_SumSkillCast, G_SumSkillObj)

protected:
    void SetUp(const DataSumSkill::SpellInfo& look, float effectHeight, float effectScale);
    void OnStartSpell() override;
    void OnAbortSpell() override;
    void OnEndTrigger() override { OnAbortSpell(); }
};

// A wounded chicken heals itself.
class G_SumSkillHealth : public G_SumSkillCast {
public:
    bool UseCondition() const override;
    COMPONENT(G_SumSkillHealth, G_SumSkillCast)

protected:
    void OnInit() override { SetUp(DataSumSkill::Instance().skill00Info, 3, 1); }
    void OnStartTrigger() override;
};

// A chicken sees where the hunter is.
class G_SumSkillCKScout : public G_SumSkillCast {
public:
    COMPONENT(G_SumSkillCKScout, G_SumSkillCast)

protected:
    void OnInit() override { SetUp(DataSumSkill::Instance().skill01Info, 0, 0.4f); }
    void OnStartTrigger() override;
};

// The hunter sees where the nearest chicken is.
class G_SumSkillLMScout : public G_SumSkillCast {
public:
    void StartSpell() override;
    COMPONENT(G_SumSkillLMScout, G_SumSkillCast)

protected:
    void OnInit() override { SetUp(DataSumSkill::Instance().skill03Info, 0, 0.6f); }
    void OnStartTrigger() override;
};

// A chicken runs faster for a while.
class G_SumSkillCKSpd : public G_SumSkillObj {
public:
    COMPONENT(G_SumSkillCKSpd, G_SumSkillObj)

protected:
    void OnInit() override { AttachEffect(DataSumSkill::Instance().skill02Info.fx_spdUp_GO); }
    void OnStartTrigger() override;
    void OnEndTrigger() override;

private:
    int spdBuffIdx = -1;
};

// The same for the hunter.
class G_SumSkillLMSpd : public G_SumSkillCKSpd {
public:
    COMPONENT(G_SumSkillLMSpd, G_SumSkillCKSpd)

protected:
    void OnInit() override { AttachEffect(DataSumSkill::Instance().skill04Info.fx_spdUp_GO); }
};

// The hunter undoes some of the work on a gear beside him.
class G_SumSkillGearR : public G_SumSkillObj {
public:
    void StartSpell() override;
    COMPONENT(G_SumSkillGearR, G_SumSkillObj)

protected:
    void OnInit() override;
    void OnStartTrigger() override;
};
