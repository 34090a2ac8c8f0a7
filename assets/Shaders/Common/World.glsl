// For things in the world: placing them, and the camera's veil.
uniform mat4 uVeilProjection;
uniform sampler2D uVeilMask;
uniform vec3 uVeilTint;

// Where an x and z lie in the veil's mask, before the division by z.
vec3 OnVeil(vec2 ground) {
    vec4 projected = uVeilProjection * vec4(ground.x, 0.0, ground.y, 1.0);
    return vec3((projected.xy + projected.w) * 0.5, projected.w);
}

// From 0 behind the veil to 1 in plain view, at an x and z.
float Sight(vec2 ground) {
    return textureProjLod(uVeilMask, OnVeil(ground), 0.0).r;
}

#vertex
// Sets gl_Position, vUv and vColor. What the veil hides fades as a whole.
void Place(vec3 world) {
    vUv = uv + uTextureOffset;
    vColor = color;
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifdef HIDDEN
    vColor.a *= smoothstep(0.25, 0.55, Sight(foot));
    if (vColor.a <= 0.0) gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
#endif
}

#fragment
vec4 MainTexture() {
#ifdef TEXTURED
    return texture(_MainTex, fract(vUv * 0.9999));
#else
    return vec4(1.0);
#endif
}
