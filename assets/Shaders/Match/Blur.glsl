// One direction of a blur; the filtering between pixels does half the work.
#fragment
uniform vec2 _offsets;

void main() {
    float sum = texture(_MainTex, vUv - _offsets * 0.5).r + texture(_MainTex, vUv + _offsets * 0.5).r;
    fragColor = vec4(vec3(sum * 0.5), 1.0);
}
