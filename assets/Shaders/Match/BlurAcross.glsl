// What two more rounds of Blur across and one up and down make of a picture, in one pass. A round averages the picture
// half its offset to either side, so two of them weigh each pixel and its neighbours as the three taps across do here;
// the filtering between pixels does the rest.
#fragment
uniform vec4 _offsets;  // x: to the pair of taps on either side across, y: to the taps up and down.
uniform vec4 _weights;  // x: of the middle tap across, y: of each of the pair.

float Across(vec2 at) {
    vec2 side = vec2(_offsets.x, 0.0);
    return texture(_MainTex, at).r * _weights.x +
           (texture(_MainTex, at - side).r + texture(_MainTex, at + side).r) * _weights.y;
}

void main() {
    vec2 upDown = vec2(0.0, _offsets.y);
    float sum = Across(vUv - upDown) + Across(vUv + upDown);
    fragColor = vec4(vec3(sum * 0.5), 1.0);
}
