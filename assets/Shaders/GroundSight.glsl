// The veil, into the alpha of the ground's light map, whose colours the lamps are added to after.
#fragment
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, texture(_MainTex, vUv).r);
}
