#include "engine/render/Overlay.h"

#include <imgui.h>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"

namespace {

class Overlay {
public:
    Overlay() : context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        Bitmap bitmap;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &bitmap.size.x, &bitmap.size.y);
        bitmap.pixels.assign(pixels, pixels + Bitmaps::Offset(bitmap, 0, bitmap.size.y));
        font = Texture::FromBitmap(std::move(bitmap));
    }
    ~Overlay() { ImGui::DestroyContext(context); }

    void Draw() {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        io.DeltaTime = Time::DeltaTime;
        io.MousePos = {Input::PointerPosition().x, io.DisplaySize.y - Input::PointerPosition().y};
        io.MouseDown[0] = Input::PointersDown() > 0;
        ImGui::NewFrame();
        Log::Guarded("overlay", [] { Graphics::OnOverlay()(); });
        ImGui::Render();
        const ImDrawData& data = *ImGui::GetDrawData();
        for (int i = 0; i < data.CmdListsCount; ++i) Paint(*data.CmdLists[i], io.DisplaySize.y);
    }

private:
    void Paint(const ImDrawList& list, float height) const {
        std::vector<Painter::Vertex> vertices;
        for (const ImDrawVert& vertex : list.VtxBuffer) {
            const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
            vertices.push_back({{vertex.pos.x, height - vertex.pos.y, 0},
                                {vertex.uv.x, 1 - vertex.uv.y},
                                {color.x, color.y, color.z, color.w}});
        }
        const std::vector<uint32_t> indices{list.IdxBuffer.begin(), list.IdxBuffer.end()};
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const ImVec4 clip = command.ClipRect;
            Painter::DrawOnScreen({.vertices = vertices,
                                   .indices = std::span{indices}.subspan(command.IdxOffset, command.ElemCount),
                                   .texture = font,
                                   .clip = Rect{{clip.x, height - clip.w}, {clip.z - clip.x, clip.w - clip.y}}});
        }
    }

    ImGuiContext* context;
    TexturePtr font;
};

AppStatic<Overlay> overlay;
AppStatic<Event<>> onOverlay;

}  // namespace

void DrawOverlay() {
    if (onOverlay->HasListeners()) overlay->Draw();
}

Event<>& Graphics::OnOverlay() {
    return *onOverlay;
}

void Graphics::OverlayLabel(Vec2 position, std::string_view text, Color color) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const char* end = text.data() + text.size();
    list.AddText({position.x + 1, position.y + 1}, ImColor{0.0f, 0.0f, 0.0f, color.a}, text.data(), end);
    list.AddText({position.x, position.y}, ImColor{color.r, color.g, color.b, color.a}, text.data(), end);
}

bool Graphics::OverlayButton(Rect area, std::string_view label) {
    constexpr Vec2 Padding{8, 8};
    const ImVec2 from{area.min.x, area.min.y};
    const ImVec2 to{from.x + area.size.x, from.y + area.size.y};
    ImGui::GetForegroundDrawList()->AddRectFilled(from, to, ImGui::GetColorU32(ImGuiCol_Button));
    OverlayLabel(area.min + Padding, label);
    return ImGui::IsMouseClicked(0) && ImGui::IsMouseHoveringRect(from, to, false);
}
