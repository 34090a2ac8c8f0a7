/*
 * Keeps the player's switches and language choice in two ordered maps and mirrors each map in
 * Prefs as text. Loading gives each switch and the language an entry, which the getters and
 * setters then look up. A setter changes the map, tells the listeners, then writes the whole map.
 */
#include "playerdata/system/PD_Option.h"

#include "engine/storage/Prefs.h"
#include "playerdata/StoredText.h"

namespace PlayerData {

namespace {

template <class Type, class Value>
void Save(std::string_view key, const OrderedMap<Type, Value>& options) {
    // Enumerators are stored by number: MUSIC on and SOUND off begin the text as "0:1|1:0", so
    // reordering the enumeration would change what stored settings mean.
    Prefs::SetString(key, StoredText::JoinAs(options, "|", [](const auto& option) {
                         return Format("{0}:{1}", static_cast<int>(option.first), static_cast<int>(option.second));
                     }));
}

}  // namespace

DEFINE_COMPONENT(PD_Option)

Event<>& PD_Option::OnAudioChance() {
    static AppStatic<Event<>> event;
    return *event;
}

void PD_Option::OnInit() {
    LoadLocalBool();
    LoadLocalInt();
}

void PD_Option::OnDestroy() {
    if (!dic_bool.empty()) Save(OPTIONBOOL, dic_bool);
}

void PD_Option::LoadLocalBool() {
    constexpr int SwitchCount = static_cast<int>(TypeBool::Count);
    for (const std::vector<int>& pair : StoredText::Rows(OPTIONBOOL, '|', ':', 2)) {
        if (pair[0] >= 0 && pair[0] < SwitchCount) dic_bool[static_cast<TypeBool>(pair[0])] = pair[1] == 1;
    }
    // Switches without a stored entry start on, except LEFTDIR.
    for (int number = 0; number < SwitchCount; ++number) {
        const auto type = static_cast<TypeBool>(number);
        if (!dic_bool.Contains(type)) dic_bool[type] = type != TypeBool::LEFTDIR;
    }
}

void PD_Option::LoadLocalInt() {
    const auto pair = StoredText::Row(Split(Prefs::GetString(OPTIONINT), '|').front(), ':', 2);
    const bool isLanguage = pair && pair->front() == static_cast<int>(TypeInt::LANG);
    dic_int[TypeInt::LANG] = isLanguage ? pair->back() : -1;
}

void PD_Option::ChanceBoolOne(TypeBool type, bool state) {
    // The exchange stores the new value before the events, so listeners already read it through
    // GetBoolOne; an unchanged value neither notifies nor saves.
    if (std::exchange(dic_bool.At(type), state) == state) return;
    OnBoolChance(type, state);
    Save(OPTIONBOOL, dic_bool);
    if (type == TypeBool::MUSIC || type == TypeBool::SOUND) OnAudioChance()();
}

void PD_Option::ChanceIntOne(TypeInt type, int value) {
    if (std::exchange(dic_int.At(type), value) == value) return;
    OnIntChance(type, value);
    Save(OPTIONINT, dic_int);
}

}  // namespace PlayerData
