#pragma once
namespace Ashgrove::Core {
// The three kinds of sound, one mixer group each.
enum class SoundType { SONG = 0, UI = 1, FX = 2 };
}  // namespace Ashgrove::Core
