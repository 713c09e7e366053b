#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/core/Task.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Animation;
class AnimationClip;
class Animator;
class ComponentType;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

// Small operations shared by the whole game.
class StaticUtlis {
public:
    // Shared result of GetGradingTime: every call overwrites and returns it.
    static inline std::array<int, 3> times{};

    // Vectors are values, so the isNew flags make no difference; they stay for the callers' signatures.
    static engine::Vector3 SetX(engine::Vector3 v3, float x);
    static engine::Vector3 SetY(engine::Vector3 v3, float y);
    static engine::Vector3 SetZ(engine::Vector3 v3, float z, bool isNewV3 = true);
    static engine::Vector3 PlusX(engine::Vector3 v3, float x, bool isNewV3 = true);
    static engine::Vector3 PlusY(engine::Vector3 v3, float y, bool isNewV3 = true);
    static engine::Vector3 PlusZ(engine::Vector3 v3, float z, bool isNewV3 = true);
    static engine::Vector2 Plus(engine::Vector2 v2, float x, float y, bool isNewV2 = true);

    // |value| < factor.
    static bool ValueIsZero(float value, float factor);
    static bool IsZero(float value, float factor);
    // [0, 360).
    static float AngleTo360(float angle);
    // [-180, 180].
    static float AngleTo180(float angle);
    // False only when the result overflows to infinity.
    static bool TryPow(float value, int pow, float& result);
    // The array must not be empty (std::invalid_argument).
    static int Max(std::span<const int> nums);
    static int MIn(std::span<const int> nums);
    static float Max(std::span<const float> nums);
    static float Min(std::span<const float> nums);

    // 0..180 degrees, negative when `to` lies counter-clockwise of `from`.
    static float Vector2Angle(engine::Vector2 from, engine::Vector2 to);
    // Signed degrees from `from` to `to` about `n`.
    static float Vector3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 n);
    static float DistanceInPlaneXZ(engine::Vector3 p1, engine::Vector3 p2);
    // Strictly inside, either winding; edges and corners are outside.
    static bool IsInTriangle2D(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    static bool IsInTriangle3DPlaneXZ(engine::Vector3 p, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

    template <class A, class B>
    static bool IsMatch(const A& tiers1, const B& tiers2) {
        return std::ranges::equal(tiers1, tiers2);
    }
    // Every entry followed by a tab.
    template <class Range>
    static std::string ToLogString(const Range& array) {
        std::string text;
        for (const auto& entry : array) text += fmt::format("{}\t", entry);
        return text;
    }

    static engine::Matrix4x4 CreateMatrix4X4(engine::Vector3 pos, engine::Quaternion rotation, engine::Vector3 scale);
    static engine::Vector3 LocalToWorldPoint(const engine::Matrix4x4& matrix4, engine::Vector3 localPosition);
    static engine::Vector3 WorldToLocalPoint(const engine::Matrix4x4& matrix4, engine::Vector3 worldPosition);
    static engine::Vector3 LocalToWorldDirection(const engine::Matrix4x4& matrix4, engine::Vector3 direction);
    static engine::Vector3 WorldToLocalDirection(const engine::Matrix4x4& matrix4, engine::Vector3 direction);

    // Points relative to the centre, scaled.
    static std::vector<engine::Vector3> ScalePosition(engine::Vector3 center, float scale,
                                                      std::span<const engine::Vector3> points);
    // Only z changes: (z - center.z) * scale.
    static std::vector<engine::Vector3> ScalePositionZ(engine::Vector3 center, float scale,
                                                       std::span<const engine::Vector3> points);
    // The same about the mean of the points.
    static std::vector<engine::Vector3> ScalePositionFromCenter(float scale, std::span<const engine::Vector3> points);
    static std::vector<engine::Vector3> ScalePositionZFromCenter(float scale, std::span<const engine::Vector3> points);

    // Whole seconds since 1970-01-01 00:00:00 UTC, truncated toward zero.
    static std::int64_t TimeStampNow();
    // Values not marked as UTC count as local time.
    static std::int64_t DateTimeToTimeStamp(engine::DateTime dateTime);
    // Local time of the stamp, with the zone's offset at that instant.
    static engine::DateTime TimeStampToDateTime(std::int64_t timeStamp);
    static engine::DateTime ZeroTimeStampDateTime();
    // Seconds from `from` to `to`, negative when `to` is earlier; kinds are not converted.
    static double CalculateTimeSpanDoubleValue(engine::DateTime from, engine::DateTime to);
    static int CalculateTimeSpanIntValue(engine::DateTime from, engine::DateTime to);
    static float CalculateTimeSpanFloatValue(engine::DateTime from, engine::DateTime to);
    // Same calendar date as the values stand, without time-zone conversion.
    static bool IsSameDay(engine::DateTime dateTime1, engine::DateTime dateTime2);
    // {minutes, seconds, milliseconds} of a time in seconds, in the shared `times`.
    static std::array<int, 3>& GetGradingTime(float time);

    // ---- Scene objects ------------------------------------------------------------------------------------
    // Local position zero, local rotation none, local scale one.
    static void ResetTransform(engine::Transform& target);
    static void Reset(engine::Transform& target);
    // Anchored position (with z) zero, local rotation none, local scale one.
    static void Reset(engine::RectTransform& target);
    // Lays the objects out in the world x-z plane at height 0: a column (0), a row towards -x (-1), or a grid
    // of `column` rows.
    static void TidyStagenodes(int column, float gap, const std::vector<engine::GameObject*>& objs);
    template <class T>
        requires std::is_base_of_v<engine::Component, T>
    static void TidyStagenodes(int column, float gap, const std::vector<T*>& objs) {
        std::vector<engine::GameObject*> objects;
        for (T* component : objs) objects.push_back(component->gameObject());
        TidyStagenodes(column, gap, objects);
    }
    static void SetColor(engine::Image& image, engine::Color color);
    static void SetTag(engine::GameObject& target, std::string_view tag);
    // The object and all its descendants, except direct children listed in `ignoreObj` with their subtrees.
    static void SetLayer(engine::GameObject& target, int layer, const std::vector<engine::GameObject*>& ignoreObj);

    // Names joined by "/": from the scene root down to the object, then the same without the root.
    static std::string GetStagenodeFullPath(const engine::Transform& tran);
    static std::string GetStagenodeHierarchyPath(const engine::Transform& tran);
    // `curStr` under the names of the object's ancestors, leaving out the two topmost levels (the scene
    // root and, normally, the canvas).
    static std::string GetUICompentPath(const engine::Transform& tran, std::string curStr);

    // ---- Animation (StaticUtlisAnimation.cpp) ---------------------------------------------------------------
    // Seconds of the first clip of that name in the animator's controller; 0 when anything is missing.
    static float GetClipLength(const engine::Animator* animator, std::string_view clipName);
    // Seconds of the legacy player's clip of that name; 0 when it has none.
    static float GetClipLength(engine::Animation* animation, std::string_view clipName);
    // Every clip of the controller, whatever the layer (none without a controller).
    static std::vector<engine::AnimationClip*> GetAnimatorClips(const engine::Animator& animator, int layerIndex);
    // The controller's clips by name; two clips of one name throw std::invalid_argument.
    static std::map<std::string, engine::AnimationClip*, std::less<>> GetAnimatorClipsToDic(
        const engine::Animator& animator);
    // Whether the first clip the layer plays now is named `clipName`.
    static bool IsPlayingAnimClip(const engine::Animator& animator, std::string_view clipName, int layer);
    // Makes the curve piecewise linear: each key's tangents become the slopes to its neighbours (0 at the ends).
    static void BothLiner(engine::AnimationCurve& curve);
    // Gives the legacy player copies of its own, so changing them leaves the shared clips alone: of every clip
    // (by clip name), or only of the clip `clipName`. A repeated clip name, or no clip `clipName`, throws
    // std::invalid_argument.
    static void RebuildInstantiateAnimationClips(engine::Animation& animation, bool allClips,
                                                 std::string_view clipName);
    // The same for an animator, through an override controller over its controller: a second clip of one name
    // is logged and keeps the shared clip; no clip `clipName` throws std::invalid_argument. The animator starts
    // over on the new controller.
    static void RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips, std::string_view clipName);

    // ---- Other -----------------------------------------------------------------------------------------------
    // Seeds the engine's random numbers from a time-seeded generator.
    static void ResetRandomState();
    // Appends the bytes to the file, creating it and its folder when missing; the task fails on an error.
    static engine::Task<> WriteByteToFile(std::string fileName, std::vector<std::uint8_t> bytes);
    // Copies a file; false when `to` exists and `overWrite` is not set, or on any failure (a missing source,
    // no access, or `to` being the source itself), and `to` is then left as it was.
    static engine::Task<bool> CopyFileToAsync(std::string from, std::string to, bool overWrite);
    // A component type of the engine's registry by full name (else simple name); nullptr when unknown.
    static const engine::ComponentType* GetType(std::string_view typeName);
};
