#pragma once

#include <array>

#include "data/GameEnums.h"
#include "engine/scene/Component.h"

class Image;
class Text;

// The pieces that the HUD clones for each thing and player it marks. Each sits on its template in the HUD's prefabs,
// which sets its parts.

// A chicken's portrait when it is down, wounded and whole, one shown at a time.
class UIHealthIcons : public Component {
public:
    std::array<Part<SceneObject>, 3> icons;
    std::array<Part<Image>, 3> faces;

    void SetPortrait(CharType type) const;
    void Show(int hp) const;  // None of them for another number.

    COMPONENT(UIHealthIcons, Component, icons, faces)
};

// ---- The top bar. ----

// One of the four chickens beside the clock.
class UIChickenSlot : public Component {
public:
    Part<UIHealthIcons> health;
    Part<SceneObject> dead, hooked, out, unlink;
    Part<Image> roast;  // How much of its time on the fire is gone.
    Part<Text> txt_state, txt_name;

    COMPONENT(UIChickenSlot, Component, health, dead, hooked, out, unlink, roast, txt_state, txt_name)
};

// ---- The overview. ----

// A gear's or a door's disc, with its name above and its state below.
class MapThingMarker : public Component {
public:
    Part<Text> title, text;
    Part<SceneObject> warning, open;

    COMPONENT(MapThingMarker, Component, title, text, warning, open)
};

class MapGearMarker : public MapThingMarker {
public:
    Part<Image> bar;
    COMPONENT(MapGearMarker, MapThingMarker, bar)
};

class MapDoorMarker : public MapThingMarker {
public:
    Part<SceneObject> closed;
    COMPONENT(MapDoorMarker, MapThingMarker, closed)
};

class MapBoomMarker : public Component {
public:
    Part<SceneObject> warning;
    Part<Image> mask;  // Runs down while the pile is not ready.
    COMPONENT(MapBoomMarker, Component, warning, mask)
};

// A player's pin: the name above, and a ring that marks the player's own.
class MapPlayerMarker : public Component {
public:
    Part<Text> title;
    Part<SceneObject> main;
    // Which of the places beside the pin the overview last gave the name and the state.
    int nameSpot = 0, stateSpot = 0;
    COMPONENT(MapPlayerMarker, Component, title, main)
};

class MapChickenMarker : public MapPlayerMarker {
public:
    Part<Text> text;
    Part<UIHealthIcons> health;
    Part<Image> bar;
    Part<SceneObject> caught;
    Part<Image> roast;
    COMPONENT(MapChickenMarker, MapPlayerMarker, text, health, bar, caught, roast)
};

class MapHunterMarker : public MapPlayerMarker {
public:
    Part<Image> portrait;
    COMPONENT(MapHunterMarker, MapPlayerMarker, portrait)
};

// ---- The labels over the world. ----

// A name over a bar.
class HudBarLabel : public Component {
public:
    Part<Text> title;
    Part<Image> bar;
    COMPONENT(HudBarLabel, Component, title, bar)
};

class HudGearLabel : public HudBarLabel {
public:
    Part<SceneObject> opened;
    COMPONENT(HudGearLabel, HudBarLabel, opened)
};

class HudDoorLabel : public Component {
public:
    Part<Text> title, text;
    COMPONENT(HudDoorLabel, Component, title, text)
};

// A power clip that a player has just taken, rising over its head.
class HudClipLabel : public Component {
public:
    Part<Text> title;
    Part<Image> icon;
    COMPONENT(HudClipLabel, Component, title, icon)
};

// An arrow at the edge of the player's ring that points at something far away. How far it is stands in a layer of
// its own above all of them.
class HudIndicator : public Component {
public:
    Part<Image> back, picture;
    Part<SceneObject> info;
    COMPONENT(HudIndicator, Component, back, picture, info)
};
