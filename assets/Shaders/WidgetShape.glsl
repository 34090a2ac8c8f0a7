// Every widget: a texture or a plain colour, cut to a rounded rectangle, and with ROUNDED_CLIP to the rounded mask
// around it; with UNTEXTURED, only plain colours. vCustom0: pixels from the shape's centre, and its half size.
// vCustom1: radius, ring width, edge width, flags.
#fragment
#ifdef ROUNDED_CLIP
uniform vec4 _ClipRect;  // Centre and half size, in pixels of the screen.
uniform float _ClipRadius;
#endif

float edgeDistance(vec2 point, vec2 halfSize, float radius) {
    vec2 beyond = abs(point) - halfSize + radius;
    return length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - radius;
}

void main() {
    int flags = int(vCustom1.w + 0.5);
    vec4 color = vec4(vColor.rgb * vColor.a, vColor.a);
#ifndef UNTEXTURED
    vec4 texel = texture(_MainTex, vUv);
    if ((flags & 1) != 0) color *= texel;
#endif
    if ((flags & 2) != 0) color.rgb = dot(color.rgb, vec3(0.3, 0.59, 0.11)) * vec3(0.92, 0.95, 1.08);

    float edge = edgeDistance(vCustom0.xy, vCustom0.zw, vCustom1.x);
    float cover = smoothstep(0.0, 1.0, 0.5 - edge / vCustom1.z);
    if (vCustom1.y > 0.0) cover *= clamp(0.5 + edge + vCustom1.y, 0.0, 1.0);
#ifdef ROUNDED_CLIP
    cover *= clamp(0.5 - edgeDistance(gl_FragCoord.xy - _ClipRect.xy, _ClipRect.zw, _ClipRadius), 0.0, 1.0);
#endif
    fragColor = color * cover;
}
