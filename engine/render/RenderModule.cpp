#include "engine/render/RenderModule.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/material/MaterialFile.h"
#include "engine/render/sprites/SpriteMask.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/model/GltfReader.h"

namespace engine {

void RegisterRenderModule() {
    Runtime::AddHook(FramePhase::Render, [] { Graphics::RenderFrame(); });

    // Models load by resource path ("Models/Bike"), and a template object's "model" member puts the model's node
    // tree under that object.
    AssetLoaders::Register<Model>("Model", {".gltf", ".glb"}, [](const std::filesystem::path& file, std::string_view) {
        return GltfReader::Read(file);
    });
    TemplateReader::AddObjectMember("model", [](const nlohmann::json& value, GameObject& object, ReadContext& context) {
        if (!value.is_string()) context.Fail("\"model\" is the resource path of a glTF file");
        std::shared_ptr<Model> model = Resources::LoadShared<Model>(value.get<std::string>());
        if (!model) context.Fail("no model \"" + value.get<std::string>() + "\"");
        model->InstantiateUnder(*object.transform());
    });

    SR_TYPE(VideoClip, frame, length);
    SR_TYPE(VideoPlayer, clip, targetTexture, playOnAwake, isLooping);
    AssetLoaders::Register<RenderTexture>("RenderTexture", {".renderTexture"},
                                          [](const std::filesystem::path& file, std::string_view) {
                                              return RenderTexture::FromFile(file);
                                          });
    AssetLoaders::Register<Material>("Material", {".mat"}, [](const std::filesystem::path& file, std::string_view) {
        return MaterialFile::Read(file);
    });

    // What every renderer reads from content; its kinds register with it as their base.
    SR_TYPE(Renderer, shadowCastingMode, receiveShadows, sortingOrder, lightmapIndex, lightmapScaleOffset)
        .Setter("materials", &Renderer::SetSharedMaterials)
        .Setter("material", &Renderer::SetSharedMaterial);
    SR_TYPE(MeshRenderer).Base<Renderer>();
    SR_TYPE(SpriteRenderer, sprite, color, flipX, flipY, maskInteraction).Base<Renderer>();
    SR_TYPE(SpriteMask, sprite, alphaCutoff).Base<Renderer>();
    // Its mesh comes from code or from a mesh generator on the same object.
    SR_TYPE(MeshFilter);
    SR_TYPE(Light, color, intensity, shadows, shadowStrength, shadowBias);
    SR_TYPE(CameraRenderSettings, clearFlags, backgroundColor, renderPostProcessing, antialiasing, antialiasingQuality);
    SR_TYPE(BloomSettings, active, threshold, intensity, scatter, tint);
    SR_TYPE(VolumeProfile, bloom);
    // The profile is written inline; copies of the volume share it, as they do one set in code.
    SR_TYPE(PostProcessVolume, weight, priority)
        .Field({"profile", [](void* object, const nlohmann::json& value, ReadContext& context) {
                    auto& profile = static_cast<PostProcessVolume*>(object)->profile;
                    if (value.is_null()) {
                        profile.reset();
                        return;
                    }
                    profile = std::make_shared<VolumeProfile>();
                    ReadValue(*profile, value, context);
                }});

    // A scene's "renderSettings": the environment it is lit and fogged in.
    SR_TYPE(RenderSettings, ambientMode, ambientLight, ambientSkyColor, ambientEquatorColor, ambientGroundColor,
            ambientIntensity, fog, fogMode, fogColor, fogStartDistance, fogEndDistance, skyTopColor,
            skyHorizonColor, skyBottomColor);
    TemplateReader::AddSceneMember("renderSettings", [](const nlohmann::json& value, ReadContext& context) {
        RenderSettings settings = RenderSettings::current();
        ReadValue(settings, value, context);
        RenderSettings::current() = settings;
    });
}

}  // namespace engine
