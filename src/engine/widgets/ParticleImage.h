#pragma once

#include "engine/widgets/Image.h"

// Draws the particles of the system on its object among the widgets, where no camera's picture could show them. The
// system must not use world space; give it a clear colour, so that the cameras leave it out.
class ParticleImage : public Graphic {
public:
    ParticleImage() { blocksInput = false; }

    Sprite sprite;

    void Draw(WidgetBrush& brush) const override;

    COMPONENT(ParticleImage, Graphic, sprite)
};
