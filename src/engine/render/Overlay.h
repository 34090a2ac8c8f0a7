#pragma once

// Raises Graphics::OnOverlay inside a Dear ImGui frame and draws the result. Free while nobody listens.
void DrawOverlay();
