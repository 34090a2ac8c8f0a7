// Colour times picture. A softness of 1 makes a dot that fades from the middle to the rim.
#include Shaders/Common/World

#vertex
void main() {
    Place(position);
#ifdef VEILED
    vColor.rgb *= mix(uVeilTint, vec3(1.0), 0.4 + 0.6 * Sight(foot));
#endif
}

#fragment
uniform float _Softness;

void main() {
    vec2 fromCenter = vUv * 2.0 - 1.0;
    float inside = max(1.0 - dot(fromCenter, fromCenter), 0.0);
    fragColor = Premultiplied(vColor) * MainTexture() * mix(1.0, inside * inside, _Softness);
}
