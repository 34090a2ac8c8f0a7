#pragma once

#include <cstdint>

namespace DailiQuest {

// The quest ids that the game can report progress for.
enum class QuestEnum : int16_t {
    // Weekly: complete 3, 7, 11 and 16 daily quests.
    完成3日常 = 0,
    完成7日常 = 1,
    完成11日常 = 2,
    完成16日常 = 3,

    // In the lobby: a supply box, a chest, a share, an ad, a custom match, a friend, coins spent, rubies spent.
    开启1补给箱 = 10,
    开启1档案箱 = 11,
    分享一次游戏 = 12,
    观看一次广告 = 13,
    一局自定义游戏 = 14,
    添加一名好友 = 15,
    消耗1000金币 = 16,
    消耗200研究币 = 17,

    // As a chicken: a win, a match, rescues, an escape, gears.
    小鸡_一局胜利 = 18,
    小鸡_一局游戏 = 19,
    小鸡_救援队友两次 = 20,
    小鸡_一次逃脱 = 21,
    小鸡_破坏两台电机 = 22,

    // As the hunter: a match, chickens hooked, chickens roasted, boards broken, a win.
    猎方_一局游戏 = 23,
    猎方_挂起三只小鸡 = 24,
    猎方_烤熟两只小鸡 = 25,
    猎方_破坏两块门板 = 26,
    猎方_一局胜利 = 27,

    // With one character: 一局 is once and 两局 twice; 游戏 is a match, 胜利 a win.
    // 母鸡 is `hen`, 侦察鸡 `scout`, 治疗鸡 `cure`.
    母鸡_一局游戏 = 28,
    侦察鸡_一局游戏 = 29,
    治疗鸡_一局游戏 = 30,
    母鸡_两局游戏 = 31,
    侦察鸡_两局游戏 = 32,
    治疗鸡_两局游戏 = 33,
    母鸡_一局胜利 = 34,
    侦察鸡_一局胜利 = 35,
    治疗鸡_一局胜利 = 36,
    母鸡_两局胜利 = 37,
    侦察鸡_两局胜利 = 38,
    治疗鸡_两局胜利 = 39,
    母鸡_一局MVP = 40,
    侦察鸡_一局MVP = 41,
    治疗鸡_一局MVP = 42,

    // `person`
    扎恩_一局游戏 = 43,
    扎恩_两局游戏 = 44,
    扎恩_一局胜利 = 45,
    扎恩_两局胜利 = 46,
    扎恩_一局MVP = 47,

    // 工程鸡 is `engineer`, 时光鸡 `time`.
    工程鸡_一局游戏 = 48,
    时光鸡_一局游戏 = 49,
    工程鸡_两局游戏 = 50,
    时光鸡_两局游戏 = 51,
    工程鸡_一局胜利 = 52,
    时光鸡_一局胜利 = 53,
    工程鸡_两局胜利 = 54,
    时光鸡_两局胜利 = 55,
    工程鸡_一局MVP = 56,
    时光鸡_一局MVP = 57,

    // 猎人 is `hunter`, 射手 `shooter`.
    猎人_一局游戏 = 58,
    射手_一局游戏 = 59,
    猎人_两局游戏 = 60,
    射手_两局游戏 = 61,
    猎人_一局胜利 = 62,
    射手_一局胜利 = 63,
    猎人_两局胜利 = 64,
    射手_两局胜利 = 65,
    猎人_一局MVP = 66,
    射手_一局MVP = 67,

    // `copy`
    复印鸡_一局游戏 = 68,
    复印鸡_两局游戏 = 69,
    复印鸡_一局胜利 = 70,
    复印鸡_两局胜利 = 71,
    复印鸡_一局MVP = 72,
};

enum class QuestTypeEnum { Unknown, WeekliQuest, DailiQuest };

// How often one kind of event happened in a match.
struct WeekAddInfo {
    QuestEnum id{};
    int32_t num = 0;
};

}  // namespace DailiQuest
