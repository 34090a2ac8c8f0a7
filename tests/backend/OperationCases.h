#pragma once

#include "backend/DBClient.h"

// Turns each call of a callback into one line, so that a table can hold results of any type.
class Transcript {
public:
    template <class... Values>
    operator Callback<Values...>() {
        return {Unowned, [this](const Values&... values) {
                    lines.push_back(Join(std::vector<std::string>{Show(values)...}, "|"));
                }};
    }

    std::vector<std::string> lines;

private:
    template <class T>
    static std::string Show(const std::optional<T>& value) {
        return value ? Show(*value) : "none";
    }
    template <class Key, class Value>
    static std::string Show(const std::pair<Key, Value>& pair) {
        return Show(pair.first) + ":" + Show(pair.second);
    }
    template <class T>
    static std::string Show(const T& value) {
        std::vector<std::string> parts;
        if constexpr (std::same_as<T, std::string>) {
            return value;
        } else if constexpr (Described<T>) {
            ForEachField(value, [&](std::string_view, const auto& field) { parts.push_back(Show(field)); });
            return "{" + Join(parts, ",") + "}";
        } else if constexpr (std::ranges::range<T>) {
            for (const auto& entry : value) parts.push_back(Show(entry));
            return "[" + Join(parts, ",") + "]";
        } else {
            return ToText(value);
        }
    }
    // Whole seconds, and the two dates that stand for "not set".
    static std::string Show(DateTime time) {
        if (time.Year() == 1) return ToText(time.Ticks() / TimeSpan::TicksPerSecond) + "s";
        return time == GoldBoxInfo::adjTs() ? "never" : "now";
    }
    static std::string Show(const GoldBoxInfo& box) { return Fields(box.boxType, box.state, box.unlockDT); }
    static std::string Show(const UserGoldBox& row) { return Fields(row.nBoxCnt, row.nUnlockingCnt, row.allBox); }
    static std::string Show(const UserDailyBox& day) { return Fields(day.mDailiBoxs, day.mDailiOpend, day.dT); }
    static std::string Show(const SummonerLevel::UserData& lv) { return Fields(lv.level, lv.exp, lv.gotRewards); }
    static std::string Show(const DBClient::QuestProcessInfo& quest) { return Fields(quest.questID, quest.process); }

    static std::string Fields(const auto&... fields) {
        return "{" + Join(std::vector<std::string>{Show(fields)...}, ",") + "}";
    }
};

// One exchange with the backend. Message types are numbers and payloads are written by hand, as a server sees them.
struct OperationCase {
    std::string name;
    std::function<void(DBClient&, Transcript&)> ask;
    int requestType;
    Bytes request;
    int answerType;
    Bytes answer;
    std::string result;
    std::optional<std::string> onSilence;  // Empty: the callback is not called.
    bool takesLateAnswer;
};

// At least one for every operation that has an answer.
const std::vector<OperationCase>& OperationCases();
