#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/FoundComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int SizeOrder = -1000;  // before anything of the frame's input is handled
// How far, in shadow texels, a pixel's shadow reaches from the point it shades: its looks and their
// filtering (under 2), the lift off the face (1.5), and some to spare.
constexpr float ShadowMargin = 4.0f;
// A renderer on the processor draws a pass only once it is handed over whole, while the game's
// thread goes on sending the next one. Handing over each part of about this many triangles lets it
// draw the nearest part of the world while the rest is still being sent. A graphics card gets the
// passes whole: a tiled one would have to store and reload its tiles at every handover.
constexpr std::size_t PartTriangles = 8000;
// A sun this close to the horizon sends shadows so far that their reach is not cut short.
constexpr float MinDescent = 1e-3f;
// How far past edge-on to the sun a face may turn and still be sent to its map, which culls it
// itself: rounding never drops one that the map would draw.
constexpr float EdgeOn = 1e-4f;

// Lit, flat-shaded triangles with the sun's shadow and distance haze. A face has one normal, so its
// light is worked out at its corners, and a pixel only looks up the shadow and the haze: the
// software renderer pays for every instruction at every pixel, and for every value passed from
// the corners to the pixels. Solid meshes are drawn without blending, so they leave an alpha of 1.
// Built with `SHADOWS` 1 or 0.
constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalBias;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
out vec3 vAmbient;
out vec3 vSunlight;
out vec3 vFromCamera;
#if SHADOWS
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    float facing = max(dot(n, uToSun), 0.0);
    vAmbient = aColor.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vSunlight = aColor.rgb * uSunColor * facing;
    vFromCamera = world.xyz - uCameraPosition;
#if SHADOWS
    vec4 shadow = uLightViewProjection * vec4(world.xyz + n * uNormalBias, 1.0);
    vShadow = shadow.xyz / shadow.w * 0.5 + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* LitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vAmbient;
in vec3 vSunlight;
in vec3 vFromCamera;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
#if SHADOWS
in vec3 vShadow;
float Sunlit() {
    vec3 p = vShadow;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float sum = 0.0;
    for (int y = -1; y <= 1; y += 2)
        for (int x = -1; x <= 1; x += 2)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * 0.75 * uShadowTexel, p.z));
    return mix(1.0, sum * 0.25, uShadowStrength);
}
#endif
void main() {
#if SHADOWS
    vec3 color = vAmbient + vSunlight * Sunlit();
#else
    vec3 color = vAmbient + vSunlight;
#endif
    float haze = uFog.y > uFog.x ? clamp((length(vFromCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(color, uFogColor, haze), 1.0);
}
)";

constexpr const char* DepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

constexpr const char* DepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Lines and particles: unlit colour, particles as soft round dots (their uv runs 0..1 across).
constexpr const char* UnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* UnlitFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform int uRound;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (uRound == 1) alpha *= 1.0 - smoothstep(0.6, 1.0, length(vCorner * 2.0 - 1.0));
    if (alpha <= 0.003) discard;
    float haze = uFog.y > uFog.x ? clamp((distance(vWorld, uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(vColor.rgb, uFogColor, haze), alpha);
}
)";

struct UnlitVertexData {
    glm::vec3 position;
    glm::vec2 corner;
    glm::u8vec4 color;
};

class Program {
public:
    void Build(const char* vertex, const char* fragment) { _id = LinkShaderProgram(vertex, fragment); }
    /// The sources after a version line and the given switches.
    void Build(std::string_view switches, const char* vertex, const char* fragment) {
        const std::string head = fmt::format("#version 300 es\n{}", switches);
        Build((head + vertex).c_str(), (head + fragment).c_str());
    }
    ~Program() {
        if (_id) glDeleteProgram(_id);
    }
    void Use() const { glUseProgram(_id); }
    GLint At(const char* name) {
        auto found = _locations.find(name);
        if (found != _locations.end()) return found->second;
        return _locations[name] = glGetUniformLocation(_id, name);
    }
    void Set(const char* name, const glm::mat4& value) {
        glUniformMatrix4fv(At(name), 1, GL_FALSE, glm::value_ptr(value));
    }
    void Set(const char* name, const glm::mat3& value) {
        glUniformMatrix3fv(At(name), 1, GL_FALSE, glm::value_ptr(value));
    }
    void Set(const char* name, const glm::vec3& value) { glUniform3fv(At(name), 1, glm::value_ptr(value)); }
    void Set(const char* name, const glm::vec2& value) { glUniform2fv(At(name), 1, glm::value_ptr(value)); }
    void Set(const char* name, float value) { glUniform1f(At(name), value); }
    void Set(const char* name, int value) { glUniform1i(At(name), value); }

private:
    GLuint _id = 0;
    std::map<std::string, GLint, std::less<>> _locations;
};

glm::vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }

// One mesh on the graphics card.
struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei count = 0;
};

// A merged group, in the group's own space.
struct GpuBatch {
    Handle<StaticBatch> batch;
    unsigned version = 0;
    unsigned modelsVersion = 0;
    std::vector<const MeshRenderer*> members;
    // Each member's own mesh and model name when merged: while they and the library stay the
    // same, so does what they stand for, and nothing needs looking up by name.
    std::vector<const Mesh*> memberMeshes;
    std::vector<std::string> memberModels;
    std::shared_ptr<const Mesh> merged;
    std::shared_ptr<const Mesh> castersOnly;
    bool seen = false;
    // The version of the batch's branch when its members were last gathered, if nothing but
    // members lay beneath it: while it stays the same, the members stand in for walking the branch.
    std::optional<std::uint64_t> walked;
    // The casters' faces turned towards the sun, for its map: those turned away are culled there
    // anyway, but only after the software renderer has worked out their corners. Made for one
    // source mesh, sun and turn of the batch, and made again when any of them changes.
    std::shared_ptr<const Mesh> sunward;
    std::shared_ptr<const Mesh> sunwardSource;
    glm::vec3 sunwardToSun{0.0f};
    glm::mat3 sunwardTurn{0.0f};
};

// Something solid to draw this frame.
struct DrawItem {
    const Mesh* mesh;
    glm::mat4 model;
    Bounds bounds;  // world space
    bool castShadows;
    int layer;
    GpuBatch* batch = nullptr;  // the batch whose casters these are, if any
};

}  // namespace

struct Renderer::Impl {
    World& world;
    GraphicsDevice& device;
    ModelLibrary models;
    RenderStats stats;
    bool ready = false;
    bool broken = false;

    Program plainLit, litShadowed, depth, unlit;
    std::size_t partTriangles = 0;  // handed over in parts of this many, or whole with 0
    std::size_t sentTriangles = 0;  // since the last handover
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const StaticBatch*, GpuBatch> batches;

    GLuint frameBuffer = 0, colorBuffer = 0, depthBuffer = 0;
    GLuint resolving = 0;  // the smoothed frame drawn this frame and not yet on framebuffer 0
    glm::ivec2 resolvedSize{0};
    glm::ivec2 frameSize{0};
    int frameSamples = 0;
    GLuint shadowFrameBuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    GLuint unlitVao = 0, unlitVbo = 0;

    // Gathered each frame.
    std::vector<Camera*> cameras;
    Light* sun = nullptr;
    std::vector<DrawItem> items;
    std::vector<std::pair<float, const DrawItem*>> inView;  // a camera's items by distance
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleSystem*> particles;
    std::vector<UnlitVertexData> unlitScratch;

    Impl(World& w, GraphicsDevice& d)
        : world(w), device(d), partTriangles(d.DrawsOnTheProcessor() ? PartTriangles : 0) {}
    ~Impl() {
        for (auto& [mesh, gpu] : meshes) Release(gpu);
        DeleteFrame();
        if (shadowFrameBuffer) glDeleteFramebuffers(1, &shadowFrameBuffer);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        if (unlitVao) glDeleteVertexArrays(1, &unlitVao);
        if (unlitVbo) glDeleteBuffers(1, &unlitVbo);
    }

    static void Release(GpuMesh& gpu) {
        if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
        if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
        gpu.vao = gpu.vbo = 0;
    }

    void Prepare() {
        plainLit.Build("#define SHADOWS 0\n", LitVertex, LitFragment);
        litShadowed.Build("#define SHADOWS 1\n", LitVertex, LitFragment);
        depth.Build(DepthVertex, DepthFragment);
        unlit.Build(UnlitVertex, UnlitFragment);
        glGenVertexArrays(1, &unlitVao);
        glGenBuffers(1, &unlitVbo);
        glBindVertexArray(unlitVao);
        glBindBuffer(GL_ARRAY_BUFFER, unlitVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertexData),
                              reinterpret_cast<void*>(offsetof(UnlitVertexData, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertexData),
                              reinterpret_cast<void*>(offsetof(UnlitVertexData, corner)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UnlitVertexData),
                              reinterpret_cast<void*>(offsetof(UnlitVertexData, color)));
        glBindVertexArray(0);
        ready = true;
    }

    void DeleteFrame() {
        if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
        if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
        frameBuffer = colorBuffer = depthBuffer = 0;
    }

    // The multisampled frame the world is drawn into, resolved into framebuffer 0 at the end.
    // Without smoothing the world goes straight to framebuffer 0.
    GLuint TargetFrame(glm::ivec2 size, int wanted) {
        int samples = std::min(wanted, device.MaxSamples());
        if (samples <= 1) {
            DeleteFrame();
            frameSamples = 0;
            return 0;
        }
        if (frameBuffer && frameSize == size && frameSamples == samples) return frameBuffer;
        DeleteFrame();
        glGenFramebuffers(1, &frameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log::Warning("Smooth edges are not available here; drawing without them.");
            DeleteFrame();
            frameSamples = 0;
            return 0;
        }
        frameSize = size;
        frameSamples = samples;
        return frameBuffer;
    }

    void EnsureShadowMap(int size) {
        if (shadowTexture && shadowSize == size) return;
        if (shadowFrameBuffer) glDeleteFramebuffers(1, &shadowFrameBuffer);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFrameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize = size;
    }

    const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh) {
        auto& gpu = meshes[mesh.get()];
        if (gpu.vao && gpu.source.lock() == mesh) return &gpu;
        Release(gpu);
        gpu.source = mesh;
        gpu.count = static_cast<GLsizei>(mesh->Vertices().size());
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(Vertex)),
                     mesh->Vertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glBindVertexArray(0);
        return &gpu;
    }

    // Meshes that nobody holds any more leave the graphics card.
    void ForgetUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = batches.begin(); it != batches.end();) {
            if (!it->second.seen || !it->second.batch.Alive()) {
                it = batches.erase(it);
            } else {
                it->second.seen = false;
                ++it;
            }
        }
    }

    std::shared_ptr<const Mesh> MeshOf(const MeshRenderer& renderer) {
        if (renderer.GetMesh()) return renderer.GetMesh();
        if (renderer.model.empty()) return nullptr;
        return models.Find(renderer.model);
    }

    // What a component is to the drawing, worked out once for each class: the walk below meets
    // thousands of components a frame, and a chain of dynamic casts for each costs milliseconds.
    enum class Role : std::uint8_t { None, Mesh, Camera, Light, Line, Particles, Batch };
    std::unordered_map<const std::type_info*, Role> roles;

    Role RoleOf(const Component& component) {
        const std::type_info* type = &typeid(component);
        auto found = roles.find(type);
        if (found != roles.end()) return found->second;
        Role role = Role::None;
        if (dynamic_cast<const MeshRenderer*>(&component))
            role = Role::Mesh;
        else if (dynamic_cast<const Camera*>(&component))
            role = Role::Camera;
        else if (dynamic_cast<const Light*>(&component))
            role = Role::Light;
        else if (dynamic_cast<const LineRenderer*>(&component))
            role = Role::Line;
        else if (dynamic_cast<const ParticleSystem*>(&component))
            role = Role::Particles;
        else if (dynamic_cast<const StaticBatch*>(&component))
            role = Role::Batch;
        return roles[type] = role;
    }

    // Walks the live, active hierarchy once and sorts what it finds by kind.
    // It runs over every object of the world each frame, so it gathers nothing it does not keep.
    void Gather(const GameObject& object, std::vector<const MeshRenderer*>* batchMembers) {
        if (!object.Alive() || !object.ActiveSelf()) return;
        std::vector<const MeshRenderer*>* members = batchMembers;
        std::vector<const MeshRenderer*> ownMembers;
        const StaticBatch* batch = nullptr;
        bool meshes = false;
        object.ForEachComponent([&](Component& component) {
            if (!component.Enabled()) return;
            switch (RoleOf(component)) {
                case Role::None:
                    break;
                case Role::Mesh:
                    meshes = true;
                    break;
                case Role::Camera:
                    cameras.push_back(static_cast<Camera*>(&component));
                    break;
                case Role::Light:
                    if (!sun) sun = static_cast<Light*>(&component);
                    break;
                case Role::Line:
                    lines.push_back(static_cast<const LineRenderer*>(&component));
                    break;
                case Role::Particles:
                    particles.push_back(static_cast<const ParticleSystem*>(&component));
                    break;
                case Role::Batch:
                    if (!batchMembers) {
                        batch = static_cast<const StaticBatch*>(&component);
                        members = &ownMembers;
                    }
                    break;
            }
        });
        if (batch) {
            auto& gpu = batches[batch];
            if (gpu.merged && gpu.walked == object.BranchVersion()) {
                AddBatch(*batch, gpu.members);
                return;
            }
        }
        // Its meshes once its own batch, if it has one, is known.
        if (meshes)
            object.ForEachComponent([&](Component& component) {
                if (!component.Enabled() || RoleOf(component) != Role::Mesh) return;
                const auto* renderer = static_cast<const MeshRenderer*>(&component);
                if (members) {
                    members->push_back(renderer);
                } else if (auto mesh = MeshOf(*renderer)) {
                    if (mesh->TriangleCount() == 0) return;
                    const glm::mat4& model = renderer->Transform().LocalToWorld();
                    Upload(mesh);
                    items.push_back({mesh.get(), model, mesh->LocalBounds().Transformed(model),
                                     renderer->castShadows, object.Layer()});
                }
            });
        const auto others = [&] { return cameras.size() + lines.size() + particles.size() + (sun ? 1 : 0); };
        const std::size_t before = others();
        object.ForEachChild([&](const GameObject& child) { Gather(child, members); });
        if (batch) {
            AddBatch(*batch, ownMembers);
            auto& gpu = batches[batch];
            gpu.walked.reset();
            if (others() == before) gpu.walked = object.BranchVersion();
        }
    }

    // Whether the batch's merge still stands for its members, without looking anything up by name.
    bool Current(const GpuBatch& gpu, const StaticBatch& batch,
                 const std::vector<const MeshRenderer*>& members) {
        if (!gpu.merged || gpu.batch.Get() != &batch || gpu.version != batch.Version() ||
            gpu.modelsVersion != models.Version() || gpu.members != members)
            return false;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i]->GetMesh().get() != gpu.memberMeshes[i] ||
                members[i]->model != gpu.memberModels[i])
                return false;
        return true;
    }

    void AddBatch(const StaticBatch& batch, const std::vector<const MeshRenderer*>& members) {
        auto& gpu = batches[&batch];
        gpu.seen = true;
        if (!Current(gpu, batch, members)) {
            std::vector<std::shared_ptr<const Mesh>> held;
            for (const auto* member : members) held.push_back(MeshOf(*member));
            auto merged = std::make_shared<Mesh>();
            auto casters = std::make_shared<Mesh>();
            glm::mat4 toBatch = batch.Transform().WorldToLocal();
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (!held[i]) continue;
                glm::mat4 place = toBatch * members[i]->Transform().LocalToWorld();
                merged->Append(*held[i], place);
                if (members[i]->castShadows) casters->Append(*held[i], place);
            }
            gpu.batch = Handle<StaticBatch>(const_cast<StaticBatch*>(&batch));
            gpu.version = batch.Version();
            gpu.modelsVersion = models.Version();
            gpu.members = members;
            gpu.memberMeshes.clear();
            gpu.memberModels.clear();
            for (const auto* member : members) {
                gpu.memberMeshes.push_back(member->GetMesh().get());
                gpu.memberModels.push_back(member->model);
            }
            gpu.merged = std::move(merged);
            gpu.castersOnly = std::move(casters);
        }
        if (gpu.merged->TriangleCount() == 0) return;
        const glm::mat4& model = batch.Transform().LocalToWorld();
        Upload(gpu.merged);
        // The casters are their own buffer only when some members do not cast.
        bool allCast = gpu.castersOnly->TriangleCount() == gpu.merged->TriangleCount();
        items.push_back({gpu.merged.get(), model, gpu.merged->LocalBounds().Transformed(model), allCast,
                         batch.Owner().Layer(), allCast ? &gpu : nullptr});
        if (!allCast && gpu.castersOnly->TriangleCount() > 0) {
            Upload(gpu.castersOnly);
            items.push_back({gpu.castersOnly.get(), model, gpu.castersOnly->LocalBounds().Transformed(model),
                             true, -1, &gpu});
        }
    }

    void Gather() {
        cameras.clear();
        sun = nullptr;
        items.clear();
        lines.clear();
        particles.clear();
        for (Scene* scene : world.Scenes())
            for (const GameObject* root : scene->Roots()) Gather(*root, nullptr);
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](Camera* a, Camera* b) { return a->depth < b->depth; });
    }

    const GpuMesh& GpuOf(const Mesh* mesh) { return meshes.at(mesh); }

    // The sun's view of the part of the world near the camera; `depthRange` is how far it reaches
    // from its near plane to its far one.
    glm::mat4 ShadowMatrix(const Camera& camera, const Light& light, float& texelSize, float& depthRange) {
        glm::mat4 inverse = glm::inverse(camera.ViewProjectionMatrix());
        float nearClip = std::max(camera.nearClip, 1e-4f);
        float farClip = std::max(camera.farClip, nearClip + 1e-3f);
        float reach = std::min(light.shadowDistance, farClip);
        // Depth of `reach` in normalised device coordinates, for the slice of the view that gets shadows.
        float sliceEnd = 1.0f;
        if (camera.projection == CameraProjection::Perspective) {
            glm::vec4 clip = camera.ProjectionMatrix() * glm::vec4(0, 0, -reach, 1);
            sliceEnd = clip.z / clip.w;
        } else {
            sliceEnd = -1.0f + 2.0f * (reach - nearClip) / (farClip - nearClip);
        }
        std::vector<glm::vec3> corners;
        for (float z : {-1.0f, sliceEnd})
            for (float y : {-1.0f, 1.0f})
                for (float x : {-1.0f, 1.0f}) {
                    glm::vec4 point = inverse * glm::vec4(x, y, z, 1.0f);
                    corners.push_back(glm::vec3(point) / point.w);
                }
        glm::vec3 centre{0.0f};
        for (const auto& corner : corners) centre += corner / 8.0f;
        float radius = 0.0f;
        for (const auto& corner : corners) radius = std::max(radius, glm::distance(corner, centre));
        radius = std::ceil(radius);
        texelSize = 2.0f * radius / static_cast<float>(shadowSize);
        glm::vec3 direction = light.Direction();
        glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        constexpr float Behind = 60.0f;  // casters this far towards the sun still cast
        glm::mat4 view = glm::lookAt(centre - direction * (radius + Behind), centre, up);
        depthRange = 2.0f * radius + Behind;
        glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, depthRange);
        glm::mat4 matrix = projection * view;
        // Moves in whole texels only, so shadow edges do not crawl as the camera moves.
        glm::vec4 origin = matrix * glm::vec4(0, 0, 0, 1);
        float texels = static_cast<float>(shadowSize) * 0.5f;
        glm::vec2 snapped = glm::round(glm::vec2(origin) * texels) / texels;
        glm::mat4 snap = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f));
        return snap * matrix;
    }

    // Only casters whose shadow can fall on something in the camera's view: the rest of the sun's
    // square is never looked up by a visible pixel. A shadow runs away from the sun from its caster
    // and matters only until it has passed below the lowest thing in view (`lowest`, its world
    // height), so a caster's sweep ends there. A caster counts as a little larger than it is, by
    // what a pixel's looks and its lift off the face (`margin`, world units) reach beyond the pixel.
    void DrawShadows(const glm::mat4& lightMatrix, const Frustum& view, const glm::vec3& toward,
                     float depthRange, float margin, float lowest) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer);
        glViewport(0, 0, shadowSize, shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        depth.Use();
        depth.Set("uLightViewProjection", lightMatrix);
        Frustum frustum = Frustum::FromMatrix(lightMatrix);
        const float descent = -toward.y;  // height lost along a unit of the sun's way
        for (const auto& item : items) {
            if (!item.castShadows || !frustum.Intersects(item.bounds)) continue;
            float reach = depthRange;
            if (descent > MinDescent)
                reach = std::min(reach, std::max(item.bounds.max.y + margin - lowest, 0.0f) / descent);
            if (!view.IntersectsSwept({item.bounds.min - margin, item.bounds.max + margin}, toward * reach))
                continue;
            const GpuMesh& gpu = GpuOf(item.batch ? &Sunward(*item.batch, item, -toward) : item.mesh);
            depth.Set("uModel", item.model);
            glBindVertexArray(gpu.vao);
            glDrawArrays(GL_TRIANGLES, 0, gpu.count);
            ++stats.drawCalls;
            ++stats.shadowCasters;
            stats.shadowTriangles += static_cast<std::size_t>(gpu.count / 3);
            Sent(gpu.count / 3);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // A batch's casters without the faces turned away from the sun (`toSun`, world space), kept
    // for as long as its casters, the sun and the batch's turn stay the same. A face is judged as
    // the sun's map culls it, by its winding after the batch's turn; edge-on ones stay.
    const Mesh& Sunward(GpuBatch& batch, const DrawItem& item, const glm::vec3& toSun) {
        const std::shared_ptr<const Mesh>& source = item.layer < 0 ? batch.castersOnly : batch.merged;
        const glm::mat3 turn(item.model);
        if (batch.sunward && batch.sunwardSource == source && batch.sunwardToSun == toSun &&
            batch.sunwardTurn == turn)
            return *batch.sunward;
        auto sunward = std::make_shared<Mesh>();
        const auto& vertices = source->Vertices();
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
            const glm::vec3 a = vertices[i].position, b = vertices[i + 1].position,
                            c = vertices[i + 2].position;
            const glm::vec3 facing = glm::cross(turn * (b - a), turn * (c - a));
            if (glm::dot(facing, toSun) < -EdgeOn * glm::length(facing)) continue;
            sunward->AddTriangle(a, b, c, Color::White());  // the map reads only the corners
        }
        batch.sunward = std::move(sunward);
        batch.sunwardSource = source;
        batch.sunwardToSun = toSun;
        batch.sunwardTurn = turn;
        Upload(batch.sunward);
        return *batch.sunward;
    }

    void DrawCamera(Camera& camera, GLuint target, glm::ivec2 size, bool first,
                    const RenderSettings& settings) {
        camera.SetPixelSize(size);
        glm::mat4 viewProjection = camera.ViewProjectionMatrix();
        glm::vec3 cameraPosition = camera.Transform().Position();
        Frustum frustum = camera.ViewFrustum();
        // Nearest first, so that hidden pixels fail the depth test before they are shaded.
        inView.clear();
        for (const auto& item : items) {
            if (item.layer < 0) continue;  // shadow casters only
            if (item.layer < 32 && !(camera.cullingMask & (1u << item.layer))) continue;
            if (!frustum.Intersects(item.bounds)) {
                ++stats.culled;
                continue;
            }
            inView.push_back({glm::distance(item.bounds.Center(), cameraPosition), &item});
        }
        std::stable_sort(inView.begin(), inView.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        bool shadows = sun && sun->shadows && settings.shadowMapSize > 0;
        glm::mat4 lightMatrix(1.0f);
        float texelSize = 0.0f;
        if (shadows) {
            EnsureShadowMap(std::clamp(settings.shadowMapSize, 256, 4096));
            float depthRange = 0.0f;
            lightMatrix = ShadowMatrix(camera, *sun, texelSize, depthRange);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CCW);
            // Everything in view takes shadows: the lowest of it is as far down as a shadow matters.
            float lowest = std::numeric_limits<float>::max();
            for (const auto& [distance, drawn] : inView) lowest = std::min(lowest, drawn->bounds.min.y);
            const float margin = ShadowMargin * texelSize;
            DrawShadows(lightMatrix, frustum, sun->Direction(), depthRange, margin, lowest - margin);
        }

        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size.x, size.y);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // the camera's view is mirrored against OpenGL's (see Camera::ViewMatrix)
        glDisable(GL_BLEND);
        if (camera.clear || first) {
            glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        glm::vec2 fog = camera.fog ? glm::vec2(camera.fogStart, camera.fogEnd) : glm::vec2(0.0f);
        Program& lit = shadows ? litShadowed : plainLit;
        lit.Use();
        lit.Set("uViewProjection", viewProjection);
        lit.Set("uLightViewProjection", lightMatrix);
        lit.Set("uCameraPosition", cameraPosition);
        lit.Set("uFogColor", Rgb(camera.fogColor));
        lit.Set("uFog", fog);
        if (sun) {
            lit.Set("uToSun", -sun->Direction());
            lit.Set("uSunColor", Rgb(sun->color) * sun->intensity);
            lit.Set("uSkyAmbient", Rgb(sun->skyAmbient));
            lit.Set("uGroundAmbient", Rgb(sun->groundAmbient));
            lit.Set("uShadowStrength", sun->shadowStrength);
        } else {
            lit.Set("uToSun", glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)));
            lit.Set("uSunColor", glm::vec3(0.8f));
            lit.Set("uSkyAmbient", glm::vec3(0.45f));
            lit.Set("uGroundAmbient", glm::vec3(0.3f));
            lit.Set("uShadowStrength", 0.0f);
        }
        if (shadows) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, shadowTexture);
            lit.Set("uShadowMap", 0);
            lit.Set("uShadowTexel", 1.0f / static_cast<float>(shadowSize));
            lit.Set("uNormalBias", 1.5f * texelSize);  // lifts the lookup off the face: no speckles
        } else {
            lit.Set("uNormalBias", 0.0f);
        }

        for (const auto& [distance, drawn] : inView) {
            const DrawItem& item = *drawn;
            const GpuMesh& gpu = GpuOf(item.mesh);
            lit.Set("uModel", item.model);
            lit.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
            glBindVertexArray(gpu.vao);
            glDrawArrays(GL_TRIANGLES, 0, gpu.count);
            ++stats.drawn;
            ++stats.drawCalls;
            stats.triangles += static_cast<std::size_t>(gpu.count / 3);
            Sent(gpu.count / 3);
        }

        DrawUnlit(camera, viewProjection, cameraPosition, fog);
    }

    void Sent(GLsizei triangles) {
        if (partTriangles == 0) return;
        sentTriangles += static_cast<std::size_t>(triangles);
        if (sentTriangles < partTriangles) return;
        glFlush();
        sentTriangles = 0;
    }

    // Lines and particles go over the solid world, blended, without writing depth.
    void DrawUnlit(const Camera& camera, const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                   const glm::vec2& fog) {
        glm::mat4 view = camera.ViewMatrix();
        glm::vec3 right{view[0][0], view[1][0], view[2][0]};
        glm::vec3 up{view[0][1], view[1][1], view[2][1]};
        glm::vec3 towardsViewer{view[0][2], view[1][2], view[2][2]};
        bool orthographic = camera.projection == CameraProjection::Orthographic;

        unlit.Use();
        unlit.Set("uViewProjection", viewProjection);
        unlit.Set("uCameraPosition", cameraPosition);
        unlit.Set("uFogColor", Rgb(camera.fogColor));
        unlit.Set("uFog", fog);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);

        auto visible = [&](const GameObject& object) {
            return object.Layer() >= 32 || (camera.cullingMask & (1u << object.Layer()));
        };
        auto& strip = unlitScratch;
        strip.clear();
        for (const auto* line : lines) {
            if (!visible(line->Owner())) continue;
            auto points = line->WorldPositions();
            if (line->loop && points.size() > 2) points.push_back(points.front());
            if (points.size() < 2) continue;
            float total = 0.0f;
            std::vector<float> along{0.0f};
            for (std::size_t i = 1; i < points.size(); ++i)
                along.push_back(total += glm::distance(points[i - 1], points[i]));
            std::vector<glm::vec3> sides;
            std::vector<glm::u8vec4> colors;
            for (std::size_t i = 0; i < points.size(); ++i) {
                glm::vec3 before = points[i > 0 ? i - 1 : i],
                          after = points[i + 1 < points.size() ? i + 1 : i];
                glm::vec3 tangent = after - before;
                if (glm::length(tangent) < 1e-6f) tangent = right;
                glm::vec3 facing = orthographic ? towardsViewer : cameraPosition - points[i];
                glm::vec3 side = glm::cross(tangent, facing);
                side = glm::length(side) > 1e-6f ? glm::normalize(side) : up;
                float t = total > 0.0f ? along[i] / total : 0.0f;
                float width = glm::mix(line->startWidth, line->endWidth, t) * line->widthMultiplier;
                sides.push_back(side * (width * 0.5f));
                colors.push_back(ToBytes(line->colorGradient.Evaluate(t)));
            }
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                UnlitVertexData a{points[i] - sides[i], {0, 0}, colors[i]},
                    b{points[i] + sides[i], {0, 1}, colors[i]};
                UnlitVertexData c{points[i + 1] + sides[i + 1], {1, 1}, colors[i + 1]};
                UnlitVertexData d{points[i + 1] - sides[i + 1], {1, 0}, colors[i + 1]};
                strip.insert(strip.end(), {a, b, c, a, c, d});
            }
        }
        DrawScratch(false);

        strip.clear();
        for (const auto* system : particles) {
            if (!visible(system->Owner())) continue;
            const auto& settings = system->Settings();
            const glm::mat4& toWorld = system->Transform().LocalToWorld();
            for (const auto& particle : system->Simulation().Particles()) {
                glm::vec3 at = settings.worldSpace ? particle.position
                                                   : glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
                float half = ParticleSimulation::SizeOf(particle, settings) * 0.5f;
                glm::u8vec4 color = ToBytes(ParticleSimulation::ColorOf(particle, settings));
                UnlitVertexData a{at - right * half - up * half, {0, 0}, color},
                    b{at + right * half - up * half, {1, 0}, color};
                UnlitVertexData c{at + right * half + up * half, {1, 1}, color},
                    d{at - right * half + up * half, {0, 1}, color};
                strip.insert(strip.end(), {a, b, c, a, c, d});
            }
        }
        DrawScratch(true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CCW);
    }

    void DrawScratch(bool round) {
        if (unlitScratch.empty()) return;
        unlit.Set("uRound", round ? 1 : 0);
        glBindVertexArray(unlitVao);
        glBindBuffer(GL_ARRAY_BUFFER, unlitVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitScratch.size() * sizeof(UnlitVertexData)),
                     unlitScratch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlitScratch.size()));
        ++stats.drawCalls;
        stats.triangles += unlitScratch.size() / 3;
    }

    void Draw(const RenderSettings& settings) {
        if (broken) return;
        stats = RenderStats{};
        glm::ivec2 size = device.Size();
        Gather();
        stats.cameras = static_cast<int>(cameras.size());
        if (cameras.empty()) {
            // Nothing to see, as on the first screens: black, without the smoothed frame or any of
            // the programs, which the software renderer takes long to build.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            ForgetUnused();
            return;
        }
        if (!ready) {
            try {
                Prepare();
            } catch (const std::exception& error) {
                broken = true;
                log::Error("The world cannot be drawn: {}", error.what());
                return;
            }
        }
        GLuint target = TargetFrame(size, settings.msaaSamples);

        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size.x, size.y);
        bool first = true;
        for (Camera* camera : cameras) {
            DrawCamera(*camera, target, size, first, settings);
            first = false;
        }
        // Leave a plain state for whoever draws next, into the same frame.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glUseProgram(0);
        ForgetUnused();
        resolving = target;
        resolvedSize = size;
    }

    // The smoothed frame, the interface drawn over it, onto framebuffer 0.
    void Resolve() {
        if (resolving == 0) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolving);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, resolvedSize.x, resolvedSize.y, 0, 0, resolvedSize.x, resolvedSize.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        resolving = 0;
    }
};

Renderer::Renderer(World& world, GraphicsDevice& device) : _impl(std::make_unique<Impl>(world, device)) {
    _sizeHook = world.On(Phase::Input, SizeOrder, [this] {
        glm::ivec2 size = _impl->device.Size();
        for (Camera* camera : FindAllKept<Camera>(_impl->world, true)) camera->SetPixelSize(size);
    });
    _hook = world.On(Phase::Draw, DrawOrder, [this] { Draw(); });
    _resolveHook = world.On(Phase::Draw, ResolveOrder, [this] { Resolve(); });
}

Renderer::~Renderer() {
    _resolveHook.Dispose();
    _hook.Dispose();
    _sizeHook.Dispose();
}

ModelLibrary& Renderer::Models() { return _impl->models; }

const RenderStats& Renderer::LastFrame() const { return _impl->stats; }

void Renderer::Draw() { _impl->Draw(settings); }

void Renderer::Resolve() { _impl->Resolve(); }

}  // namespace engine
