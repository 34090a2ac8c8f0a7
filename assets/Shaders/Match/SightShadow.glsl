// Lays each side of a sight blocker that faces away from the eye flat on the ground, with its top drawn out far past
// the edge of the view. The blocker's own footprint stays lit, so a wall is seen from either side.
#vertex
uniform vec4 _Eye;

const float TopFrom = 1.0;
const float Reach = 60.0;  // In multiples of the distance from the eye.

void main() {
    vec2 away = position.xz - _Eye.xz;
    vec2 ground = position.xz + away * Reach * step(TopFrom, position.y);
    gl_Position = uViewProjection * vec4(ground.x, 0.0, ground.y, 1.0);
    gl_Position.z = 0.0;
    if (dot(normal.xz, away) <= 0.0) gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
}

#fragment
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
