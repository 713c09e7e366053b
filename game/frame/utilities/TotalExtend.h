#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/JsonText.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"
#include "game/frame/utilities/LinqSwitchCase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Material;
class RichText;
class Text;
class Texture;
class Transform;
}  // namespace engine
class BikeControl;
class CarUpgradeConfig;
class Il8nText;
class MyAICar;
struct UpgradeInfo;

// Extension helpers shared by the whole game, as static functions of one type. Each group of helpers has a
// section of its own below; add new groups the same way.
struct TotalExtend {
    // ---- Records: a whole object saved as one JSON text, encrypted, under one key ----------------------------
    // A record type lists its fields with SR_JSON_RECORD (engine/storage/JsonRecord.h); lists, integer-keyed
    // maps, numbers, texts and enumerations work as they are.

    // The JSON text of `obj`: fields in declaration order, no indentation.
    template <class T>
    static std::string ToQuelsonJson(const T& obj) {
        return nlohmann::ordered_json(obj).dump();
    }

    // The T that `str` describes. Throws (engine::JsonTextError or engine::JsonFieldError) when the text is
    // not JSON or does not fit T.
    template <class T>
    static T FromQuelsonJson(std::string_view str) {
        return engine::JsonText::Parse<nlohmann::ordered_json>(str).template get<T>();
    }

    // Replaces what is stored under `key` with the JSON text of `obj`.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void SetEncryptedJson(std::string_view key, const T& obj) {
        engine::EncryptedPrefs::SetString(key, ToQuelsonJson(obj));
    }

    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void SetEncryptedJson(const T& obj, std::string_view key) {
        SetEncryptedJson(key, obj);
    }

    // The record under `key`; `defaultT` as given when nothing or an empty text is stored. A stored value that
    // cannot be read (damaged, tampered with, or not a T) also gives `defaultT`, after an error is logged and the
    // value is moved to a backup key, so the owner's next save cannot overwrite it.
    template <class T>
    static T GetEncryptedJson(std::string_view key, T defaultT) {
        std::string text;
        switch (engine::EncryptedPrefs::TryGetString(key, text)) {
            case engine::PrefsStatus::Missing: return defaultT;
            case engine::PrefsStatus::WrongType: SetAsideUnreadable(key, "it is not a text"); return defaultT;
            case engine::PrefsStatus::Unreadable:
                SetAsideUnreadable(key, "it is damaged or was tampered with");
                return defaultT;
            case engine::PrefsStatus::Found: break;
        }
        if (text.empty()) return defaultT;
        try {
            return FromQuelsonJson<T>(text);
        } catch (const std::exception& e) {
            SetAsideUnreadable(key, e.what());
            return defaultT;
        }
    }

    // Moves the unreadable value under `key` to the first free "<key>.unreadable-<n>" and logs why; returns
    // that backup key.
    static std::string SetAsideUnreadable(std::string_view key, std::string_view reason);

    // ---- Tags, colours, geometry, text, sizes, days and collections (TotalExtendMisc.cpp) -------------------
    static inline const std::string CarTag = "Car";
    static inline const std::string CarHeadTag = "CarHeadCollider";
    static inline const std::string RoadTag = "road";
    static inline const std::string Role_Dead = "RoleDead";
    static inline const std::string Role_RagDoll = "RoleRagDoll";
    static inline const std::string InterruptBezierTween = "InterruptBezierTween";
    static inline const std::string RACE_MODE_AD_GET_NOS = "RACE_MODE_AD_GET_NOS";

    // Read by the screen animations, which then play their animation directly.
    static inline bool isTryCatchViewAnim = false;
    static inline bool isColorInit = false;
    static inline engine::Color _color_white_alpha_0{};
    // (1, 1, 1, 0), built on first use.
    static engine::Color Color_White_alpha_0();

    // "RRGGBB" or "RRGGBBAA" after every "0x" and "#" is removed; false for anything else.
    static bool HexToColor(std::string_view hex, engine::Color& color);
    // The same, throwing std::invalid_argument for a malformed text.
    static engine::Color HexToColor(std::string_view hex);
    // "#RRGGBB", upper case, each channel rounded to the nearest byte; alpha dropped.
    static std::string ToHex(engine::Color color);

    // The rotation of the Euler angles in the vector (degrees).
    static engine::Quaternion ToQuaternion(engine::Vector3 euler);
    // Rotates `transform` by the shortest turn that points its local axis `directionAxis` at `targetPos`.
    static void LockAtPosition(engine::Transform& transform, engine::Vector3 targetPos, engine::Vector3 directionAxis);
    // The first `num` direct children in order (all when `num` is negative or larger); none without children.
    static std::optional<std::vector<engine::Transform*>> GetChildList(const engine::Transform& t, int num);
    // The names from the child of `parent` down to `transform`, joined by "/"; empty unless `transform` lies
    // below `parent`.
    static std::string FindParentPath(const engine::Transform* transform, const engine::Transform* parent);
    // With `isRecursion`, every descendant's layer too, depth first.
    static void SetLayer(engine::GameObject& go, int layer, bool isRecursion);
    // Signed degrees from a to b about `normal`, -180..180.
    static float AngleSignedTo(engine::Vector3 a, engine::Vector3 b, engine::Vector3 normal);
    // |normal . (point - planePoint)|; `normal` is used as given, not normalised.
    static float PointToPlaneDistance(engine::Vector3 point, engine::Vector3 normal, engine::Vector3 planePoint);

    static bool IsNullOrEmpty(const char* str);
    static bool IsNullOrEmpty(std::string_view str);

    // {minutes, seconds, milliseconds}: minutes * 60000 + seconds * 1000 + milliseconds; -1 unless three values.
    static int ToMS(std::span<const int> times);
    // {minutes, seconds, milliseconds}: minutes * 60 + seconds; -1 unless three values.
    static int ToS(std::span<const int> times);
    // Byte counts as text: "N B" below 1 KB, then KB, then MB, with up to three decimals.
    static std::string AutoConvertB(std::int64_t b);
    static std::string ToKB(std::int64_t b);
    static std::string ToMBString(std::int64_t b);
    static float ToMBFloat(std::int64_t b);
    // True when time1 lies on a later calendar day than time2 (dates as they stand).
    static bool IsOneDayBigger(engine::DateTime time1, engine::DateTime time2);

    template <class T>
    static void AddNoRepeat(std::vector<T>& tList, const T& item) {
        if (std::find(tList.begin(), tList.end(), item) == tList.end()) tList.push_back(item);
    }
    template <class Dictionary, class K, class V>
    static void AddOrSet(Dictionary& dic, const K& key, V&& value) {
        dic.insert_or_assign(key, std::forward<V>(value));
    }
    template <class List, class T>
    static List& LinqAdd(List& list, T&& t) {
        list.push_back(std::forward<T>(t));
        return list;
    }
    template <class List>
    static List& LinqClear(List& list) {
        list.clear();
        return list;
    }
    // A switch on t; with both a condition and an action given, they are its first case.
    template <class T>
    static LinqSwitchCase<T> SwitchCase(T t, typename LinqSwitchCase<T>::Predicate tSwitch = nullptr,
                                        typename LinqSwitchCase<T>::Action tCase = nullptr) {
        LinqSwitchCase<T> sw(std::move(t));
        if (tSwitch && tCase) sw.Case(std::move(tSwitch), std::move(tCase));
        return sw;
    }
    template <class T>
    static LinqSwitchCase<T> SwitchCase(T t, const std::type_identity_t<T>& tSwitch,
                                        typename LinqSwitchCase<T>::Action tCase) {
        LinqSwitchCase<T> sw(std::move(t));
        if (tCase) sw.Case(tSwitch, std::move(tCase));
        return sw;
    }

    // ---- UI labels, canvas groups and vehicle paint (TotalExtendUI.cpp) --------------------------------------
    // Added together they give the label's alignment (upper-left is Left + Top).
    enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
    enum class VerticalAlignment { Top = 0, Middle = 3, Bottom = 6 };

    // Shown and usable, or invisible and letting touches through.
    static void SetEnable(engine::CanvasGroup& canvasGroup, bool enable);
    // Writes the label's text out from what it shows now to `endValue`; no end value counts as the empty text,
    // with a warning. The tween's target is the label.
    static engine::Tweener DOText(engine::RichText& target, std::optional<std::string> endValue, float duration,
                                  bool richTextEnabled = true,
                                  engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                                  std::string scrambleChars = {});
    static void SetAlignment(engine::RichText& tmp, HorizontalAlignment horizontal, VerticalAlignment vertical);
    // Binds the label to the translation of `main` (its current text when `main` is empty) and of `formats`:
    // adds an Il8nText to its object, initialised at once; the caller cleans it up when done.
    static Il8nText* SetIl8NText(engine::Text& text, std::string main, const std::vector<std::string>& formats);
    static Il8nText* SetIl8NText(engine::RichText& tmp, std::string main, const std::vector<std::string>& formats);
    // Puts `texture` on a vehicle paint material as its decal, with the livery's metal and smoothness.
    static void SetCarPaintDecal(engine::Material& material, const engine::Texture* texture, engine::Color color);

    // ---- Racers by vehicle name and upgrade rows (game/vehicle/TotalExtendCar.cpp) ------------------------
    // Nothing, the player's vehicle controller, or an opponent.
    using GameCar = std::variant<std::monostate, BikeControl*, MyAICar*>;
    // The player's controller when its object is named `carName` (isPlayer true), else the opponent registered
    // under that name, else nothing.
    static GameCar GetCarByNameForGame(std::string_view carName, bool& isPlayer);
    // The first row of `stars` above `level`; past the star's top, the next star's first row above level 0,
    // and so on. Null once a star has no rows.
    static const UpgradeInfo* FindNextUpgradeInfo(const CarUpgradeConfig& config, int stars, int level);
    // The row of `stars` at `level`; a level the star lacks (level 0 of star 2 or 3) falls back to the previous
    // star's top row. Null once a star has no rows.
    static const UpgradeInfo* FindCurrentUpgradeInfo(const CarUpgradeConfig& config, int stars, int level);
};
