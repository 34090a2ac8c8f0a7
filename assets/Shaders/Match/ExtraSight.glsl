// A round patch of sight on the ground, however high its owner flies.
#vertex
void main() {
    vUv = uv;
    gl_Position = uViewProjection * vec4(position.x, 0.0, position.z, 1.0);
}

#fragment
void main() {
    fragColor = vec4(1.0 - smoothstep(0.85, 1.0, length(vUv * 2.0 - 1.0)));
}
