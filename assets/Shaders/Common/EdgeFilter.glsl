// Smooths the edges of a picture that was drawn without samples. Where the luminance around a pixel changes sharply,
// the pixel is averaged with the picture a little way along the edge, on both sides: a step of the staircase that a
// slanted edge makes then fades into the next one. A shallow edge makes long steps, so it is followed further. Where
// that far average leaves the range of the pixel's surroundings, it has reached another edge, and the near one is kept.
// Flat pixels are kept as they are. Each tap costs on a software renderer, so there are few; with SAME_SIZE, for a
// picture of the target's size, the pixel itself is read without filtering. With FLAT_PART only the flat pixels are
// kept, and the others discarded: a software renderer shades all pixels of a draw, so the whole filter is drawn after
// it only where it left a pixel out.
#fragment
const float EdgeReach = 8.0;  // In pixels, each way.

float Luma(vec4 color) {
    return dot(color.rgb, vec3(0.299, 0.587, 0.114));
}

// The pixel of _MainTex under vUv as the filter leaves it.
vec4 SmoothedPixel() {
    ivec2 size = textureSize(_MainTex, 0);
    vec2 texel = 1.0 / vec2(size);
    ivec2 at = ivec2(vUv * vec2(size));
    ivec2 last = size - 1;
#ifdef SAME_SIZE
    vec4 centre = texelFetch(_MainTex, at, 0);
#else
    vec4 centre = texture(_MainTex, vUv);  // Filtered, for a world drawn smaller than the screen.
#endif
    float m = Luma(centre);
    float nw = Luma(texelFetch(_MainTex, clamp(at + ivec2(-1, 1), ivec2(0), last), 0));
    float ne = Luma(texelFetch(_MainTex, clamp(at + ivec2(1, 1), ivec2(0), last), 0));
    float sw = Luma(texelFetch(_MainTex, clamp(at + ivec2(-1, -1), ivec2(0), last), 0));
    float se = Luma(texelFetch(_MainTex, clamp(at + ivec2(1, -1), ivec2(0), last), 0));
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    float contrast = highest - lowest;
    float flatBelow = max(0.04, highest * 0.125);
#ifdef FLAT_PART
    // Compiled apart from the filter, it keeps a margin, so that no rounding lets it keep a pixel that the filter
    // would change.
    if (contrast >= flatBelow * 0.999) discard;
    return centre;
#else
    if (contrast < flatBelow) return centre;

    // The luminance rises across the edge; the edge runs at right angles to that.
    vec2 rise = vec2(ne + se - nw - sw, nw + ne - sw - se);
    vec2 edge = vec2(-rise.y, rise.x);
    vec2 near = normalize(edge + vec2(1e-6, 0.0)) * texel * 0.5;
    // As many pixels along the edge as it takes to move one across it.
    float shorter = min(abs(edge.x), abs(edge.y)) + 0.01;
    vec2 far = clamp(edge / shorter, -EdgeReach, EdgeReach) * texel * 0.5;

    vec4 nearAverage = (texture(_MainTex, vUv - near) + texture(_MainTex, vUv + near)) * 0.5;
    vec4 farAverage = (texture(_MainTex, vUv - far) + texture(_MainTex, vUv + far)) * 0.5;
    vec4 both = (nearAverage + farAverage) * 0.5;
    float bothLuma = Luma(both);
    return bothLuma < lowest || bothLuma > highest ? nearAverage : both;
#endif
}
