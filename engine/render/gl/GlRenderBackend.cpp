#include "engine/render/gl/GlRenderBackend.h"

#include <GL/glew.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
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
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlUiRenderer.h"
#include "engine/render/gl/PrimitiveMeshes.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {
namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * max(dot(n, uToLight), 0.0));
    float fog = exp(-pow(uFogDensity * length(vWorld - uCameraPosition), 2.0));
    fragColor = vec4(mix(uFogColor, lit, clamp(fog, 0.0, 1.0)), uColor.a);
}
)";

const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const Color kDefaultSurface{0.8f, 0.8f, 0.8f, 1.f};
const Color kDefaultDecal{0.08f, 0.08f, 0.08f, 0.9f};

// Vertex buffer and array of one static mesh.
struct GlMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;

    void Upload(const std::vector<MeshVertex>& vertices) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glBindVertexArray(0);
        count = static_cast<GLsizei>(vertices.size());
    }
    void Release() {
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        vao = vbo = 0;
        count = 0;
    }
};

// The normal matrix (inverse transpose of the upper 3x3), column-major for glUniformMatrix3fv. The model
// must not be singular: a quad, flat along z, is drawn with a z scale of 1 for that reason.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 inverse = Matrix4x4::Inverse(model);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inverse(c, r);
}

void SetColor(int location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void SetVector(int location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

struct GlRenderBackend::Device {
    GlProgram lit, colored;
    struct {
        int model, viewProjection, normalMatrix, color, toLight, lightColor, ambient, cameraPosition, fogColor, fogDensity;
    } litUniforms{};
    int coloredViewProjection = -1;
    GlMesh box, ramp, sphere, quad;
    std::map<std::pair<int, int>, GlMesh> capsules;   // by radius and height in millimetres
    GLuint effectsVao = 0, effectsVbo = 0;
    std::vector<ColorVertex> effects;                 // reused every frame
    std::vector<const View*> order;                   // views by camera depth, reused
    GlUiRenderer ui;

    const GlMesh& CapsuleMesh(float radius, float height) {
        const std::pair<int, int> key{SaturatingCast<int>(radius * 1000.f + 0.5f), SaturatingCast<int>(height * 1000.f + 0.5f)};
        auto it = capsules.find(key);
        if (it != capsules.end()) return it->second;
        GlMesh& mesh = capsules[key];
        mesh.Upload(PrimitiveMeshes::Capsule(static_cast<float>(key.first) / 1000.f, static_cast<float>(key.second) / 1000.f));
        return mesh;
    }

    void Release() {
        for (GlMesh* m : {&box, &ramp, &sphere, &quad}) m->Release();
        for (auto& [key, mesh] : capsules) mesh.Release();
        capsules.clear();
        if (effectsVbo) glDeleteBuffers(1, &effectsVbo);
        if (effectsVao) glDeleteVertexArrays(1, &effectsVao);
        effectsVao = effectsVbo = 0;
        lit.Release();
        colored.Release();
        ui.Shutdown();
    }
};

GlRenderBackend::GlRenderBackend() { ui::DrawListBuilder::Current(); }

GlRenderBackend::~GlRenderBackend() = default;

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
    if (!device->lit.Build(kLitVertex, kLitFragment, error) || !device->colored.Build(kColorVertex, kColorFragment, error)) {
        device->Release();
        return false;
    }
    const GlProgram& lit = device->lit;
    device->litUniforms = {lit.Uniform("uModel"),      lit.Uniform("uViewProjection"), lit.Uniform("uNormalMatrix"),
                           lit.Uniform("uColor"),      lit.Uniform("uToLight"),        lit.Uniform("uLightColor"),
                           lit.Uniform("uAmbient"),    lit.Uniform("uCameraPosition"), lit.Uniform("uFogColor"),
                           lit.Uniform("uFogDensity")};
    device->coloredViewProjection = device->colored.Uniform("uViewProjection");
    device->box.Upload(PrimitiveMeshes::Box());
    device->ramp.Upload(PrimitiveMeshes::Ramp());
    device->sphere.Upload(PrimitiveMeshes::Sphere());
    device->quad.Upload(PrimitiveMeshes::Quad());

    glGenVertexArrays(1, &device->effectsVao);
    glGenBuffers(1, &device->effectsVbo);
    glBindVertexArray(device->effectsVao);
    glBindBuffer(GL_ARRAY_BUFFER, device->effectsVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);

    if (!device->ui.Initialise(error)) {
        device->Release();
        return false;
    }
    device_ = std::move(device);
    return true;
}

void GlRenderBackend::Shutdown() {
    if (!device_) return;
    device_->Release();
    device_.reset();
}

namespace {

struct Sun {
    Vector3 toLight = Vector3::up;
    Color color = Color::black;
};

Sun FindSun(const std::vector<Light*>& lights) {
    for (const Light* light : lights)
        if (!light->destroyed() && light->type == LightType::Directional)
            return {-light->transform().forward(), light->color * light->intensity};
    return {};
}

Color ClearColorOf(const Camera& camera) {
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        if (const Skybox* own = camera.GetComponent<Skybox>(); own && own->material) return own->material->color;
        if (const auto& sky = RenderSettings::skybox()) return sky->color;
    }
    return camera.clearColor;
}

}  // namespace

void GlRenderBackend::Render() {
    PrepareFrame();
    if (!device_) return;
    Device& d = *device_;
    const int width = Screen::width(), height = Screen::height();
    if (width <= 0 || height <= 0) return;

    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    d.order.clear();
    for (const View& view : views()) d.order.push_back(&view);
    std::stable_sort(d.order.begin(), d.order.end(),
                     [](const View* a, const View* b) { return a->camera->depth < b->camera->depth; });

    const Sun sun = FindSun(lights());
    const Color ambient = RenderSettings::ambientLight();
    const double now = Time::timeAsDouble();

    for (const View* view : d.order) {
        const Camera& camera = *view->camera;
        switch (camera.clearFlags) {
            case CameraClearFlags::Skybox:
            case CameraClearFlags::SolidColor: {
                const Color c = ClearColorOf(camera);
                glClearColor(c.r, c.g, c.b, 1.f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }
        const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        const Vector3 eye = camera.transform().position();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);

        d.lit.Use();
        const auto& u = d.litUniforms;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.data());
        SetVector(u.toLight, sun.toLight);
        glUniform3f(u.lightColor, sun.color.r, sun.color.g, sun.color.b);
        glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
        SetVector(u.cameraPosition, eye);
        const Color fog = RenderSettings::fogColor();
        glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
        glUniform1f(u.fogDensity, RenderSettings::fog() ? RenderSettings::fogDensity() : 0.f);

        for (const Renderer* renderer : renderers()) {
            if (renderer->destroyed() || !renderer->isVisible() || !Sees(*view, *renderer)) continue;
            const Mesh* mesh = nullptr;
            if (const auto* m = dynamic_cast<const MeshRenderer*>(renderer)) mesh = &m->mesh;
            else if (const auto* s = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) mesh = &s->mesh;
            if (!mesh) continue;   // trails are drawn with the effects

            const Transform& t = renderer->transform();
            Matrix4x4 model = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()) * Matrix4x4::Translate(mesh->center);
            const GlMesh* gl = nullptr;
            Vector3 scale = mesh->size;
            switch (mesh->shape) {
                case MeshShape::Box: gl = &d.box; break;
                case MeshShape::Ramp: gl = &d.ramp; break;
                case MeshShape::Sphere: gl = &d.sphere; break;
                case MeshShape::Quad: gl = &d.quad; scale.z = 1.f; break;
                case MeshShape::Capsule:
                    gl = &d.CapsuleMesh(0.5f * Mathf::Min(mesh->size.x, mesh->size.z), mesh->size.y);
                    scale = Vector3::one;
                    break;
            }
            model = model * Matrix4x4::Scale(scale);
            float normal[9];
            NormalMatrix(model, normal);
            const auto& material = renderer->sharedMaterial();
            const Color color = material ? material->color : kDefaultSurface;
            if (color.a < 1.f) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            if (mesh->shape == MeshShape::Quad) glDisable(GL_CULL_FACE);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, model.data());
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
            SetColor(u.color, color);
            glBindVertexArray(gl->vao);
            glDrawArrays(GL_TRIANGLES, 0, gl->count);
            if (mesh->shape == MeshShape::Quad) glEnable(GL_CULL_FACE);
            if (color.a < 1.f) glDisable(GL_BLEND);
        }

        // Effects: flat colours, blended, two-sided, not writing depth so they do not hide each other.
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
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    d.ui.Draw(ui::DrawListBuilder::Current().drawList(), width, height);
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
