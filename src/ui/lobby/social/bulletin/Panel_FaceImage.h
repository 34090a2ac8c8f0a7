#pragma once

#include "engine/render/Sprite.h"
#include "ui/framework/Screens.h"

class Image;

// The picture that the server publishes for the lobby's entry, over the whole screen. Closing it, however, lets the
// entry pop-ups go on.
class Panel_FaceImage : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelFaceImage";

    void PanelShow(Sprite picture);
    void Btn_Back() { Btn_PanelClose(); }
    const Sprite& Shown() const;

    Part<Image> image;
    COMPONENT(Panel_FaceImage, UIPanel, image)

protected:
    void OnClose() override;
};
