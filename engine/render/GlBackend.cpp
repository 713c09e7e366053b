/*
 * Draws through OpenGL 3.3, making GL programs, buffers, textures and framebuffers on first use
 * and caching them. A draw finds its program and mesh, sets the fixed state, then fills the
 * uniforms from the call, the material, the frame's globals and the shader's defaults. Render
 * targets are indexes into one list where 0 is the surface. BeginFrame sizes the surface before
 * any drawing, and EndFrame frees what belonged to vanished meshes and textures. The GL context
 * must be current for all of it, including construction and destruction.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/text/FontAtlas.h"

namespace engine {
namespace {

// Fill writes this layout and Upload describes it to GL, so they must change together. 14 floats
// make a stride of 56 bytes.
constexpr int kFloatsPerVertex = 14;  // position 3, normal 3, uv 2, colour 4, uv2 2

// What Apply needs to set one uniform, worked out at link time so that the name is not parsed
// again for each draw.
struct Uniform {
    GLint location;
    GLenum type;
    int propertyId;   // material property of the same name
    int texelSizeOf;  // for "<name>_TexelSize": the texture's property id, else -1
    bool tiling = false;  // "<name>_ST": unset, it leaves the coordinates as they are
};

// A linked program with its uniforms in three groups: "u_" names filled from the frame and the
// call, 2D samplers that get texture units, and the rest, filled from properties. An id of 0 marks
// a program that failed to link.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> builtins;
    std::vector<Uniform> properties;
    std::vector<Uniform> samplers;
    // Gives -1 for a uniform the program does not use, which callers test before setting it.
    GLint Builtin(const char* name) const {
        auto it = builtins.find(name);
        return it == builtins.end() ? -1 : it->second;
    }
};

// The owner is weak so that the cache does not keep a mesh alive; once it expires, EndFrame frees
// the buffers.
struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    int version = -1;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

// The size is that of the uploaded image and feeds the "_TexelSize" uniforms.
struct GpuTexture {
    Ref<Texture> owner;  // the GL texture goes when it does
    GLuint id = 0;
    int width = 0, height = 0;
    std::uint64_t version = 0;  // of the contents uploaded
};

// A slot in the target list. A freed slot goes back to these zeros and may be handed out again, so
// a handle means nothing after its target is destroyed. A depth of 0 means there is no depth
// buffer.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool live = false;
};

// The shader is returned even when it fails to compile; linking then fails too, and ProgramFor
// deals with it there.
GLuint Compile(GLenum stage, const std::string& source, const std::string& label) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::ErrorF("Shader {0} does not compile: {1}", label, std::string(log));
    }
    return shader;
}

// An attribute counts only if it has exactly one value per vertex. Otherwise every vertex gets the
// default: normal up, uv 0, colour white.
void Fill(std::vector<float>& out, const Mesh& mesh) {
    const int n = mesh.vertexCount();
    // Old contents may remain after the resize, but the loop overwrites all 14 floats of each
    // vertex.
    out.resize(static_cast<std::size_t>(n) * kFloatsPerVertex);
    const bool normals = static_cast<int>(mesh.normals.size()) == n;
    const bool uv = static_cast<int>(mesh.uv.size()) == n;
    const bool colors = static_cast<int>(mesh.colors.size()) == n;
    const bool uv2 = static_cast<int>(mesh.uv2.size()) == n;
    for (int i = 0; i < n; ++i) {
        float* v = &out[static_cast<std::size_t>(i) * kFloatsPerVertex];
        const Vector3 p = mesh.vertices[i];
        const Vector3 nn = normals ? mesh.normals[i] : Vector3{0, 1, 0};
        const Vector2 t = uv ? mesh.uv[i] : Vector2{0, 0};
        const Color c = colors ? mesh.colors[i] : Color::white();
        const Vector2 t2 = uv2 ? mesh.uv2[i] : Vector2{0, 0};
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a, t2.x, t2.y};
        std::copy(values, values + kFloatsPerVertex, v);
    }
}

// Indices that point past the vertices would read outside the buffer: such a mesh draws nothing.
bool IndicesValid(const Mesh& mesh) {
    const int n = mesh.vertexCount();
    return std::all_of(mesh.triangles.begin(), mesh.triangles.end(), [n](int i) { return i >= 0 && i < n; });
}

// Makes the buffers and the vertex layout on the first call for a mesh and only refills them on
// later ones.
void Upload(GpuMesh& g, const Mesh& mesh, GLenum usage) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The index buffer binding is stored in the bound vertex array, so binding that array
        // later brings the buffer back.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // Attributes 0 to 4 start at floats 0, 3, 6, 8 and 12, and the sizes must add up to
        // kFloatsPerVertex. The vertex stages have to use the same locations.
        const int sizes[5] = {3, 3, 2, 4, 2};
        int offset = 0;
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
            offset += sizes[a];
        }
    }
    // Kept between calls so that repeated uploads reuse the memory.
    static thread_local std::vector<float> vertices;
    Fill(vertices, mesh);
    // Must come before the index upload: the index data goes to the buffer of whichever vertex
    // array is bound.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), usage);
    const bool valid = IndicesValid(mesh);
    // A count of 0 makes Draw stop before it issues anything.
    g.indexCount = valid ? static_cast<GLsizei>(mesh.triangleCount() * 3) : 0;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indexCount * sizeof(int)),
                 valid ? mesh.triangles.data() : nullptr, usage);
}

// The ids are not reset, so the entry must be dropped afterwards.
void Free(GpuMesh& g) {
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
    glDeleteVertexArrays(1, &g.vao);
}

// Drops the entries `gone` says are gone (it frees what they held).
template <class Map, class Gone>
void Sweep(Map& map, Gone gone) {
    for (auto it = map.begin(); it != map.end();) {
        // erase returns the next entry, so the iterator is advanced by hand only when the entry
        // stays.
        it = gone(it->second) ? map.erase(it) : std::next(it);
    }
}

// Pass `mip` as false for magnification and for images with one level, where GL has no mipmaps to
// use. Trilinear then falls back to linear.
GLint FilterOf(FilterMode mode, bool mip) {
    if (mode == FilterMode::Point) return GL_NEAREST;
    return mip && mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat: return GL_REPEAT;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        default: return GL_CLAMP_TO_EDGE;
    }
}

}  // namespace

// The caches and GL state behind the backend. Programs stay until the backend is destroyed, so
// each new shader revision adds entries beside the old ones.
struct GlBackend::Impl {
    // True if target 0 is a framebuffer made here, false if it is the context's own framebuffer 0.
    bool ownSurface;
    int surfaceWidth = 1, surfaceHeight = 1;
    std::vector<Target> targets{Target{}};  // [0] is the surface
    struct RenderTextureTarget {
        Ref<RenderTexture> owner;
        int target;
    };
    std::unordered_map<int, RenderTextureTarget> renderTextures;  // by instance id
    std::map<std::string, Program> programs;
    // Keyed by address, which a new mesh can reuse after the old one is gone; MeshFor checks the
    // owner for that reason.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    // One set of buffers shared by all dynamic meshes and overwritten by each of them.
    GpuMesh stream;
    std::unordered_map<int, GpuTexture> textures;  // by instance id
    // A 1x1 white texture bound wherever a sampler has nothing else, so that multiplying by it
    // changes nothing.
    GLuint white = 0;
    // The target last bound through Bind, which ReadPixels goes back to.
    int current = 0;

    // Compiles a shader pass once for each revision and keyword list. "Lit", pass 0, revision 2
    // with keyword A has the key "Lit#0#2#A". The order of keywords matters: A, B and B, A are two
    // entries. The pointer stays good because a std::map does not move its elements.
    const Program* ProgramFor(const Shader& shader, int pass, const std::vector<std::string>& keywords) {
        if (pass < 0 || pass >= shader.passCount()) return nullptr;
        std::string key = shader.name() + "#" + std::to_string(pass) + "#" + std::to_string(shader.revision());
        // GLSL wants the version line first, so shader sources must not bring their own; the
        // keyword defines follow it.
        std::string defines = "#version 330 core\n";
        for (const std::string& k : keywords) {
            key += "#" + k;
            defines += "#define " + k + " 1\n";
        }
        auto it = programs.find(key);
        // An id of 0 is a remembered failure, so a broken shader is compiled and logged once
        // instead of on every draw.
        if (it != programs.end()) return it->second.id ? &it->second : nullptr;

        const ShaderPass& p = shader.passes()[pass];
        const std::string label = shader.name() + "/" + p.name;
        const GLuint vs = Compile(GL_VERTEX_SHADER, defines + p.vertexSource, label);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines + p.fragmentSource, label);
        Program program;
        program.id = glCreateProgram();
        glAttachShader(program.id, vs);
        glAttachShader(program.id, fs);
        glLinkProgram(program.id);
        // GL only marks attached shaders for deletion; they go when the program does.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
            Log::ErrorF("Shader {0} does not link: {1}", label, std::string(log));
            glDeleteProgram(program.id);
            programs[key] = Program{};
            return nullptr;
        }
        GLint count = 0;
        glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
        // GL lists only the uniforms the linker kept, so those the shader never uses cost nothing
        // later.
        for (GLint i = 0; i < count; ++i) {
            char name[256];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
            const GLint location = glGetUniformLocation(program.id, name);
            const std::string n = name;
            // The prefix is reserved: such a uniform is set only where Apply names it, and a
            // material property of that name does not reach it.
            if (n.rfind("u_", 0) == 0) {
                program.builtins[n] = location;
                continue;
            }
            Uniform u{location, type, Shader::PropertyToID(n), -1};
            auto endsWith = [&n](std::string_view suffix) {
                return n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0;
            };
            // 10 is the length of "_TexelSize", so "_MainTex_TexelSize" leads back to "_MainTex".
            if (endsWith("_TexelSize")) u.texelSizeOf = Shader::PropertyToID(n.substr(0, n.size() - 10));
            // The type is checked because the default for tiling is set as four floats.
            u.tiling = type == GL_FLOAT_VEC4 && endsWith("_ST");
            (type == GL_SAMPLER_2D ? program.samplers : program.properties).push_back(u);
        }
        return &(programs[key] = std::move(program));
    }

    // Returns the GL texture and writes its size, uploading on first use or when the version has
    // changed. An upload binds the texture to the active unit.
    GLuint TextureOf(const Texture& texture, int& width, int& height) {
        // A render texture already lives on the GPU, so its colour attachment is used directly.
        if (auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
            const Target& t = targets[TargetOfRenderTexture(*rt)];
            width = t.width;
            height = t.height;
            return t.color;
        }
        GpuTexture& g = textures[texture.GetInstanceID()];
        const auto* atlas = dynamic_cast<const FontAtlas*>(&texture);
        // The old texture is deleted, not updated, so the new contents may have another size.
        if (g.id && g.version != texture.version()) {
            glDeleteTextures(1, &g.id);
            g.id = 0;
        }
        if (!g.id) {
            // The cast serves only to track the texture's lifetime; nothing is changed through it.
            g.owner = const_cast<Texture*>(&texture);
            glGenTextures(1, &g.id);
            glBindTexture(GL_TEXTURE_2D, g.id);
            g.version = texture.version();
            g.width = texture.width();
            g.height = texture.height();
            // Rows are tightly packed. With GL's default alignment of 4, an atlas row 5 bytes wide
            // would be read as 8.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            if (atlas) {
                // Coverage in the red channel; the UI shader reads it as alpha.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, g.width, g.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                             atlas->alpha().data());
            } else if (auto* pixels = dynamic_cast<const Texture2D*>(&texture)) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             pixels->pixels().data());
            } else {
                // Any other kind of texture has no pixels to read here and shows as opaque white.
                const std::uint32_t opaque = 0xffffffffu;
                g.width = g.height = 1;
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &opaque);
            }
            // Mipmaps are built from the level just uploaded. Filter and wrap modes are read at
            // this point only, so a change to them shows at the next upload.
            const bool mip = texture.filterMode == FilterMode::Trilinear;
            if (mip) glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(texture.filterMode, mip));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(texture.filterMode, false));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
        }
        width = g.width;
        height = g.height;
        return g.id;
    }

    // Gives the render texture's target, made on first use from its descriptor at that moment.
    // EndFrame frees it when the texture is gone.
    int TargetOfRenderTexture(const RenderTexture& rt) {
        auto it = renderTextures.find(rt.GetInstanceID());
        if (it != renderTextures.end()) return it->second.target;
        const int handle = MakeTarget(rt.descriptor(), rt.filterMode);
        renderTextures[rt.GetInstanceID()] = {const_cast<RenderTexture*>(&rt), handle};
        return handle;
    }

    int MakeTarget(const RenderTextureDescriptor& d, FilterMode filter) {
        Target t;
        // A zero or negative size becomes 1, since GL cannot complete a framebuffer with an empty
        // attachment.
        t.width = std::max(d.width, 1);
        t.height = std::max(d.height, 1);
        t.live = true;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        // The float formats keep values outside 0 to 1, which the 8-bit default clamps.
        switch (d.colorFormat) {
            case RenderTextureFormat::ARGBHalf:
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, t.width, t.height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
                break;
            case RenderTextureFormat::RFloat:
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, t.width, t.height, 0, GL_RED, GL_FLOAT, nullptr);
                break;
            default:
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                break;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(filter, false));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, FilterOf(filter, false));
        // Clamping stops filtering at an edge from picking up the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        // Any positive bit count gives 24 bits of depth and 8 of stencil, so each target with
        // depth can also hold stencil masks.
        if (d.depthBufferBits > 0) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        // Only logged: the caller still gets a handle.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::ErrorF("Render target {0}x{1} is incomplete", t.width, t.height);
        }
        // The search starts at 1 because slot 0 is kept for the surface.
        for (std::size_t i = 1; i < targets.size(); ++i) {
            if (!targets[i].live) {
                targets[i] = t;
                return static_cast<int>(i);
            }
        }
        // This can move the whole list, so a reference to a Target must not be held across a call
        // to MakeTarget.
        targets.push_back(t);
        return static_cast<int>(targets.size()) - 1;
    }

    // Resetting the slot marks it free for reuse. GL ignores deletes of id 0, so freeing an empty
    // slot does nothing.
    void FreeTarget(Target& t) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = Target{};
    }

    void Bind(int target) {
        const Target& t = targets[static_cast<std::size_t>(target)];
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        // The viewport is not part of a framebuffer in GL, so it has to follow every change of
        // target.
        glViewport(0, 0, t.width, t.height);
        current = target;
    }

    // The first holder of the property wins: the call's overrides, the material, the globals, then
    // the shader's defaults. A global therefore replaces a default but not a value set on the
    // material. Null means that nobody sets it.
    const ShaderValue* Lookup(int id, const DrawCall* call, const Material* material,
                              const ShaderGlobals& globals) const {
        if (call && call->overrides) {
            if (const ShaderValue* v = call->overrides->Find(id)) return v;
        }
        if (material) {
            if (const ShaderValue* v = material->properties().Find(id)) return v;
        }
        if (const ShaderValue* v = globals.values.Find(id)) return v;
        if (material && material->shader()) return material->shader()->defaults().Find(id);
        return nullptr;
    }

    // Samplers come before the other properties because binding them collects the texture sizes
    // that the "_TexelSize" uniforms need. A blit passes no call, and its source comes in through
    // the last two parameters.
    void Apply(const Program& program, const DrawCall* call, const Material* material, const ShaderGlobals& globals,
               int blitSource, const Texture* blitTexture) {
        glUseProgram(program.id);
        std::unordered_map<int, Vector4> texelSizes;
        GLint unit = 0;
        for (const Uniform& s : program.samplers) {
            // First, so a texture uploaded on its first use binds to this sampler's unit, not an earlier one's.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            GLuint id = white;
            int w = 1, h = 1;
            static const int mainTex = Shader::PropertyToID("_MainTex");
            const ShaderValue* v = Lookup(s.propertyId, call, material, globals);
            const Texture* const* texture = v ? std::get_if<const Texture*>(v) : nullptr;
            // A blit's source wins over a "_MainTex" set on the material, and a texture wins over
            // a target handle.
            if (s.propertyId == mainTex && (blitSource >= 0 || blitTexture)) {
                if (blitTexture) {
                    id = TextureOf(*blitTexture, w, h);
                } else {
                    const Target& t = targets[static_cast<std::size_t>(blitSource)];
                    id = t.color;
                    w = t.width;
                    h = t.height;
                }
            } else if (texture && *texture) {
                id = TextureOf(**texture, w, h);
            } else if (auto it = globals.targets.find(s.propertyId); it != globals.targets.end()) {
                // Global targets are tried only when the lookup gave no texture; a null texture
                // counts as none.
                const Target& t = targets[static_cast<std::size_t>(it->second)];
                id = t.color;
                w = t.width;
                h = t.height;
            }
            glBindTexture(GL_TEXTURE_2D, id);
            glUniform1i(s.location, unit++);
            // A 256x128 texture gives (0.00390625, 0.0078125, 256, 128).
            texelSizes[s.propertyId] = {1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h),
                                        static_cast<float>(w), static_cast<float>(h)};
        }
        for (const Uniform& u : program.properties) {
            // These follow the bound texture and are not looked up as properties. Without a
            // sampler for that texture the uniform is left alone.
            if (u.texelSizeOf >= 0) {
                auto it = texelSizes.find(u.texelSizeOf);
                if (it != texelSizes.end()) glUniform4f(u.location, it->second.x, it->second.y, it->second.z, it->second.w);
                continue;
            }
            const ShaderValue* v = Lookup(u.propertyId, call, material, globals);
            // A program keeps its uniform values between draws, so an unset float or vector is
            // reset here; otherwise the previous draw's value would show. A tiling of (1, 1, 0, 0)
            // means scale 1 and offset 0.
            if (!v) {
                if (u.tiling) glUniform4f(u.location, 1, 1, 0, 0);
                else if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, 0, 0, 0, 0);
                else if (u.type == GL_FLOAT) glUniform1f(u.location, 0);
                continue;
            }
            // The type of the stored value picks the GL call. For an integer uniform a float is
            // cut, so 2.9 becomes 2. A texture value matches no branch and is ignored.
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, float>) {
                        if (u.type == GL_INT) glUniform1i(u.location, static_cast<int>(value));
                        else glUniform1f(u.location, value);
                    } else if constexpr (std::is_same_v<T, Color>) {
                        glUniform4f(u.location, value.r, value.g, value.b, value.a);
                    } else if constexpr (std::is_same_v<T, Vector4>) {
                        glUniform4f(u.location, value.x, value.y, value.z, value.w);
                    } else if constexpr (std::is_same_v<T, Matrix4x4>) {
                        glUniformMatrix4fv(u.location, 1, GL_FALSE, value.data());
                    }
                },
                *v);
        }
        auto set3 = [&](const char* name, float x, float y, float z) {
            if (GLint l = program.Builtin(name); l >= 0) glUniform3f(l, x, y, z);
        };
        auto setColor = [&](const char* name, Color c) { set3(name, c.r, c.g, c.b); };
        auto setMatrix = [&](const char* name, const Matrix4x4& m) {
            if (GLint l = program.Builtin(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, m.data());
        };
        // A blit has no call and so no model matrix.
        setMatrix("u_Model", call ? call->model : Matrix4x4::identity());
        setMatrix("u_View", globals.view);
        setMatrix("u_Proj", globals.projection);
        // The inverse is computed only for programs that use it.
        if (program.Builtin("u_InvViewProj") >= 0) setMatrix("u_InvViewProj", (globals.projection * globals.view).inverse());
        set3("u_CameraPos", globals.cameraPosition.x, globals.cameraPosition.y, globals.cameraPosition.z);
        set3("u_LightDir", globals.lightDirection.x, globals.lightDirection.y, globals.lightDirection.z);
        setColor("u_LightColor", globals.lightColor);
        setColor("u_AmbientSky", globals.ambientSky);
        setColor("u_AmbientEquator", globals.ambientEquator);
        setColor("u_AmbientGround", globals.ambientGround);
        setColor("u_FogColor", globals.fogColor);
        // The third number switches fog on or off.
        set3("u_FogParams", globals.fogStart, globals.fogEnd, globals.fog ? 1.0f : 0.0f);
        if (GLint l = program.Builtin("u_FogMode"); l >= 0) glUniform2f(l, static_cast<float>(globals.fogMode), globals.fogDensity);
        if (GLint l = program.Builtin("u_Lightmap"); l >= 0) {
            const Texture* lightmap = call ? call->lightmap : nullptr;
            int w = 1, h = 1;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            // The lightmap takes the unit after the last property sampler. White is bound when
            // there is none, so the sampler does not read a texture left on that unit.
            glBindTexture(GL_TEXTURE_2D, lightmap ? TextureOf(*lightmap, w, h) : white);
            glUniform1i(l, unit++);
            if (GLint on = program.Builtin("u_LightmapOn"); on >= 0) glUniform1f(on, lightmap ? 1.0f : 0.0f);
            const Vector4 st = call ? call->lightmapScaleOffset : Vector4(1, 1, 0, 0);
            if (GLint at = program.Builtin("u_LightmapST"); at >= 0) glUniform4f(at, st.x, st.y, st.z, st.w);
        }
        setMatrix("u_WorldToShadow", globals.worldToShadow);
        // Not receiving shadows is passed as a strength of 0. Without a call only the global
        // switch counts.
        const bool receive = globals.shadows && (!call || call->receiveShadows);
        set3("u_ShadowParams", receive ? globals.shadowStrength : 0.0f, globals.shadowBias, 0.0f);
        setColor("u_SkyTop", globals.skyTop);
        setColor("u_SkyHorizon", globals.skyHorizon);
        setColor("u_SkyBottom", globals.skyBottom);
    }

    // Sets each state it covers both ways, on or off, so a draw does not depend on what the one
    // before it left.
    void State(const ShaderPass& pass, bool transparent, StencilUse stencil = StencilUse::None) {
        const bool blend = pass.blend || transparent;
        const GLboolean write = pass.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(write, write, write, write);
        switch (stencil) {
            case StencilUse::None: glDisable(GL_STENCIL_TEST); break;
            case StencilUse::MarkMask:
                // Writes 1 where the draw passes the depth test and keeps the old value elsewhere.
                glEnable(GL_STENCIL_TEST);
                glStencilMask(0xFF);
                glStencilFunc(GL_ALWAYS, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                break;
            case StencilUse::InsideMask:
            case StencilUse::OutsideMask:
                // Compares with the marked 1 and writes nothing, so one mask can serve many draws.
                glEnable(GL_STENCIL_TEST);
                glStencilMask(0x00);
                glStencilFunc(stencil == StencilUse::InsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
        }
        if (pass.depthTest) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
        // Transparent surfaces do not write depth, or they would hide what is drawn behind them
        // later.
        glDepthMask(pass.depthWrite && !transparent ? GL_TRUE : GL_FALSE);
        if (pass.cull) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
        // Tested before plain blending, so additive wins when both are set. Source and target are
        // simply summed: 0.5 over 0.25 gives 0.75.
        if (pass.additive) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
        } else if (blend) {
            glEnable(GL_BLEND);
            // Alpha has its own source factor of 1 so that coverage builds up: 0.5 over 0.5 gives
            // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
    }

    // A dynamic mesh is uploaded on every call, and the result holds only until the next one.
    // Other meshes are uploaded again only when needed.
    const GpuMesh* MeshFor(const DrawCall& call) {
        if (call.dynamicMesh) {
            Upload(stream, *call.mesh, GL_STREAM_DRAW);
            return &stream;
        }
        GpuMesh& g = meshes[call.mesh.get()];
        // A different owner at the same address means the old mesh died and its memory was reused;
        // the buffers are then refilled, even if the versions match.
        if (g.owner.expired() || g.owner.lock() != call.mesh || g.version != call.meshVersion) {
            Upload(g, *call.mesh, GL_STATIC_DRAW);
            g.owner = call.mesh;
            g.version = call.meshVersion;
        }
        return &g;
    }
};

GlBackend::GlBackend(bool ownSurface) : impl_(std::make_unique<Impl>()) {
    impl_->ownSurface = ownSurface;
    // The string is null when GL cannot answer, and the device name is then left as it was.
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) DeviceInfo::SetGraphicsDeviceName(name);
    glGenTextures(1, &impl_->white);
    glBindTexture(GL_TEXTURE_2D, impl_->white);
    const std::uint32_t white = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // GL's default minifying filter expects mipmaps, and a texture with one level would count as
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Clockwise triangles are the front faces, so passes that cull drop the counter-clockwise
    // ones.
    glFrontFace(GL_CW);
}

GlBackend::~GlBackend() {
    Impl& m = *impl_;
    for (auto& [key, p] : m.programs) glDeleteProgram(p.id);
    for (auto& [mesh, g] : m.meshes) Free(g);
    if (m.stream.vao) Free(m.stream);
    for (auto& [id, t] : m.textures) glDeleteTextures(1, &t.id);
    // Slot 0 is skipped when the surface belongs to the context. The targets of render textures
    // are in this list too and are freed here.
    for (std::size_t i = m.ownSurface ? 0 : 1; i < m.targets.size(); ++i) {
        if (m.targets[i].live) m.FreeTarget(m.targets[i]);
    }
    glDeleteTextures(1, &m.white);
}

void GlBackend::BeginFrame(int surfaceWidth, int surfaceHeight) {
    Impl& m = *impl_;
    Target& surface = m.targets[0];
    // An owned surface is rebuilt only on the first frame and when the size changes.
    if (m.ownSurface && (!surface.live || surface.width != surfaceWidth || surface.height != surfaceHeight)) {
        if (surface.live) m.FreeTarget(surface);
        const int handle = m.MakeTarget({surfaceWidth, surfaceHeight, 24, RenderTextureFormat::ARGB32},
                                        FilterMode::Point);
        // MakeTarget does not hand out slot 0, so the new target is moved there. Its first slot is
        // emptied without freeing, because the GL objects now belong to slot 0.
        m.targets[0] = m.targets[static_cast<std::size_t>(handle)];
        m.targets[static_cast<std::size_t>(handle)] = Target{};
    } else if (!m.ownSurface) {
        // Framebuffer 0 is sized by its window; only the viewport and ReadPixels need these
        // numbers.
        surface.width = surfaceWidth;
        surface.height = surfaceHeight;
    }
}

void GlBackend::EndFrame() {
    Impl& m = *impl_;
    // What belonged to meshes and textures that are gone is freed.
    Sweep(m.meshes, [](GpuMesh& g) {
        if (!g.owner.expired()) return false;
        Free(g);
        return true;
    });
    Sweep(m.textures, [](GpuTexture& g) {
        if (g.owner) return false;
        glDeleteTextures(1, &g.id);
        return true;
    });
    // Freeing the target also opens its slot for the next MakeTarget.
    Sweep(m.renderTextures, [&m](Impl::RenderTextureTarget& t) {
        if (t.owner) return false;
        m.FreeTarget(m.targets[static_cast<std::size_t>(t.target)]);
        return true;
    });
    // Hands the queued commands to the driver without waiting for them to finish.
    glFlush();
}

// The caller owns this target and must destroy it; EndFrame does not.
int GlBackend::CreateTarget(const RenderTextureDescriptor& descriptor, FilterMode filter) {
    return impl_->MakeTarget(descriptor, filter);
}

void GlBackend::DestroyTarget(int target) {
    // The surface and handles outside the list are ignored. Slots are reused, so a handle must not
    // be used again after this.
    if (target <= 0 || target >= static_cast<int>(impl_->targets.size())) return;
    impl_->FreeTarget(impl_->targets[static_cast<std::size_t>(target)]);
}

int GlBackend::TargetFor(const RenderTexture& texture) { return impl_->TargetOfRenderTexture(texture); }

void GlBackend::SetTarget(int target) { impl_->Bind(target); }

// GL clears obey the write masks, and an earlier draw may have left them off, so each is opened
// first. Stencil is left alone.
void GlBackend::Clear(bool depth, bool color, Color background) {
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(background.r, background.g, background.b, background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GlBackend::ClearStencil() {
    // A draw that only tests a mask leaves stencil writes off, which would block the clear.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// Draws nothing if the mesh, material, shader, pass or indices are missing. It goes to whatever
// target was bound last.
void GlBackend::Draw(const DrawCall& call, const ShaderGlobals& globals) {
    Impl& m = *impl_;
    if (!call.mesh || !call.material || !call.material->shader()) return;
    const Shader& shader = *call.material->shader();
    const Program* program = m.ProgramFor(shader, call.pass, call.material->keywords());
    if (!program) return;
    const GpuMesh* mesh = m.MeshFor(call);
    if (mesh->indexCount == 0) return;
    // Queues from 2500 up count as transparent: they blend and do not write depth, whatever the
    // pass says. 2499 is still opaque.
    m.State(shader.passes()[static_cast<std::size_t>(call.pass)], call.material->effectiveRenderQueue() >= 2500,
            call.stencil);
    m.Apply(*program, &call, call.material, globals, -1, nullptr);
    if (call.clipped) {
        glEnable(GL_SCISSOR_TEST);
        // The rectangle is in target pixels. GL rejects negative sizes, so they become 0, which
        // draws nothing.
        glScissor(call.clipX, call.clipY, std::max(call.clipWidth, 0), std::max(call.clipHeight, 0));
    }
    // A sub-mesh outside the index list draws nothing rather than reading past it.
    const SubMesh part = call.subMesh >= 0 && call.subMesh < call.mesh->subMeshCount() ? call.mesh->GetSubMesh(call.subMesh)
                                                                                        : SubMesh{0, mesh->indexCount};
    // A sub-mesh number out of range, such as -1, stands for the whole mesh. A part starting at 6
    // with 6 indices needs at least 12 in the buffer.
    if (part.indexStart >= 0 && part.indexCount > 0 && part.indexStart + part.indexCount <= mesh->indexCount) {
        glBindVertexArray(mesh->vao);
        // GL wants the start in bytes: index 6 is byte 24.
        glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.indexStart) * sizeof(int)));
    }
    // Left on, the scissor would also cut later clears and blits.
    glDisable(GL_SCISSOR_TEST);
    // Left as other drawing (the debug overlay) expects it.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Draws one triangle over the whole destination with the source as "_MainTex". The destination
// stays the current target afterwards, unless there was no program, in which case nothing is
// bound.
void GlBackend::Blit(int source, const Texture* sourceTexture, int destination, const Material* material, int pass,
                     const ShaderGlobals& globals) {
    Impl& m = *impl_;
    static const Material copy("Hidden/Blit");
    // A material without a shader falls back to the plain copy.
    const Material& used = material && material->shader() ? *material : copy;
    const Program* program = m.ProgramFor(*used.shader(), material ? pass : 0, used.keywords());
    if (!program) return;
    static const auto triangle = [] {
        auto mesh = std::make_shared<Mesh>();
        // Reaching out to 3, this one triangle covers the whole -1 to 1 square, with no seam along
        // a diagonal.
        mesh->vertices = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};
        mesh->triangles = {0, 1, 2};
        return std::shared_ptr<const Mesh>(mesh);
    }();
    DrawCall call;
    call.mesh = triangle;
    const GpuMesh* mesh = m.MeshFor(call);
    m.Bind(destination);
    ShaderPass state = used.shader()->passes()[static_cast<std::size_t>(material ? pass : 0)];
    // The pass is copied so that these can be turned off for the blit; its blending and colour
    // writes still apply.
    state.depthTest = state.depthWrite = state.cull = false;
    m.State(state, false);
    // The handle is passed as -1 when a texture is given, so that only one source is set.
    m.Apply(*program, nullptr, &used, globals, sourceTexture ? -1 : source, sourceTexture);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Gives false for a handle outside the list or a target without a size. It reads back 4 bytes per
// pixel, top row first, and GL must finish the drawing before it returns.
bool GlBackend::ReadPixels(int target, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    Impl& m = *impl_;
    if (target < 0 || target >= static_cast<int>(m.targets.size())) return false;
    const Target& t = m.targets[static_cast<std::size_t>(target)];
    width = t.width;
    height = t.height;
    if (width <= 0 || height <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first, so rows are swapped: at height 3, output row 0 comes
        // from row 2.
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row, &rgba[static_cast<std::size_t>(y) * row]);
    }
    // Reading does not change the viewport, so restoring the framebuffer is enough to go on
    // drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, m.targets[static_cast<std::size_t>(m.current)].fbo);
    return true;
}

}  // namespace engine
