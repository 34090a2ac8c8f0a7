// The scene, with the map blocks wherever the player does not see, and darker corners.
#define BLOCKS

#fragment
uniform sampler2D _BlockTex;
uniform sampler2D _LightingTex;

vec3 Blocked(vec3 scene) {
    vec4 blocks = texture(_BlockTex, vUv) * (1.0 - texture(_LightingTex, vUv).r);
    return scene * (1.0 - blocks.a) + blocks.rgb;
}

#include Shaders/Match/Vignette
