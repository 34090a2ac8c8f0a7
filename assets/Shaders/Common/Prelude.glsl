// Put ahead of every shader.
precision highp float;
precision highp sampler2D;
precision highp sampler2DShadow;

uniform mat4 uViewProjection;
uniform float uTime;
uniform sampler2D _MainTex;

#vertex
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
// Of a widget.
layout(location = 3) in vec4 custom0;
layout(location = 4) in vec4 custom1;
// Of a thing in the world: its face's normal with the glow as w, and the x and z at which it stands.
layout(location = 5) in vec4 normal;
layout(location = 6) in vec2 foot;

uniform vec2 uTextureOffset;

out vec2 vUv;
out vec4 vColor;
out vec4 vCustom0;
out vec4 vCustom1;

#fragment
in vec2 vUv;
in vec4 vColor;
in vec4 vCustom0;
in vec4 vCustom1;

out vec4 fragColor;

vec4 Premultiplied(vec4 color) {
    return vec4(color.rgb * color.a, color.a);
}
