{
  "passes": [
    {
      "name": "Blur",
      "kind": "fullTarget",
      "fragment": [
        "// Samples walk from the pixel toward the blur centre; the walk grows with the intensity.",
        "in vec2 v_UV;",
        "uniform sampler2D _MainTex;",
        "uniform float _Loop;",
        "uniform float _X;",
        "uniform float _Y;",
        "uniform float _Blur;",
        "uniform float _Intensity;",
        "uniform float _XCenter;",
        "uniform float _YCenter;",
        "out vec4 o_Color;",
        "void main() {",
        "    vec2 centre = vec2(_X + _XCenter, _Y + _YCenter);",
        "    vec2 step = (centre - v_UV) * (_Blur * 0.01 * clamp(_Intensity, 0.0, 1.0));",
        "    int n = clamp(int(_Loop), 1, 16);",
        "    // Each pixel starts its walk a little further on, so the few samples blend into a smear, not copies.",
        "    float jitter = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));",
        "    vec4 sum = vec4(0.0);",
        "    for (int i = 0; i < n; ++i) sum += texture(_MainTex, v_UV + step * (float(i) + jitter));",
        "    o_Color = sum / float(n);",
        "}"
      ]
    },
    {
      "name": "Composite",
      "kind": "fullTarget",
      "fragment": [
        "// The untouched image inside an ellipse (half-axes _a and _b) around the centre, the blur outside it,",
        "// blending in from _ReduceRange of the ellipse outward.",
        "in vec2 v_UV;",
        "uniform sampler2D _MainTex;",
        "uniform sampler2D _SourceTex;",
        "uniform float _X;",
        "uniform float _Y;",
        "uniform float _Intensity;",
        "uniform float _ReduceRange;",
        "uniform float _a;",
        "uniform float _b;",
        "uniform float _XCenter;",
        "uniform float _YCenter;",
        "out vec4 o_Color;",
        "void main() {",
        "    vec2 d = v_UV - vec2(_X + _XCenter, _Y + _YCenter);",
        "    float e = length(d / max(vec2(_a, _b), vec2(0.001)));",
        "    float mask = smoothstep(_ReduceRange, _ReduceRange + 0.5, e) * clamp(_Intensity, 0.0, 1.0);",
        "    o_Color = mix(texture(_SourceTex, v_UV), texture(_MainTex, v_UV), mask);",
        "}"
      ]
    }
  ]
}
