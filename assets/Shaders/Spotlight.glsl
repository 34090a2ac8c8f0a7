// Covers a widget but for a round hole. The centre runs from 0 to 1 on both axes; the radius is a share of the width.
#fragment
uniform vec4 _Color;
uniform float _CenterX;
uniform float _CenterY;
uniform float _Radius;
uniform float _Transition;
uniform float _HeightDivWidth;

void main() {
    float away = length((vUv - vec2(_CenterX, _CenterY)) * vec2(1.0, _HeightDivWidth));
    fragColor = Premultiplied(_Color) * vColor.a * clamp((away - _Radius) / max(_Transition, 0.001), 0.0, 1.0);
}
