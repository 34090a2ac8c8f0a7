// The scene with darker corners.
#fragment
void main() {
    vec3 scene = texture(_MainTex, vUv).rgb;
#ifdef BLOCKS
    scene = Blocked(scene);
#endif
    vec2 fromCenter = vUv - 0.5;
    float corner = dot(fromCenter, fromCenter);
    fragColor = vec4(scene * (1.0 - corner * corner * vec3(1.5, 1.4, 0.9)), 1.0);
}
