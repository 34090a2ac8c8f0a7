// A lamp's pool of light on the ground. vUv: the x and z there. vCustom0, vCustom1: the lamp's place and cone.
#include Shaders/Common/Lamp

#fragment
void main() {
    float share = LampShare(vCustom0, vCustom1, vec3(vUv.x, 0.0, vUv.y), vec3(0.0, 1.0, 0.0));
    fragColor = vec4(vColor.rgb * (share / BrightestGroundLight), 1.0);
}
