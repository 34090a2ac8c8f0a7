// Plants: lit like everything else, but bent by a breeze and by whoever pushes through them.
#define SWAYS

#vertex
uniform vec4 _MoveDir;

vec3 Swayed(vec3 world) {
    float breeze = 0.06 * sin(uTime * 1.6 + world.x * 0.45 + world.z * 0.3);
    return world + vec3(_MoveDir.x * 0.5 + breeze, 0.0, _MoveDir.z * 0.5) * world.y;
}

#include Shaders/Lit
