#pragma once

#include "data/books/lottery/LotteryCal.h"
#include "engine/scene/Component.h"

// Three overlay buttons for trying the lottery's weights; the results go to the log.
class LotteryTest : public Component {
public:
    int lotteryCnt = 10;  // Draws a press.

    // Writes a catalogue of random rate classes.
    void SaveFile() const;
    void LoadFile();
    // Draws for a player who owns nothing.
    void Lottery();

    COMPONENT(LotteryTest, Component, lotteryCnt)

protected:
    void OnFirstFrame() override;

private:
    void DrawButtons();

    LotteryCal mCal{LotteryConfig{}};  // Kept, so that its generator runs on from press to press.
};
