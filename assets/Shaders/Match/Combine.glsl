// The scene, with the map blocks wherever the player does not see, and darker corners.
#fragment
uniform sampler2D _BlockTex;
uniform sampler2D _LightingTex;

void main() {
    vec3 scene = texture(_MainTex, vUv).rgb;
    vec4 blocks = texture(_BlockTex, vUv) * (1.0 - texture(_LightingTex, vUv).r);
    vec2 fromCenter = vUv - 0.5;
    float corner = dot(fromCenter, fromCenter);
    fragColor = vec4((scene * (1.0 - blocks.a) + blocks.rgb) * (1.0 - corner * corner * vec3(1.5, 1.4, 0.9)), 1.0);
}
