#include "engine/render/Overlay.h"

#include <imgui.h>
#include <utf8.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/Typeface.h"
#include "engine/storage/Files.h"

namespace {

class Overlay {
public:
    Overlay() : context(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        for (ImWchar code = 0x20; code < 0x7F; ++code) wanted.insert(code);
        font = Typeface::FileOf("Noto Sans CJK SC");
        BuildFont();
    }
    ~Overlay() { ImGui::DestroyContext(context); }

    // The overlay's font holds only the characters that its texts have used, so that Chinese is drawn without a
    // picture of every character there is: a text with new ones has the font made again before the next picture.
    void Want(std::string_view text) {
        // A label may carry words from outside, such as a server's answer: a sequence cut short or damaged ends the
        // reading there rather than running past the text.
        try {
            for (auto at = text.begin(); at != text.end();) {
                const uint32_t code = utf8::next(at, text.end());
                if (code <= 0xFFFF && wanted.insert(static_cast<ImWchar>(code)).second) fontIsStale = true;
            }
        } catch (const utf8::exception&) {
        }
    }
    void Draw() {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        io.DeltaTime = Time::DeltaTime;
        io.MousePos = {Input::PointerPosition().x, io.DisplaySize.y - Input::PointerPosition().y};
        io.MouseDown[0] = Input::PointersDown() > 0;
        // A text that brought new characters is laid out again with them; a click counts in the first pass only, since
        // the second sees the button already held.
        for (int pass = 0; pass < 2; ++pass) {
            ImGui::NewFrame();
            Log::Guarded("overlay", [] { Graphics::OnOverlay()(); });
            ImGui::Render();
            if (!fontIsStale) break;
            BuildFont();
        }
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
                                   .texture = texture,
                                   .clip = Rect{{clip.x, height - clip.w}, {clip.z - clip.x, clip.w - clip.y}}});
        }
    }

    void BuildFont() {
        fontIsStale = false;
        ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
        atlas.Clear();
        ranges.clear();
        for (const ImWchar code : wanted) {
            if (!ranges.empty() && ranges.back() + 1 == code) {
                ranges.back() = code;
            } else {
                ranges.insert(ranges.end(), {code, code});
            }
        }
        ranges.push_back(0);
        if (!font.path.empty() && Files::IsFile(font.path)) {
            ImFontConfig config;
            config.FontNo = font.index;
            atlas.AddFontFromFileTTF(font.path.c_str(), FontSize, &config, ranges.data());
        } else {
            atlas.AddFontDefault();
        }
        unsigned char* pixels = nullptr;
        Bitmap bitmap;
        atlas.GetTexDataAsRGBA32(&pixels, &bitmap.size.x, &bitmap.size.y);
        bitmap.pixels.assign(pixels, pixels + Bitmaps::Offset(bitmap, 0, bitmap.size.y));
        texture = Texture::FromBitmap(std::move(bitmap));
    }

    static constexpr float FontSize = 16;
    ImGuiContext* context;
    Typeface::File font;
    std::set<ImWchar> wanted;
    std::vector<ImWchar> ranges;  // The font atlas reads them until it is made again.
    bool fontIsStale = false;
    TexturePtr texture;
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

namespace {

// With a wrap width above 0 the text breaks into lines of at most that width, and what does not fit in `clip` is cut.
void DrawText(Vec2 position, std::string_view text, Color color, float wrapWidth, const ImVec4* clip) {
    overlay->Want(text);
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const char* end = text.data() + text.size();
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize();
    list.AddText(font, size, {position.x + 1, position.y + 1}, ImColor{0.0f, 0.0f, 0.0f, color.a}, text.data(), end,
                 wrapWidth, clip);
    list.AddText(font, size, {position.x, position.y}, ImColor{color.r, color.g, color.b, color.a}, text.data(), end,
                 wrapWidth, clip);
}

}  // namespace

void Graphics::OverlayLabel(Vec2 position, std::string_view text, Color color) {
    DrawText(position, text, color, 0, nullptr);
}

bool Graphics::OverlayButton(Rect area, std::string_view label) {
    // A narrow button keeps more of its width for the label.
    const Vec2 Padding{std::min(8.0f, area.size.x / 10), 8};
    const ImVec2 from{area.min.x, area.min.y};
    const ImVec2 to{from.x + area.size.x, from.y + area.size.y};
    ImGui::GetForegroundDrawList()->AddRectFilled(from, to, ImGui::GetColorU32(ImGuiCol_Button));
    // A long label breaks into lines inside the button rather than running out of it.
    const ImVec4 clip{from.x, from.y, to.x, to.y};
    DrawText(area.min + Padding, label, Color{}, std::max(1.0f, area.size.x - 2 * Padding.x), &clip);
    return ImGui::IsMouseClicked(0) && ImGui::IsMouseHoveringRect(from, to, false);
}
