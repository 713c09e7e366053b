{
  "passes": [
    {
      "name": "Tint",
      "kind": "fullTarget",
      "fragment": [
        "in vec2 v_UV;",
        "uniform sampler2D _MainTex;",
        "uniform vec4 _ColorTint;",
        "out vec4 o_Color;",
        "void main() { o_Color = texture(_MainTex, v_UV) * _ColorTint; }"
      ]
    },
    {
      "name": "Copy",
      "kind": "fullTarget",
      "fragment": [
        "in vec2 v_UV;",
        "uniform sampler2D _MainTex;",
        "out vec4 o_Color;",
        "void main() { o_Color = texture(_MainTex, v_UV); }"
      ]
    },
    {
      "name": "Down",
      "kind": "fullTarget",
      "fragment": [
        "// The centre and four diagonal taps of the larger level, spread by _BlurRange half-texels.",
        "in vec2 v_UV;",
        "uniform sampler2D _MainTex;",
        "uniform vec4 _MainTex_TexelSize;",
        "uniform float _BlurRange;",
        "out vec4 o_Color;",
        "void main() {",
        "    vec2 o = _MainTex_TexelSize.xy * (0.5 * _BlurRange);",
        "    vec4 sum = texture(_MainTex, v_UV) * 4.0;",
        "    sum += texture(_MainTex, v_UV - o) + texture(_MainTex, v_UV + o);",
        "    sum += texture(_MainTex, v_UV + vec2(o.x, -o.y)) + texture(_MainTex, v_UV + vec2(-o.x, o.y));",
        "    o_Color = sum / 8.0;",
        "}"
      ]
    },
    {
      "name": "Up",
      "kind": "fullTarget",
      "fragment": [
        "// A tent of eight taps around the smaller level, spread by _BlurRange half-texels.",
        "in vec2 v_UV;",
        "uniform sampler2D _MainTex;",
        "uniform vec4 _MainTex_TexelSize;",
        "uniform float _BlurRange;",
        "out vec4 o_Color;",
        "void main() {",
        "    vec2 o = _MainTex_TexelSize.xy * (0.5 * _BlurRange);",
        "    vec4 sum = texture(_MainTex, v_UV + vec2(-2.0 * o.x, 0.0)) + texture(_MainTex, v_UV + vec2(2.0 * o.x, 0.0));",
        "    sum += texture(_MainTex, v_UV + vec2(0.0, 2.0 * o.y)) + texture(_MainTex, v_UV + vec2(0.0, -2.0 * o.y));",
        "    sum += (texture(_MainTex, v_UV + o) + texture(_MainTex, v_UV - o)) * 2.0;",
        "    sum += (texture(_MainTex, v_UV + vec2(o.x, -o.y)) + texture(_MainTex, v_UV + vec2(-o.x, o.y))) * 2.0;",
        "    o_Color = sum / 12.0;",
        "}"
      ]
    }
  ]
}
