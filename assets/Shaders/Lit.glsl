// Flat-shaded toys under the sky, the sun and the lamps. All that is the same across a face is done per vertex.
#include Shaders/Common/World
#include Shaders/Common/Lamp

#vertex
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uSunLight;
uniform vec4 uToSun;  // w is the shadow bias.
uniform vec3 uToEye;
uniform mat4 uShadowProjection;

out vec3 vWorld;
out vec3 vShadow;
out vec3 vOnVeil;
flat out vec4 vNormal;
flat out vec3 vAmbient;
flat out vec3 vSun;

void main() {
#ifdef SWAYS
    Place(Swayed(position));
#else
    Place(position);
#endif
    vWorld = position;
    vNormal = normal;
    // A wall is in sight when the ground before it is.
    vOnVeil = OnVeil(position.xz + normal.xz * 0.4);

    // Faces that turn away from the viewer catch a little of the sky, which lifts a figure off the ground.
    float rim = 1.0 - max(dot(normal.xyz, uToEye), 0.0);
    vAmbient = mix(uGroundLight, uSkyLight, normal.y * 0.5 + 0.5) + uSkyLight * (0.22 * rim * rim);
    float facing = dot(normal.xyz, uToSun.xyz);
    vSun = uSunLight * max(facing, 0.0);

    // The map holds the far sides of things; looking up a little away from the sun closes the gap at their feet.
    vec3 lifted = position + normal.xyz * 0.02 + uToSun.xyz * (uToSun.w - 0.05);
    vShadow = (uShadowProjection * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
}

#fragment
uniform sampler2DShadow uShadowMap;
uniform sampler2D uGroundLamps;
uniform float uLampCount;
uniform vec4 uLampPlace[MAX_LAMPS];
uniform vec4 uLampLight[MAX_LAMPS];
uniform vec4 uLampCone[MAX_LAMPS];

in vec3 vWorld;
in vec3 vShadow;
in vec3 vOnVeil;
flat in vec4 vNormal;
flat in vec3 vAmbient;
flat in vec3 vSun;

#ifdef GROUND
// The lamps' light, from the map that holds the veil in its alpha.
vec4 GroundLight() {
    return textureProjLod(uGroundLamps, vOnVeil, 0.0);
}
#else
vec3 Lamplight() {
    // Tested at its end, or a software renderer would run the loop once more. An unused lamp is black.
    vec3 sum = vec3(0.0);
    int i = 0;
    do {
        sum += uLampLight[i].rgb * LampShare(uLampPlace[i], uLampCone[i], vWorld, vNormal.xyz);
    } while (++i < int(uLampCount));
    return sum;
}
#endif

float Sunshine() {
#ifdef SHADOWS
    // A face that the sun does not reach needs no look at the map; a software renderer skips the lookups then.
    if (vSun == vec3(0.0)) return 1.0;
    vec2 fromCenter = abs(vShadow.xy - 0.5);
    float beyondMap = step(0.5, max(max(fromCenter.x, fromCenter.y), vShadow.z - 0.5));
#ifdef SOFT_SHADOWS
    float lit = 0.25 * (textureOffset(uShadowMap, vShadow, ivec2(-2, 1)) + textureOffset(uShadowMap, vShadow, ivec2(1, 2)) +
                        textureOffset(uShadowMap, vShadow, ivec2(2, -1)) + textureOffset(uShadowMap, vShadow, ivec2(-1, -2)));
#else
    float lit = textureLod(uShadowMap, vShadow, 0.0);
#endif
    return max(lit, beyondMap);
#else
    return 1.0;
#endif
}

void main() {
    vec3 light = vAmbient + vSun * Sunshine();
#ifdef GROUND
    vec4 ground = GroundLight();
    vec3 lamps = ground.rgb * BrightestGroundLight;
#else
    vec3 lamps = Lamplight();
#endif
    light += lamps * 0.7;
#ifdef HIDDEN
    // Figures keep their own colours in the blue of the night, so that they are told apart at a glance.
    light = mix(light, vec3(light.b * 1.1), 0.55);
#endif
#ifndef GROUND
    // Walls darken toward the ground.
    light *= 1.0 - 0.22 * (1.0 - abs(vNormal.y)) * max(1.0 - abs(vWorld.y), 0.0);
#endif
    // Strong light rolls off instead of bleaching the colours.
    light = min(light, 0.55 + 0.45 * light);

    vec4 surface = Premultiplied(vColor) * MainTexture();
    // Part of the lamplight keeps the lamp's colour, or it would turn green on grass.
    vec3 shown = surface.rgb * light + min(lamps, 1.2) * (0.3 * dot(surface.rgb, vec3(0.33)));
#ifdef VEILED
    // Colours fade out of sight, as they do in the dark.
    vec3 dim = mix(shown, vec3(dot(shown, vec3(0.3, 0.55, 0.15))), 0.45) * uVeilTint;
#ifdef GROUND
    float sight = ground.a;
#else
    float sight = textureProjLod(uVeilMask, vOnVeil, 0.0).r;
#endif
    shown = mix(dim, shown, sight);
#endif
    fragColor = vec4(mix(shown, surface.rgb, vNormal.w), surface.a);
}
