// The vertex stage of a shader that has none of its own.
#vertex
void main() {
    vUv = uv;
    vColor = color;
    vCustom0 = custom0;
    vCustom1 = custom1;
    gl_Position = uViewProjection * vec4(position, 1.0);
}
