#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Tweens of a transform. Each has the transform as its target: it dies with the transform's object, and
// DOKill(transform) stops it.

Tweener DOMove(Transform& transform, Vector3 endValue, float duration);
Tweener DOMoveX(Transform& transform, float endValue, float duration);
Tweener DOMoveY(Transform& transform, float endValue, float duration);
Tweener DOMoveZ(Transform& transform, float endValue, float duration);
Tweener DOLocalMove(Transform& transform, Vector3 endValue, float duration);
Tweener DOLocalMoveX(Transform& transform, float endValue, float duration);
Tweener DOLocalMoveY(Transform& transform, float endValue, float duration);
Tweener DOLocalMoveZ(Transform& transform, float endValue, float duration);
// Moves by an offset, adding only its own change on each update, so other movement (physics, other
// blendable tweens) adds up with it.
Tweener DOBlendableMoveBy(Transform& transform, Vector3 byValue, float duration);
Tweener DOBlendableLocalMoveBy(Transform& transform, Vector3 byValue, float duration);

// To Euler angles in degrees.
Tweener DORotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tweener DORotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tweener DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);

// Local scale.
Tweener DOScale(Transform& transform, Vector3 endValue, float duration);
Tweener DOScale(Transform& transform, float endValue, float duration);
Tweener DOScaleX(Transform& transform, float endValue, float duration);
Tweener DOScaleY(Transform& transform, float endValue, float duration);
Tweener DOScaleZ(Transform& transform, float endValue, float duration);

// Along world or local waypoints from where the transform is when the tween starts.
Tweener DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
               PathType pathType = PathType::Linear, int resolution = 10);
Tweener DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                    PathType pathType = PathType::Linear, int resolution = 10);

// Of the local position and the local Euler angles (see Tweens::Shake and Tweens::Punch).
Tweener DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
Tweener DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
Tweener DOShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
Tweener DOShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
Tweener DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
Tweener DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tweener DOPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);

// Kills the tweens targeting the transform; returns how many.
int DOKill(Transform& transform, bool complete = false);

}  // namespace engine
