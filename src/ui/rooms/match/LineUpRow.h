/*
 * Declares the plate that shows one player's name, character, power clip and ready mark.
 */
#pragma once

#include "engine/scene/Component.h"
#include "match/MatchRoster.h"

class Image;
class Text;

// The name plate below one stand of the line-up.
class LineUpRow : public Component {
public:
    // Also clears the clip and the ready mark, so call ShowPowerClip and ShowReady after it, not
    // before.
    void ShowPlayer(const MatchRoster::PlayerInfo& player, bool isMe);
    void ShowCharacter(const MatchRoster::PlayerInfo& player);
    // NoClip hides the whole clip part, and the level is then not used.
    void ShowPowerClip(int clipId, int level);
    void ShowReady(bool isReady);

    Part<Text> txt_playerName, txt_charType;
    Part<SceneObject> me;  // Marks the player's own.
    Part<Image> img_charLevel;
    Part<SceneObject> powerClip;
    Part<Image> img_clipIcon, img_clipStar;
    Part<Text> txt_clipName;
    Part<SceneObject> ok;

    COMPONENT(LineUpRow, Component, txt_playerName, txt_charType, me, img_charLevel, powerClip, img_clipIcon,
              img_clipStar, txt_clipName, ok)
};
