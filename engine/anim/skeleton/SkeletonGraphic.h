#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton/SkeletonAnimationState.h"
#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

// A UI skeleton animation: plays its skeleton's named animations in the animation phase, on game time
// (unscaled with unscaledTime) times timeScale; freeze stops it. It draws on its canvas in the canvas's
// order, the skeleton's origin at its object's, its slots' attachments in the skeleton's drawing order, posed
// as the animations stand at the canvas update and tinted by `color` times each slot's colour.
//
// It takes no pointer hits unless told: a guide finger over a button lets the button's clicks through.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic();

    Ref<SkeletonDataAsset> skeletonDataAsset;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;
    bool freeze = false;
    bool unscaledTime = false;

    SkeletonAnimationState& AnimationState();

    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The texture of its first attachment drawn.
    Texture* mainTexture() const override;
    // One item per run of attachments sharing a texture, in drawing order.
    void AppendDrawItems(std::vector<UIDrawItem>& items) const override;

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;
    // The skeleton and where each track's animation stands. The skeleton's own data is read as fixed: change
    // it and nothing shows until the animations move.
    void AppendMeshInputs(MeshInputs& inputs) const override;

private:
    struct Run {
        Texture* texture = nullptr;
        UIMesh mesh;
    };

    detail::FreshOnCopy<std::unique_ptr<SkeletonAnimationState>> state_;
    std::vector<Run> runs_;
};

}  // namespace engine
