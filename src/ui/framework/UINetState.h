#pragma once

#include "engine/scene/Component.h"

class Image;
class Text;

// The quality and delay of a link, in a corner of the UI root.
class UINetState : public Component {
public:
    // The backend link, the match link, or whatever was last read.
    enum class NetType { db, game, no };

    void Init();
    void SetNetType(NetType type);
    void ShowNet(bool show);

    Part<Image> img_state;          // The signal's bars.
    Part<Text> txt_state;           // The round trip.
    Part<SceneObject> obj_stateNo;  // Over the bars while there is no link.

    COMPONENT(UINetState, Component, img_state, txt_state, obj_stateNo)

protected:
    void OnStep() override;

private:
    NetType netType = NetType::db;
    int state = 0, keep = 0;  // As last read.
    int lastSpr = 0, lastKeepInt = 0;
    bool isShow = false;
    bool isInit = false;
};
