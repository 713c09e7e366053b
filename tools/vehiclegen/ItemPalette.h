#pragma once

// The colours of the items that come in colours, shared by their icons and the materials they put on a
// vehicle: paint 2010001 + k and vehicle 2000001 + k take colour k, rider outfit 3010001 + k colour k + 6.
inline constexpr const char* ItemPalette[] = {"#E53935", "#FFB81C", "#1E88E5", "#43A047", "#8E24AA", "#F4511E",
                                              "#00ACC1", "#FDD835", "#3949AB", "#D81B60", "#6D4C41", "#546E7A",
                                              "#7CB342", "#C0CA33", "#5E35B1", "#00897B", "#FB8C00", "#ECEFF1"};
inline constexpr int ItemPaletteSize = sizeof(ItemPalette) / sizeof(ItemPalette[0]);
