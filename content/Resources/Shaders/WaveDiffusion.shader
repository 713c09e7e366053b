{
  "passes": [
    {
      "name": "Wave",
      "kind": "fullTarget",
      "fragment": [
        "// Rings _WaveInterval apart run out from _WaveCenter at _WaveSpeed over what the depth shows; each ring",
        "// has a sharp front (the higher _WavePower, the thinner) and adds _WaveColor scaled by _WaveColorPower.",
        "in vec2 v_UV;",
        "uniform sampler2D _MainTex;",
        "uniform sampler2D _CameraDepthTexture;",
        "uniform mat4 _VPMatrix4x4_inverse;",
        "uniform vec4 _Time;",
        "uniform vec4 _WaveCenter;",
        "uniform vec4 _WaveColor;",
        "uniform float _WaveSpeed;",
        "uniform float _WaveInterval;",
        "uniform float _WavePower;",
        "uniform float _WaveColorPower;",
        "out vec4 o_Color;",
        "void main() {",
        "    vec4 color = texture(_MainTex, v_UV);",
        "    float depth = texture(_CameraDepthTexture, v_UV).r;",
        "    if (depth >= 1.0) { o_Color = color; return; }",
        "    vec4 world = _VPMatrix4x4_inverse * vec4(v_UV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);",
        "    float d = distance(world.xyz / world.w, _WaveCenter.xyz);",
        "    float phase = fract((_Time.y * _WaveSpeed - d) / max(_WaveInterval, 0.001));",
        "    float ring = pow(1.0 - phase, max(_WavePower, 1.0));",
        "    o_Color = vec4(color.rgb + _WaveColor.rgb * _WaveColor.a * ring * (_WaveColorPower * 0.1), color.a);",
        "}"
      ]
    }
  ]
}
