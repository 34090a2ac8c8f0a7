// Arrows that travel along a moving floor, _Length metres long, as fast as it carries a chicken.
#include Shaders/Common/World

#vertex
void main() {
    Place(position);
}

#fragment
uniform float _Length;

const float Speed = 5.0, Spacing = 2.5;

void main() {
    float along = vUv.y * _Length + abs(vUv.x - 0.5) * 1.6 - uTime * Speed;
    float fromArrow = abs(fract(along / Spacing) - 0.5);
    fragColor = Premultiplied(vColor) * (1.0 - smoothstep(0.08, 0.1, fromArrow));
}
