#pragma once

// The one identifier space of everything the player can own or be given. Bounds are inclusive unless the
// name says otherwise; they are the exact ones the grants and icon lookups compare against.
namespace ItemIds {

inline constexpr int NoAds = -1;  // the no-adverts purchase, shown but never granted
inline constexpr int Gold = 1000001;
inline constexpr int NOS = 1000002;
inline constexpr int Shield = 1000003;
inline constexpr int FirstVehicle = 2000001;
inline constexpr int VehicleMin = 2000001;
inline constexpr int VehicleMax = 2009999;
inline constexpr int PaintMin = 2010000;
inline constexpr int PaintMax = 2019999;
inline constexpr int DefaultTyreMark = 2020000;
inline constexpr int TyreMarkMin = 2020000;
inline constexpr int TyreMarkMax = 2029999;
inline constexpr int WheelMin = 2030001;
inline constexpr int WheelMax = 2039999;
inline constexpr int PartMin = 2040001;
inline constexpr int PartEndExclusive = 2040030;
// Part groups, exclusive on both sides: 2040010 and 2040020 are counted but in no group.
inline constexpr int EngineGroupAfter = 2040000;
inline constexpr int AccelerateGroupAfter = 2040010;
inline constexpr int WheelGroupAfter = 2040020;

inline constexpr bool IsVehicle(int id) { return id >= VehicleMin && id <= VehicleMax; }
inline constexpr bool IsPart(int id) { return id >= PartMin && id < PartEndExclusive; }

}  // namespace ItemIds
