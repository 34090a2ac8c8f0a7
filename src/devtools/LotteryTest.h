#pragma once

#include "data/books/lottery/LotteryConfig.h"
#include "engine/scene/Component.h"

// Three overlay buttons for trying the lottery's weights; the results go to the log.
class LotteryTest : public Component {
public:
    int lotteryCnt = 10;  // Draws a press.

    // Writes a catalogue of random rate classes.
    void SaveFile() const;
    void LoadFile();
    // Draws for a player who owns nothing.
    void Lottery() const;

    COMPONENT(LotteryTest, Component, lotteryCnt)

protected:
    void OnFirstFrame() override;

private:
    void DrawButtons();

    LotteryConfig mLotteryCfg;
};
