#pragma once
// The seven menu actions, in the order buttons name them.
enum class MenuAction : int { Submit = 0, Start = 1, Back = 2, Up = 3, Down = 4, Right = 5, Left = 6 };
