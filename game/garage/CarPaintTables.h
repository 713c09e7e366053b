#pragma once

#include <map>
#include <vector>

// The body paints and wheel paints each vehicle can wear. Header-only: the vehicle model generator writes one
// material for each of them.
namespace CarPaintTables {

using IdLists = std::map<int, std::vector<int>>;

// Vehicle id -> its body paints, the first one standing in for any paint not listed.
inline const IdLists& CarToPaintMap() {
    static const IdLists map{
        {2000001, {2010001, 2010007, 2010008}}, {2000002, {2010002, 2010009, 2010010}},
        {2000003, {2010003, 2010011, 2010012}}, {2000004, {2010004, 2010013, 2010014}},
        {2000005, {2010005, 2010015, 2010016}}, {2000006, {2010006, 2010017, 2010018}},
    };
    return map;
}

// Vehicle id -> the wheels that have a wheel paint on it.
inline const IdLists& CarIDToWheelPaint() {
    static const IdLists map{
        {2000001, {2030001, 2030007, 2030012}}, {2000002, {2030002, 2030008, 2030013}},
        {2000003, {2030003, 2030009, 2030014}}, {2000004, {}},
        {2000005, {2030005, 2030010, 2030015}}, {2000006, {2030006, 2030011, 2030016}},
    };
    return map;
}

}  // namespace CarPaintTables
