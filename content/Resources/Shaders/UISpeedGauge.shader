{
  "queue": 3000,
  "defaults": {"colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_Progress": 0.0001}},
  "passes": [
    {
      "name": "UI",
      "kind": "fullTarget",
      "blend": true,
      "vertex": [
        "layout(location = 0) in vec3 a_Position;",
        "layout(location = 2) in vec2 a_UV;",
        "layout(location = 3) in vec4 a_Color;",
        "uniform mat4 u_Model;",
        "uniform mat4 u_Proj;",
        "out vec2 v_UV;",
        "out vec4 v_Color;",
        "out vec2 v_Local;",
        "void main() {",
        "    v_UV = a_UV;",
        "    v_Color = a_Color;",
        "    v_Local = a_Position.xy;",
        "    gl_Position = u_Proj * u_Model * vec4(a_Position, 1.0);",
        "}"
      ],
      "fragment": [
        "// The gauge sweeps 270 degrees clockwise from lower left; _Progress is the share shown, measured",
        "// around the image's centre (a centred pivot).",
        "in vec2 v_UV;",
        "in vec4 v_Color;",
        "in vec2 v_Local;",
        "uniform vec4 _Color;",
        "uniform sampler2D _MainTex;",
        "uniform float _Progress;",
        "out vec4 o_Color;",
        "void main() {",
        "    float angle = degrees(atan(v_Local.x, v_Local.y));",
        "    if ((angle + 135.0) / 270.0 > _Progress) discard;",
        "    o_Color = v_Color * _Color * texture(_MainTex, v_UV);",
        "}"
      ]
    }
  ]
}
