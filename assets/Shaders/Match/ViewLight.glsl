// How well the player sees each place on the ground, walls aside.
#vertex
out vec2 vGround;

void main() {
    vGround = position.xz;
    gl_Position = uViewProjection * vec4(position, 1.0);
}

#fragment
uniform vec4 _Eye;   // w is the range.
uniform vec4 _Cone;  // Its direction, and the cosine of half its angle.
uniform float _Intensity;

in vec2 vGround;

void main() {
    vec2 offset = vGround - _Eye.xz;
    float away = length(offset);
    float inCone = smoothstep(-0.08, 0.08, dot(offset, _Cone.xz) / (away + 0.001) - _Cone.w);
    float nearby = 1.0 - smoothstep(1.5, 3.0, away);
    float inRange = 1.0 - smoothstep(0.85, 1.1, away / _Eye.w);
    fragColor = vec4(vec3(_Intensity * inRange * max(inCone, nearby)), 1.0);
}
