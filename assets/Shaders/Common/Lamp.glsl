// Lamplight, for faces and for the ground's light map.
#fragment
// The light map holds lamplight up to this strength.
const float BrightestGroundLight = 2.0;

// The share of a lamp's light that a face takes. The w of its place is 1 / range².
float LampShare(vec4 place, vec4 cone, vec3 world, vec3 normal) {
    vec3 offset = place.xyz - world;
    float squared = dot(offset, offset);
    vec3 toLamp = offset * inversesqrt(squared + 0.01);
    float reach = max(1.0 - squared * place.w, 0.0);
    float facing = max(dot(normal, toLamp) * 0.65 + 0.35, 0.0);
    return reach * reach * facing * clamp(cone.w - dot(cone.xyz, toLamp), 0.0, 1.0);
}
