/*
 * Adds up speed times step length for each enabled axis and gives the total to the renderer.
 */
#include "match/world/screen/uvMoveFix.h"

DEFINE_COMPONENT(uvMoveFix)

void uvMoveFix::OnFirstFrame() {
    CurrentRender = Require<Renderer>();
}

void uvMoveFix::OnStep() {
    totalOffset += Vec2{xMove ? xSpeed : 0, yMove ? ySpeed : 0} * Time::DeltaTime;
    CurrentRender->textureOffset = totalOffset;
}
