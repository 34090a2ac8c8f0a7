#fragment
void main() {
    fragColor = Premultiplied(vColor) * texture(_MainTex, vUv);
}
