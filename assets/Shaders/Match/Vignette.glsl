// The scene with darker corners. With SAME_SIZE, for a scene of the screen's size, its pixel is read without filtering,
// which a software renderer does at a fraction of the cost. With SMOOTH_EDGES the scene's edges are smoothed on the way
// (see Shaders/Common/EdgeFilter), which saves a pass over the whole screen; with FLAT_PART too, only its flat pixels
// are drawn.
#include Shaders/Common/EdgeFilter

#fragment
void main() {
#if defined(SMOOTH_EDGES)
    vec3 scene = SmoothedPixel().rgb;
#elif defined(SAME_SIZE)
    vec3 scene = texelFetch(_MainTex, ivec2(vUv * vec2(textureSize(_MainTex, 0))), 0).rgb;
#else
    vec3 scene = texture(_MainTex, vUv).rgb;
#endif
#ifdef BLOCKS
    scene = Blocked(scene);
#endif
    vec2 fromCenter = vUv - 0.5;
    float corner = dot(fromCenter, fromCenter);
    fragColor = vec4(scene * (1.0 - corner * corner * vec3(1.5, 1.4, 0.9)), 1.0);
}
