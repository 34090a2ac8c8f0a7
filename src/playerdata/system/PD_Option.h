#pragma once

#include "playerdata/SubHolder.h"

namespace PlayerData {

// The player's settings. They are local on both paths.
class PD_Option : public SubHolder {
public:
    static constexpr const char* OPTIONBOOL = "OPTIONBOOL";
    static constexpr const char* OPTIONINT = "OPTIONINT";

    // MIKE shows the voice controls, LEFTDIR is the mode of the left stick, MATCH vibrates when a match is found.
    enum class TypeBool { MUSIC, SOUND, MIKE, LEFTDIR, MATCH, Count };
    // LANG is -1 until the player has chosen one.
    enum class TypeInt { LANG, Count };

    bool GetBoolOne(TypeBool type) const { return dic_bool.At(type); }
    void ChanceBoolOne(TypeBool type, bool state);
    int GetIntOne(TypeInt type) const { return dic_int.At(type); }
    void ChanceIntOne(TypeInt type, int value);

    Event<TypeBool, bool> OnBoolChance;
    Event<TypeInt, int> OnIntChance;
    // MUSIC or SOUND has changed. Unlike the two above, it keeps its listeners through a logout.
    static Event<>& OnAudioChance();

    COMPONENT(PD_Option, SubHolder)

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void LoadLocalBool();
    void LoadLocalInt();

    OrderedMap<TypeBool, bool> dic_bool;
    OrderedMap<TypeInt, int> dic_int;
};

}  // namespace PlayerData
