#include "engine/render/gl/GlRenderBackend.h"

#include <GL/glew.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <string>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/EffectGeometry.h"
#include "engine/render/gl/GlInstanceBatches.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/render/gl/PrimitiveMeshes.h"
#include "engine/render/gl/ShadowSquare.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {
namespace {

// The vertex stage of the surface programs (prefixed by SurfaceSource, as the pixel stage is). On a mesh of
// flat faces (FLAT) the normal, and with it the sun's angle, the ambient term, the shadow bias and the
// texture's axes, is the same at every corner of a triangle, so it is worked out here once per corner
// and arrives unchanged at every pixel; on curved meshes the pixel stage works it out from the
// interpolated normal.
const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 aModel;
layout(location = 11) in vec3 aMeshSize;
layout(location = 12) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightSpace;
uniform vec3 uToLight;
uniform vec3 uAmbient;
uniform float uTileSize;
out vec3 vWorld;
out vec3 vShadowPos;
flat out vec4 vColor;
#if FLAT
flat out vec3 vNormal;      // unit length
flat out vec3 vAmbient;
flat out float vFacing;
flat out float vShadowBias;
#if TEXTURED
out vec2 vUv;
#endif
#else
out vec3 vNormal;
out vec3 vTexPos;
out vec3 vObjectNormal;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    // Normals go through the inverse transpose of the model's 3x3 part, which is its cofactor matrix over
    // its determinant: the cofactors are three cross products of its columns, and the determinant's
    // sign is all that is needed of it here (the length goes with the normalising).
    mat3 m = mat3(aModel);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 worldNormal = cofactors * aNormal * (dot(m[0], cofactors[0]) < 0.0 ? -1.0 : 1.0);
    // The sun's projection is orthographic (w stays 1), so the map's 0..1 coordinates interpolate
    // exactly and need no work per pixel.
    vShadowPos = (uLightSpace * world).xyz * 0.5 + 0.5;
#if FLAT
    vec3 n = normalize(worldNormal);
    vNormal = n;
    vFacing = max(dot(n, uToLight), 0.0);
    vAmbient = uAmbient * (0.75 + 0.35 * n.y);
    vShadowBias = mix(0.004, 0.0008, vFacing);
#if TEXTURED
    vec3 texPos = aPosition * aMeshSize;
    vec3 a = abs(aNormal);
    vUv = (a.x > a.y && a.x > a.z ? texPos.zy : (a.y > a.z ? texPos.xz : texPos.xy)) / uTileSize;
#endif
#else
    vNormal = worldNormal;
    vTexPos = aPosition * aMeshSize;
    vObjectNormal = aNormal;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Lit surfaces: the sun with a shadow map and a little gloss, sky-and-bounce ambient, a texture laid
// over each face in the object's own metres, fog. Unlit materials (flashes) skip all of it.
// Compiled once per combination of TEXTURED, UNLIT and FLAT (prefixed by SurfaceSource) rather than
// branching on uniforms: a software renderer shades pixels in vectors and evaluates both sides of a
// branch, so untextured surfaces would pay for the texture lookup and flashes for the lighting.
// Per pixel it stays cheap on purpose, as Mesa's software renderer runs it for every pixel of the
// screen: no pow (the gloss's 24th power is five products), one square root for the view vector and
// the fog together, the shadow lookup without branches.
const char* kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vShadowPos;
flat in vec4 vColor;
#if FLAT
flat in vec3 vNormal;
flat in vec3 vAmbient;
flat in float vFacing;
flat in float vShadowBias;
#if TEXTURED
in vec2 vUv;
#endif
#else
in vec3 vNormal;
in vec3 vTexPos;
in vec3 vObjectNormal;
#endif
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2D uTexture;
uniform float uTileSize;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#if TEXTURED
#if FLAT
    vec2 uv = vUv;
#else
    vec3 a = abs(vObjectNormal);
    vec2 uv = (a.x > a.y && a.x > a.z ? vTexPos.zy : (a.y > a.z ? vTexPos.xz : vTexPos.xy)) / uTileSize;
#endif
    base.rgb *= texture(uTexture, uv).rgb * 1.15;
#endif
#if UNLIT
    fragColor = base;
#else
#if FLAT
    vec3 n = vNormal;
    float facing = vFacing;
    vec3 ambient = vAmbient;
    float bias = vShadowBias;
#else
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, uToLight), 0.0);
    vec3 ambient = uAmbient * (0.75 + 0.35 * n.y);
    float bias = mix(0.004, 0.0008, facing);
#endif
    vec3 p = vShadowPos;
    // Outside the map (or with no map) in the sun; turned away from the sun, in shadow.
    float mapped = texture(uShadowMap, vec3(p.xy, p.z - bias));
    bool outside = uShadowOn < 0.5 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0;
    float shadow = facing > 0.0 ? (outside ? 1.0 : mapped) : 0.0;
    vec3 toCamera = uCameraPosition - vWorld;
    float distanceSq = dot(toCamera, toCamera);
    vec3 toEye = toCamera * inversesqrt(distanceSq);
    float g = max(dot(n, normalize(uToLight + toEye)), 0.0);
    float g2 = g * g;
    float g4 = g2 * g2;
    float g8 = g4 * g4;
    float gloss = g8 * g8 * g8 * 0.2;
    vec3 lit = base.rgb * (ambient + uLightColor * facing * shadow) + uLightColor * gloss * shadow;
    float fog = exp(-uFogDensity * uFogDensity * distanceSq);
    fragColor = vec4(mix(uFogColor, lit, clamp(fog, 0.0, 1.0)), vColor.a);
#endif
}
)";

constexpr int kTexturedVariant = 1;
constexpr int kUnlitVariant = 2;
constexpr int kFlatVariant = 4;
constexpr int kSurfaceVariants = 8;

std::string SurfaceSource(int variant, const char* body) {
    auto define = [variant](const char* name, int bit) { return std::string("#define ") + name + ((variant & bit) ? " 1\n" : " 0\n"); };
    return "#version 330 core\n" + define("TEXTURED", kTexturedVariant) + define("UNLIT", kUnlitVariant) + define("FLAT", kFlatVariant) + body;
}

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightSpace;
void main() { gl_Position = uLightSpace * (aModel * vec4(aPosition, 1.0)); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky: one triangle over the screen, a gradient from the horizon to the zenith with a glow
// around the sun, drawn behind everything. The view direction through a pixel is linear across the
// screen before it is normalised (the triangle's clip w is 1), so the vertices carry it and each pixel
// only normalises it; the glow's high powers are products, which software rendering does far faster
// than pow.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz - uCameraPosition * far.w;   // (far / w - camera) * w: the same direction, w > 0
    gl_Position = vec4(p, 1.0, 1.0);   // at the far plane: behind everything drawn
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uSkyColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    vec3 horizon = mix(uSkyColor, vec3(1.0), 0.45);
    vec3 zenith = uSkyColor * 0.7;
    vec3 sky = mix(horizon, zenith, smoothstep(0.0, 0.65, dir.y));
    sky = mix(sky, horizon * 0.8, smoothstep(0.0, -0.2, dir.y));
    float sun = max(dot(dir, uToLight), 0.0);
    float s2 = sun * sun;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s16 = s8 * s8;
    float s32 = s16 * s16;
    float s64 = s32 * s32;
    float s128 = s64 * s64;
    float s256 = s128 * s128;
    sky += uLightColor * (s256 * s128 * s16 * 1.2 + s8 * s4 * 0.12);   // sun^400 and sun^12
    fragColor = vec4(sky, 1.0);
}
)";

const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Flat effects; a sprite (uv across 0..1) is rounded off and softened towards its rim.
const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float rim = 1.0 - smoothstep(0.2, 0.5, length(vUv - vec2(0.5)));
    if (rim <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * rim);
}
)";

constexpr int kShadowMapSize = 1024;
constexpr float kShadowReach = 28.f;        // half the side of the square the shadow map covers, metres
constexpr float kShadowAhead = 18.f;        // its centre lies this far ahead of the camera
constexpr float kShadowDepth = 120.f;
constexpr float kSmallestCaster = 0.2f;     // parts smaller than this every way cast no shadow
constexpr float kTextureTile = 2.f;         // metres per repeat of a texture

const Color kDefaultSurface{0.8f, 0.8f, 0.8f, 1.f};
const Color kDefaultDecal{0.08f, 0.08f, 0.08f, 0.9f};

void SetVector(int location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }

GlInstance MakeInstance(const Matrix4x4& model, const Vector3& scale, const Color& color) {
    GlInstance instance{};
    std::copy_n(model.data(), 16, instance.model);
    instance.meshSize[0] = scale.x;
    instance.meshSize[1] = scale.y;
    instance.meshSize[2] = scale.z;
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    return instance;
}

}  // namespace

struct GlRenderBackend::Device {
    // The surface programs, indexed by kTexturedVariant | kUnlitVariant.
    struct LitUniforms {
        int viewProjection, toLight, lightColor, ambient, cameraPosition, fogColor, fogDensity;
        int lightSpace, texture, tileSize, shadowMap, shadowOn;
    };
    GlProgram lit[kSurfaceVariants];
    LitUniforms litUniforms[kSurfaceVariants]{};
    GlProgram colored, depth, sky;
    struct {
        int lightSpace;
    } depthUniforms{};
    struct {
        int inverseViewProjection, cameraPosition, skyColor, toLight, lightColor;
    } skyUniforms{};
    int coloredViewProjection = -1;
    GlMesh box, ramp, sphere, quad;
    std::map<std::pair<int, int>, GlMesh> capsules;   // by radius and height in millimetres
    GLuint effectsVao = 0, effectsVbo = 0, emptyVao = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    std::vector<ColorVertex> effects;                 // reused every frame
    std::vector<const View*> order;                   // views by camera depth, reused
    GlInstanceBatches batches;                        // refilled for every pass
    GlTextures textures;
    GlUiRenderer ui;
    long long drawCalls = 0;
    int framesDrawn = 0;

    const GlMesh& CapsuleMesh(float radius, float height) {
        const std::pair<int, int> key{SaturatingCast<int>(radius * 1000.f + 0.5f), SaturatingCast<int>(height * 1000.f + 0.5f)};
        auto it = capsules.find(key);
        if (it != capsules.end()) return it->second;
        GlMesh& mesh = capsules[key];
        mesh.Upload(PrimitiveMeshes::Capsule(static_cast<float>(key.first) / 1000.f, static_cast<float>(key.second) / 1000.f));
        return mesh;
    }

    // The GL mesh of a renderer's shape, its model matrix and the size its unit vertices are scaled by.
    const GlMesh* Shape(const Renderer& renderer, Matrix4x4& model, Vector3& scale) {
        const Mesh* mesh = nullptr;
        if (const auto* m = dynamic_cast<const MeshRenderer*>(&renderer)) mesh = &m->mesh;
        else if (const auto* sk = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) mesh = &sk->mesh;
        if (!mesh) return nullptr;   // trails are drawn with the effects
        model = renderer.localToWorldMatrix() * Matrix4x4::Translate(mesh->center);
        const GlMesh* gl = nullptr;
        scale = mesh->size;
        switch (mesh->shape) {
            case MeshShape::Box: gl = &box; break;
            case MeshShape::Ramp: gl = &ramp; break;
            case MeshShape::Sphere: gl = &sphere; break;
            case MeshShape::Quad: gl = &quad; scale.z = 1.f; break;
            case MeshShape::Capsule:
                gl = &CapsuleMesh(0.5f * Mathf::Min(mesh->size.x, mesh->size.z), mesh->size.y);
                scale = Vector3::one;
                break;
        }
        model = model * Matrix4x4::Scale(scale);
        return gl;
    }

    void Release() {
        for (GlMesh* m : {&box, &ramp, &sphere, &quad}) m->Release();
        for (auto& [key, mesh] : capsules) mesh.Release();
        capsules.clear();
        if (effectsVbo) glDeleteBuffers(1, &effectsVbo);
        if (effectsVao) glDeleteVertexArrays(1, &effectsVao);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        effectsVao = effectsVbo = emptyVao = shadowFbo = shadowTexture = 0;
        batches.Release();
        textures.Release();
        for (GlProgram& program : lit) program.Release();
        colored.Release();
        depth.Release();
        sky.Release();
        ui.Shutdown();
    }
};

GlRenderBackend::GlRenderBackend() { ui::DrawListBuilder::Current(); }

GlRenderBackend::~GlRenderBackend() = default;

namespace {

bool BuildShadowTarget(GLuint& fbo, GLuint& texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace

bool GlRenderBackend::Initialise(std::string& error) {
    if (device_) return true;
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    if (glew != GLEW_OK) {
        error = std::string("OpenGL functions could not be loaded: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }   // glewInit leaves an error behind on core contexts
    if (!GLEW_VERSION_3_3) {
        error = "OpenGL 3.3 is not available";
        return false;
    }
    auto device = std::make_unique<Device>();
    for (int variant = 0; variant < kSurfaceVariants; ++variant) {
        const std::string vertex = SurfaceSource(variant, kLitVertexBody), fragment = SurfaceSource(variant, kLitFragmentBody);
        GlProgram& lit = device->lit[variant];
        if (!lit.Build(vertex.c_str(), fragment.c_str(), error)) {
            device->Release();
            return false;
        }
        device->litUniforms[variant] = {lit.Uniform("uViewProjection"), lit.Uniform("uToLight"),        lit.Uniform("uLightColor"),
                                        lit.Uniform("uAmbient"),        lit.Uniform("uCameraPosition"), lit.Uniform("uFogColor"),
                                        lit.Uniform("uFogDensity"),     lit.Uniform("uLightSpace"),     lit.Uniform("uTexture"),
                                        lit.Uniform("uTileSize"),       lit.Uniform("uShadowMap"),      lit.Uniform("uShadowOn")};
    }
    if (!device->colored.Build(kColorVertex, kColorFragment, error) || !device->depth.Build(kDepthVertex, kDepthFragment, error) ||
        !device->sky.Build(kSkyVertex, kSkyFragment, error)) {
        device->Release();
        return false;
    }
    device->depthUniforms = {device->depth.Uniform("uLightSpace")};
    const GlProgram& sky = device->sky;
    device->skyUniforms = {sky.Uniform("uInverseViewProjection"), sky.Uniform("uCameraPosition"), sky.Uniform("uSkyColor"),
                           sky.Uniform("uToLight"), sky.Uniform("uLightColor")};
    device->coloredViewProjection = device->colored.Uniform("uViewProjection");
    device->box.Upload(PrimitiveMeshes::Box());
    device->ramp.Upload(PrimitiveMeshes::Ramp());
    device->sphere.Upload(PrimitiveMeshes::Sphere());
    device->quad.Upload(PrimitiveMeshes::Quad());
    device->batches.Initialise();

    glGenVertexArrays(1, &device->effectsVao);
    glGenBuffers(1, &device->effectsVbo);
    glBindVertexArray(device->effectsVao);
    glBindBuffer(GL_ARRAY_BUFFER, device->effectsVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, u)));
    glBindVertexArray(0);
    glGenVertexArrays(1, &device->emptyVao);
    if (!BuildShadowTarget(device->shadowFbo, device->shadowTexture)) {
        error = "the shadow map's framebuffer is not complete";
        device->Release();
        return false;
    }

    if (!device->ui.Initialise(error)) {
        device->Release();
        return false;
    }
    device_ = std::move(device);
    return true;
}

void GlRenderBackend::Shutdown() {
    if (!device_) return;
    if (device_->framesDrawn > 0)
        Log::Info(std::to_string(device_->drawCalls / device_->framesDrawn) + " draw calls per frame over " +
                  std::to_string(device_->framesDrawn) + " frames");
    device_->Release();
    device_.reset();
}

long long GlRenderBackend::drawCallsLastFrame() const { return device_ ? lastFrameDrawCalls_ : 0; }

namespace {

struct Sun {
    Vector3 toLight = Vector3::up;
    Color color = Color::black;
    bool present = false;
};

Sun FindSun(const std::vector<Light*>& lights) {
    for (const Light* light : lights)
        if (!light->destroyed() && light->type == LightType::Directional)
            return {-light->transform().forward(), light->color * light->intensity, true};
    return {};
}

Color SkyColorOf(const Camera& camera) {
    if (const Skybox* own = camera.GetComponent<Skybox>(); own && own->material) return own->material->color;
    if (const auto& sky = RenderSettings::skybox()) return sky->color;
    return camera.clearColor;
}

bool FillsBackground(CameraClearFlags flags) { return flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor; }

bool CastsShadow(const Renderer& renderer) {
    const auto& material = renderer.sharedMaterial();
    if (material && (material->additive || material->color.a < 1.f)) return false;
    const Bounds b = renderer.bounds();
    return Mathf::Max(b.size().x, Mathf::Max(b.size().y, b.size().z)) >= kSmallestCaster;
}

}  // namespace

void GlRenderBackend::RenderShadows(const View& view, const Vector3& toLight, Matrix4x4& lightSpace) {
    Device& d = *device_;
    const Transform& eye = view.camera->transform();
    const ShadowSquare square(eye.position(), eye.forward(), toLight, kShadowReach, kShadowAhead, kShadowDepth, kShadowMapSize);
    lightSpace = square.lightSpace();

    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    d.depth.Use();
    glUniformMatrix4fv(d.depthUniforms.lightSpace, 1, GL_FALSE, lightSpace.data());
    const float reachSq = (kShadowReach * 1.5f) * (kShadowReach * 1.5f);
    d.batches.Clear();
    for (const Renderer* renderer : renderers()) {
        if (renderer->destroyed() || !renderer->enabled() || !renderer->gameObject().activeInHierarchy()) continue;
        if ((view.cullingMask & (1 << renderer->gameObject().layer())) == 0 || !CastsShadow(*renderer)) continue;
        const Bounds bounds = renderer->bounds();
        if ((bounds.center - square.centre()).sqrMagnitude() > reachSq || !square.Reaches(bounds)) continue;
        Matrix4x4 model;
        Vector3 scale;
        const GlMesh* gl = d.Shape(*renderer, model, scale);
        if (!gl) continue;
        d.batches.Add(*gl, 0, MakeInstance(model, scale, Color::black));
    }
    // Depth alone: the order of the casters does not show.
    d.batches.Group(GlInstanceBatches::Grouping::ByKey);
    // Closed shapes cast from the faces turned to the sun alone, which hold the nearest depth anyway;
    // open quads from either side.
    glCullFace(GL_BACK);
    d.drawCalls += d.batches.Draw([&](const GlInstanceBatches::Batch& batch) {
        if (batch.mesh == &d.quad) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
    });
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::Render() {
    PrepareFrame();
    if (!device_) return;
    Device& d = *device_;
    const int width = Screen::width(), height = Screen::height();
    if (width <= 0 || height <= 0) return;
    const long long drawCallsBefore = d.drawCalls;

    d.order.clear();
    for (const View& view : views()) d.order.push_back(&view);
    std::stable_sort(d.order.begin(), d.order.end(),
                     [](const View* a, const View* b) { return a->camera->depth < b->camera->depth; });

    const Sun sun = FindSun(lights());
    const Color ambient = RenderSettings::ambientLight();
    const double now = Time::timeAsDouble();

    // One shadow map, for the first camera that clears the screen (the world camera; overlays such as
    // the first-person weapon's camera draw over it and use the same map).
    Matrix4x4 lightSpace = Matrix4x4::identity;
    bool shadowed = false;
    for (const View* view : d.order)
        if (sun.present && view->camera->clearFlags != CameraClearFlags::Depth && view->camera->clearFlags != CameraClearFlags::Nothing) {
            RenderShadows(*view, sun.toLight, lightSpace);
            shadowed = true;
            break;
        }

    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    // A first camera with a sky or a background colour fills every pixel itself.
    const auto first = std::find_if(d.order.begin(), d.order.end(), [](const View* v) { return !v->camera->drawOverCanvasOrder; });
    const bool filled = first != d.order.end() && FillsBackground((*first)->camera->clearFlags);
    glClear(filled ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A camera drawn over the interface (a preview inside a screen's panel) comes after the canvases up to
    // its order, and the rest of the interface over it; with several, the lowest order counts for all.
    const ui::DrawList& interface = ui::DrawListBuilder::Current().drawList();
    std::optional<int> overlayOrder;
    for (const View* view : d.order)
        if (const auto order = view->camera->drawOverCanvasOrder) overlayOrder = std::min(overlayOrder.value_or(*order), *order);
    for (const bool overInterface : {false, true}) {
    if (overInterface) {
        if (!overlayOrder) break;
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        d.ui.Draw(interface, width, height, INT_MIN, *overlayOrder);
    }
    for (const View* view : d.order) {
        if (view->camera->drawOverCanvasOrder.has_value() != overInterface) continue;
        const Camera& camera = *view->camera;
        const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        const Vector3 eye = camera.transform().position();
        // A background colour is cleared to (a software renderer clears far faster than it fills a screen
        // of pixels, even with the plainest shading); the sky follows the opaque surfaces (drawSky).
        if (camera.clearFlags == CameraClearFlags::SolidColor) {
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glClearColor(0.f, 0.f, 0.f, 1.f);
        } else if (camera.clearFlags != CameraClearFlags::Nothing) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);

        const Color fog = RenderSettings::fogColor();
        for (int variant = 0; variant < kSurfaceVariants; ++variant) {
            d.lit[variant].Use();
            const auto& u = d.litUniforms[variant];
            glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.data());
            glUniformMatrix4fv(u.lightSpace, 1, GL_FALSE, lightSpace.data());
            SetVector(u.toLight, sun.toLight);
            glUniform3f(u.lightColor, sun.color.r, sun.color.g, sun.color.b);
            glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
            SetVector(u.cameraPosition, eye);
            glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
            glUniform1f(u.fogDensity, RenderSettings::fog() ? RenderSettings::fogDensity() : 0.f);
            glUniform1f(u.tileSize, kTextureTile);
            glUniform1i(u.texture, 0);
            glUniform1i(u.shadowMap, 1);
            glUniform1f(u.shadowOn, shadowed ? 1.f : 0.f);
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, d.shadowTexture);
        glActiveTexture(GL_TEXTURE0);

        // The sky fills only what the opaque surfaces left at the far plane, so its pixels are written once
        // and not again under the world: the same picture as clearing first.
        auto drawSky = [&] {
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glBindVertexArray(d.emptyVao);
            d.sky.Use();
            const Matrix4x4 inverse = Matrix4x4::Inverse(viewProjection);
            glUniformMatrix4fv(d.skyUniforms.inverseViewProjection, 1, GL_FALSE, inverse.data());
            SetVector(d.skyUniforms.cameraPosition, eye);
            const Color sky = SkyColorOf(camera);
            glUniform3f(d.skyUniforms.skyColor, sky.r, sky.g, sky.b);
            SetVector(d.skyUniforms.toLight, sun.toLight);
            glUniform3f(d.skyUniforms.lightColor, sun.color.r, sun.color.g, sun.color.b);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++d.drawCalls;
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
        };
        auto cullQuads = [&](const GlInstanceBatches::Batch& batch) {
            // Quads are open: seen from either side.
            if (batch.mesh == &d.quad) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
        };

        // Opaque surfaces first, then see-through ones over them in their own order, then what glows,
        // added over the rest (adding does not depend on order).
        enum class Pass { Opaque, Blended, Glowing };
        for (const Pass pass : {Pass::Opaque, Pass::Blended, Pass::Glowing}) {
            const bool glowing = pass == Pass::Glowing;
            if (pass == Pass::Blended && camera.clearFlags == CameraClearFlags::Skybox) drawSky();
            d.batches.Clear();
            for (const Renderer* renderer : renderers()) {
                if (renderer->destroyed() || !renderer->isVisible() || !Sees(*view, *renderer)) continue;
                const auto& material = renderer->sharedMaterial();
                if ((material && material->additive) != glowing) continue;
                const Color color = material ? material->color : kDefaultSurface;
                if (!glowing && (color.a < 1.f) != (pass == Pass::Blended)) continue;
                Matrix4x4 model;
                Vector3 scale;
                const GlMesh* gl = d.Shape(*renderer, model, scale);
                if (!gl) continue;
                const unsigned texture = material && material->texture ? d.textures.Get(*material->texture) : 0;
                const GlInstance instance = MakeInstance(model, scale, color);
                d.batches.Add(*gl, texture, instance, (renderer->bounds().center - eye).sqrMagnitude());
            }
            if (d.batches.empty()) continue;
            // Opaque copies nearest first: what they hide fails the depth test before it is shaded.
            d.batches.Group(pass == Pass::Blended  ? GlInstanceBatches::Grouping::Runs
                            : pass == Pass::Opaque ? GlInstanceBatches::Grouping::ByKeyNearestFirst
                                                   : GlInstanceBatches::Grouping::ByKey);
            if (pass != Pass::Opaque) {
                glEnable(GL_BLEND);
                if (glowing) {
                    glBlendFunc(GL_ONE, GL_ONE);
                    glDepthMask(GL_FALSE);
                } else {
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                }
            }
            int inUse = -1;
            d.drawCalls += d.batches.Draw([&](const GlInstanceBatches::Batch& batch) {
                cullQuads(batch);
                const int variant = (batch.texture ? kTexturedVariant : 0) | (glowing ? kUnlitVariant : 0) |
                                    (batch.mesh->flat ? kFlatVariant : 0);
                if (variant != inUse) d.lit[variant].Use();
                inUse = variant;
                if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
            });
            glEnable(GL_CULL_FACE);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);

        // Effects: flat colours and soft sprites, blended, two-sided, not writing depth so they do not
        // hide each other.
        d.effects.clear();
        for (const DecalRenderer* decals : decalRenderers()) {
            if (decals->destroyed()) continue;
            for (const Decal& decal : decals->decals())
                EffectGeometry::AddDecal(d.effects, decal, decal.material ? decal.material->color : kDefaultDecal);
        }
        for (const TrailRenderer* trail : trails()) {
            if (trail->destroyed() || !trail->isVisible() || !Sees(*view, *trail)) continue;
            const auto& material = trail->sharedMaterial();
            EffectGeometry::AddTrail(d.effects, *trail, material ? material->color : Color::white, eye);
        }
        const Vector3 right = camera.transform().right(), up = camera.transform().up();
        for (const ParticleSystem* system : particleSystems()) {
            if (system->destroyed()) continue;
            EffectGeometry::Particles p{system->transform().position(), system->startSpeed, system->startSize,
                                        system->startLifetime, system->startColor,
                                        static_cast<std::uint32_t>(system->GetInstanceID())};
            EffectGeometry::AddParticles(d.effects, p, DeathTimes(*system), now, right, up);
        }
        if (!d.effects.empty()) {
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.f, -1.f);
            d.colored.Use();
            glUniformMatrix4fv(d.coloredViewProjection, 1, GL_FALSE, viewProjection.data());
            glBindVertexArray(d.effectsVao);
            glBindBuffer(GL_ARRAY_BUFFER, d.effectsVbo);
            // Orphan and refill: the driver need not wait for last frame's draw.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.effects.size() * sizeof(ColorVertex)), d.effects.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.effects.size()));
            ++d.drawCalls;
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
    }
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (!overlayOrder) d.ui.Draw(interface, width, height);
    else if (*overlayOrder < INT_MAX) d.ui.Draw(interface, width, height, *overlayOrder + 1, INT_MAX);
    ++d.framesDrawn;
    lastFrameDrawCalls_ = d.drawCalls - drawCallsBefore;
}

bool GlRenderBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgb) const {
    if (!device_) return false;
    width = Screen::width();
    height = Screen::height();
    if (width <= 0 || height <= 0) return false;
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgb.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(height - 1 - y)), rowBytes,
                    rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    return true;
}

std::string GlRenderBackend::rendererName() const {
    if (!device_) return {};
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace engine
