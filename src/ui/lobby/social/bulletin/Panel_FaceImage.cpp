/*
 * Puts a picture on the panel and opens it; on closing, UIHitFace, if present, moves to its next
 * step and the button sound plays.
 */
#include "ui/lobby/social/bulletin/Panel_FaceImage.h"

#include "engine/widgets/Image.h"
#include "ui/lobby/home/UIHitFace.h"

DEFINE_SCREEN(Panel_FaceImage, Btn_Back)

void Panel_FaceImage::PanelShow(Sprite picture) {
    image->sprite = std::move(picture);
    PanelOpen(true, true);
}

const Sprite& Panel_FaceImage::Shown() const {
    return image->sprite;
}

void Panel_FaceImage::OnClose() {
    UIPanel::OnClose();
    if (const auto entry = UIHitFace::Instance()) entry->HitFaceNext();
    ButtonSound();
}
