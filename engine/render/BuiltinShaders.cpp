/*
 * Assembles the engine's built-in shaders from GLSL pieces held as strings. Scene passes get a
 * shared block of uniforms and lighting helpers in front of both stages, while UI and full-target
 * passes are complete without it and declare what they use. BuiltinShaders joins the pieces into
 * passes, sets their blend, depth and culling state and attaches default material values. The
 * stages of a pass are linked by the names of their in and out variables, so renaming one means
 * changing both sides.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine {
namespace {

// Uniforms every scene shader may use; the backend fills them per camera and draw.
constexpr const char* kSceneCommon = R"(
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientEquator;
uniform vec3 u_AmbientGround;
uniform vec3 u_FogColor;
uniform vec3 u_FogParams;  // start, end, on
uniform vec2 u_FogMode;    // 0 linear, 1 exponential, 2 exponential squared; density
uniform sampler2D u_Lightmap;
uniform float u_LightmapOn;
uniform mat4 u_WorldToShadow;
uniform vec3 u_ShadowParams;  // strength (0: no shadows), depth bias
uniform sampler2D _ShadowMap;
// 1 where the light reaches, down to 1 - strength in shadow; four taps soften the edge.
float LightReach(vec3 world) {
    if (u_ShadowParams.x <= 0.0) return 1.0;
    vec4 p = u_WorldToShadow * vec4(world, 1.0);
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(_ShadowMap, 0));
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = (vec2(i % 2, i / 2) - 0.5) * texel;
        lit += s.z - u_ShadowParams.y <= texture(_ShadowMap, s.xy + o).r ? 1.0 : 0.0;
    }
    return 1.0 - u_ShadowParams.x * (1.0 - lit * 0.25);
}
vec3 ApplyFog(vec3 color, float distance) {
    if (u_FogParams.z < 0.5) return color;
    float f;
    if (u_FogMode.x < 0.5) {
        f = (u_FogParams.y - distance) / (u_FogParams.y - u_FogParams.x);
    } else {
        float x = u_FogMode.y * distance;
        f = exp(u_FogMode.x < 1.5 ? -x : -x * x);
    }
    return mix(u_FogColor, color, clamp(f, 0.0, 1.0));
}
vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(u_AmbientEquator, u_AmbientSky, n.y) : mix(u_AmbientEquator, u_AmbientGround, -n.y);
}
)";

// The attribute locations are a contract with the mesh data, and the UI and full-target stages use
// the same numbers for the attributes they share. An _ST vector holds scale in xy and offset in
// zw: a coordinate of 0.5 with scale 2 and offset 0.25 becomes 1.25. v_UV has the _MainTex tiling
// applied, while v_UV0 stays raw so that the lit stage can tile its base, detail and decal maps
// separately.
constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV2;
uniform vec4 _MainTex_ST;
uniform vec4 u_LightmapST;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_UV;
out vec2 v_UV0;
out vec2 v_LightmapUV;
out vec4 v_Color;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = mat3(u_Model) * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_UV0 = a_UV;
    v_LightmapUV = a_UV2 * u_LightmapST.xy + u_LightmapST.zw;
    v_Color = a_Color;
    gl_Position = u_Proj * u_View * world;
}
)";

// The base map with its tiling; a detail albedo map over it (_DETAIL_MULX2: times twice the detail, so mid
// grey leaves it alone); a decal (_DECAL) placed by _DecalTileOffset (uv scale xy, offset zw), drawn over by
// its alpha inside its one tile.
constexpr const char* kLitFragment = R"(
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_UV0;
in vec2 v_LightmapUV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _BaseMap;
uniform vec4 _BaseMap_ST;
#ifdef _DETAIL_MULX2
uniform sampler2D _DetailAlbedoMap;
uniform vec4 _DetailAlbedoMap_ST;
#endif
#ifdef _DECAL
uniform sampler2D _DecalMap;
uniform vec4 _DecalTileOffset;
#endif
uniform vec4 _EmissionColor;
out vec4 o_Color;
void main() {
    vec4 albedo = _Color * v_Color * texture(_BaseMap, v_UV0 * _BaseMap_ST.xy + _BaseMap_ST.zw);
#ifdef _DETAIL_MULX2
    albedo.rgb *= texture(_DetailAlbedoMap, v_UV0 * _DetailAlbedoMap_ST.xy + _DetailAlbedoMap_ST.zw).rgb * 2.0;
#endif
#ifdef _DECAL
    vec2 decalUV = v_UV0 * _DecalTileOffset.xy + _DecalTileOffset.zw;
    if (all(greaterThanEqual(decalUV, vec2(0.0))) && all(lessThanEqual(decalUV, vec2(1.0)))) {
        vec4 decal = texture(_DecalMap, decalUV);
        albedo.rgb = mix(albedo.rgb, decal.rgb, decal.a);
    }
#endif
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -normalize(u_LightDir)), 0.0);
    // A baked lightmap, where the renderer has one, stands in for the ambient light.
    vec3 indirect = u_LightmapOn > 0.5 ? texture(u_Lightmap, v_LightmapUV).rgb : Ambient(n);
    vec3 color = albedo.rgb * (indirect + u_LightColor * diffuse * LightReach(v_World));
#ifdef _EMISSION
    color += _EmissionColor.rgb;
#endif
    o_Color = vec4(ApplyFog(color, distance(v_World, u_CameraPos)), albedo.a);
}
)";

// No light or shadow is applied, but fog still is, by the distance from the camera to the pixel's
// world position. The mesh's vertex colour counts when VERTEX_COLOR is defined and is ignored
// otherwise.
constexpr const char* kUnlitFragment = R"(
in vec3 v_World;
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
#ifdef VERTEX_COLOR
    vec4 color = _Color * v_Color * texture(_MainTex, v_UV);
#else
    vec4 color = _Color * texture(_MainTex, v_UV);
#endif
    o_Color = vec4(ApplyFog(color.rgb, distance(v_World, u_CameraPos)), color.a);
}
)";

// Sprites: their colour times the texture, unfogged (they are pictures, often on the UI camera).
constexpr const char* kSpriteFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color * texture(_MainTex, v_UV); }
)";

// A sprite mask's shape: the pixels of its sprite above the cut-off; it draws nothing but the stencil mark.
constexpr const char* kSpriteMaskFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float _Cutoff;
out vec4 o_Color;
void main() {
    if (texture(_MainTex, v_UV).a <= _Cutoff) discard;
    o_Color = vec4(1.0);
}
)";

// The far plane's point is linear across the screen (w is 1 at every corner), so it is worked out per corner
// and interpolated rather than per pixel.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_InvViewProj;
out vec4 v_Far;
void main() {
    v_Far = u_InvViewProj * vec4(a_Position.xy, 1.0, 1.0);
    gl_Position = vec4(a_Position.xy, 1.0, 1.0);
}
)";

// Dividing by w gives the far point in world space, and subtracting the camera position gives the
// view direction. Exponents below 1 make the colour leave the horizon quickly: at up = 0.1 the mix
// towards the top is already about 0.25. The branch also keeps pow's base from being negative, for
// which GLSL defines no result. With fog on, the horizon is pure fog colour, fading out by the
// time up reaches 0.3 either way.
constexpr const char* kSkyFragment = R"(
in vec4 v_Far;
uniform vec3 u_SkyTop;
uniform vec3 u_SkyHorizon;
uniform vec3 u_SkyBottom;
out vec4 o_Color;
void main() {
    vec3 dir = normalize(v_Far.xyz / v_Far.w - u_CameraPos);
    float up = dir.y;
    vec3 color = up >= 0.0 ? mix(u_SkyHorizon, u_SkyTop, pow(up, 0.6)) : mix(u_SkyHorizon, u_SkyBottom, pow(-up, 0.4));
    if (u_FogParams.z > 0.5) color = mix(u_FogColor, color, smoothstep(0.0, 0.3, abs(up)));
    o_Color = vec4(color, 1.0);
}
)";

// Declares the three matrices itself, since the UI pass is built without the shared scene block.
// Texture coordinates pass through untiled.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Proj;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_Proj * u_View * u_Model * vec4(a_Position, 1.0);
}
)";

// For a font atlas a red value of 0.5 becomes white at half alpha, so the vertex colour and _Color
// tint the glyph and the coverage shapes its edge.
constexpr const char* kUiFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _AlphaTexture;  // 1 for a font atlas: the texture's red channel is the coverage
out vec4 o_Color;
void main() {
    vec4 t = texture(_MainTex, v_UV);
    if (_AlphaTexture > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    o_Color = v_Color * _Color * t;
}
)";

// Full-target passes: the source is _MainTex, its texel size _MainTex_TexelSize (1/w, 1/h, w, h).
constexpr const char* kBlitVertex = R"(
layout(location = 0) in vec3 a_Position;
out vec2 v_UV;
void main() {
    v_UV = a_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

// Copies all four channels, alpha included, without scaling the colour.
constexpr const char* kBlitFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
)";

// Declarations shared by the four bloom passes; it has no main, which the pass bodies add. Box
// averages four diagonal samples around uv. The offset passed in sets how far away they lie: a
// full texel size reaches one texel in each direction, a halved one half a texel.
constexpr const char* kBloomCommon = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BloomTex;
uniform vec4 _BloomTex_TexelSize;
uniform float _Threshold;
uniform float _Scatter;
uniform float _Intensity;
uniform vec4 _Tint;
out vec4 o_Color;
vec3 Box(sampler2D t, vec2 uv, vec2 texel) {
    vec4 d = texel.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    return (texture(t, uv + d.xy).rgb + texture(t, uv + d.zy).rgb + texture(t, uv + d.xw).rgb +
            texture(t, uv + d.zw).rgb) * 0.25;
}
)";

// Keeps the part of the image above the threshold. Brightness is the largest channel, so a strong
// pure blue counts as much as white. With a threshold of 1, a brightness of 1.25 scales the colour
// by 0.25 / 1.25 = 0.2, which keeps its hue; at or below the threshold the factor is 0. The small
// lower bound avoids dividing by zero on black.
constexpr const char* kBloomPrefilter = R"(
void main() {
    vec3 c = Box(_MainTex, v_UV, _MainTex_TexelSize.xy);
    float bright = max(c.r, max(c.g, c.b));
    float soft = max(bright - _Threshold, 0.0) / max(bright, 0.0001);
    o_Color = vec4(c * soft, 1.0);
}
)";

// Sampling a full source texel away blurs a little, and feeding the result through the pass again
// widens the blur.
constexpr const char* kBloomDown = R"(
void main() { o_Color = vec4(Box(_MainTex, v_UV, _MainTex_TexelSize.xy), 1.0); }
)";

// _MainTex is the image being added to and _BloomTex the blurred one. _Scatter weights the latter,
// so 0 returns _MainTex's colour unchanged.
constexpr const char* kBloomUp = R"(
void main() {
    vec3 low = Box(_BloomTex, v_UV, _BloomTex_TexelSize.xy * 0.5);
    o_Color = vec4(texture(_MainTex, v_UV).rgb + low * _Scatter, 1.0);
}
)";

// Adds the tinted glow to the image and keeps the image's own alpha. An intensity of 0 leaves the
// picture as it was; the tint's alpha is not used.
constexpr const char* kBloomComposite = R"(
void main() {
    vec3 glow = Box(_BloomTex, v_UV, _BloomTex_TexelSize.xy * 0.5) * _Intensity * _Tint.rgb;
    vec4 c = texture(_MainTex, v_UV);
    o_Color = vec4(c.rgb + glow, c.a);
}
)";

// Stores window depth as a colour, and LightReach reads it back from the red channel. LightReach
// maps its clip-space z by * 0.5 + 0.5, which matches gl_FragCoord.z under OpenGL's default clip
// and depth ranges; the two must stay on the same scale or the comparison fails.
constexpr const char* kShadowCasterFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(gl_FragCoord.z); }
)";

// The common block has to come first, because GLSL needs uniforms and functions declared before a
// body uses them.
std::string Scene(const std::string& body) { return std::string(kSceneCommon) + body; }

// Blending and depth writing are set as opposites, so a transparent surface does not hide what is
// drawn behind it later.
ShaderPass ScenePass(const char* fragment, bool transparent = false) {
    ShaderPass p = SceneShaderPass("Forward", fragment);
    p.blend = transparent;
    p.depthWrite = !transparent;
    return p;
}

// Neutral values for materials that set nothing: white leaves the texture's colour as it is, the
// decal vector (scale 1, offset 0) fits the decal to the unit UV square, and black emission adds
// no light.
MaterialPropertyBlock SceneDefaults() {
    MaterialPropertyBlock d;
    d.SetColor("_Color", Color::white());
    d.SetVector("_DecalTileOffset", {1, 1, 0, 0});
    d.SetColor("_EmissionColor", Color::black());
    return d;
}

}  // namespace

// An empty vertex source selects the standard scene vertex stage. Both stages receive the common
// block, so a custom source can use u_View, ApplyFog and the rest without declaring them.
ShaderPass SceneShaderPass(std::string name, const std::string& fragment, const std::string& vertex) {
    return ShaderPass{std::move(name), Scene(vertex.empty() ? kSceneVertex : vertex), Scene(fragment)};
}

// Depth is neither tested nor written and faces are not culled, so the pass covers its target
// whatever was drawn there. The fragment source gets v_UV from the vertex stage and must declare
// its own uniforms and output, since no common block is added.
ShaderPass FullTargetShaderPass(std::string name, std::string fragment) {
    ShaderPass p{std::move(name), kBlitVertex, std::move(fragment)};
    p.depthTest = false;
    p.depthWrite = false;
    p.cull = false;
    return p;
}

// Returns a newly built list on each call. Some passes start as copies of an earlier one, so the
// order of the assignments below matters.
std::vector<Shader> BuiltinShaders() {
    std::vector<Shader> shaders;
    shaders.emplace_back("Lit", std::vector{ScenePass(kLitFragment)}, 2000, SceneDefaults());
    shaders.emplace_back("Unlit", std::vector{ScenePass(kUnlitFragment)}, 2000, SceneDefaults());
    ShaderPass vertexColor = ScenePass(kUnlitFragment);
    // The define goes in front of the whole source so that it precedes the #ifdef that tests it.
    // The fragment stage is the one that does; the vertex stage passes the colour on either way.
    vertexColor.vertexSource = "#define VERTEX_COLOR\n" + vertexColor.vertexSource;
    vertexColor.fragmentSource = "#define VERTEX_COLOR\n" + vertexColor.fragmentSource;
    shaders.emplace_back("VertexColor", std::vector{vertexColor}, 2000, SceneDefaults());
    // Particles and trails: vertex colour times texture, both faces, over what is drawn.
    ShaderPass particles = vertexColor;
    particles.blend = true;
    // Without depth writes, overlapping particles do not cut holes in one another.
    particles.depthWrite = false;
    particles.cull = false;
    shaders.emplace_back("Particles", std::vector{particles}, 3000, SceneDefaults());
    // The blended shader above stored its own copy of the pass, so changing this one does not
    // affect it. Normal blending is switched off as additive takes its place.
    particles.blend = false;
    particles.additive = true;
    shaders.emplace_back("Particles/Additive", std::vector{particles}, 3000, SceneDefaults());

    ShaderPass sprite = SceneShaderPass("Sprite", kSpriteFragment);
    sprite.blend = true;
    sprite.depthWrite = false;
    // Drawing both faces keeps a sprite visible when a negative scale mirrors it and reverses its
    // winding.
    sprite.cull = false;
    shaders.emplace_back("Sprites/Default", std::vector{sprite}, 3000, SceneDefaults());
    ShaderPass mask = SceneShaderPass("Mask", kSpriteMaskFragment);
    mask.depthTest = false;
    mask.depthWrite = false;
    mask.cull = false;
    // The fragment's white output is dropped; what matters is which pixels survive its discard.
    mask.colorWrite = false;
    MaterialPropertyBlock maskDefaults;
    // The test is "at or below", so an alpha of 0.2 is cut away while 0.25 belongs to the mask.
    maskDefaults.SetFloat("_Cutoff", 0.2f);
    shaders.emplace_back("Hidden/SpriteMask", std::vector{mask}, 3000, maskDefaults);

    ShaderPass caster = SceneShaderPass("ShadowCaster", kShadowCasterFragment);
    // Both faces are drawn into the shadow map, so open or one-sided meshes cast a shadow from
    // either side.
    caster.cull = false;
    shaders.emplace_back("Hidden/ShadowCaster", std::vector{caster}, 2000, SceneDefaults());

    ShaderPass sky = SceneShaderPass("Sky", kSkyFragment, kSkyVertex);
    // With depth neither tested nor written, the sky paints over what is already there and is
    // covered by what follows, so it has to be drawn before the scene.
    sky.depthTest = false;
    sky.depthWrite = false;
    sky.cull = false;
    shaders.emplace_back("Sky", std::vector{sky}, 1000);

    // Built directly rather than through SceneShaderPass, because the UI sources are complete in
    // themselves. With depth off, draw order alone decides which element lies on top.
    ShaderPass ui{"UI", kUiVertex, kUiFragment};
    ui.blend = true;
    ui.depthTest = false;
    ui.depthWrite = false;
    ui.cull = false;
    MaterialPropertyBlock uiDefaults;
    // White keeps the element's vertex colour and texture as they are until a material sets a
    // tint.
    uiDefaults.SetColor("_Color", Color::white());
    shaders.emplace_back("UI", std::vector{ui}, 3000, uiDefaults);

    shaders.emplace_back("Hidden/Blit", std::vector{FullTargetShaderPass("Copy", kBlitFragment)});
    // The four bodies hold nothing but a main, so each needs these declarations in front to
    // compile.
    const std::string bloom = kBloomCommon;
    shaders.emplace_back("Hidden/Bloom", std::vector{FullTargetShaderPass("Prefilter", bloom + kBloomPrefilter),
                                                     FullTargetShaderPass("Down", bloom + kBloomDown),
                                                     FullTargetShaderPass("Up", bloom + kBloomUp),
                                                     FullTargetShaderPass("Composite", bloom + kBloomComposite)});
    return shaders;
}

}  // namespace engine
