/*
 * Numbers the kinds of things a map cell can hold and declares their conversion to and from text
 * names.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

enum class MapEntity : int32_t {
    none = 0,
    hole = 1,
    ground = 2,
    wall = 3,
    endFlag = 4,
    startFlag = 5,
    extraLife = 6,
    teleporter = 7,
    door = 8,
    key = 9,
    iceCube = 10,
};

const char* ToString(MapEntity e);
std::optional<MapEntity> MapEntityFromString(std::string_view name);
