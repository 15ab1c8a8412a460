#pragma once
// Which kind of device the player is using: the last one that was pressed,
// pushed or touched. Texts that name a control ask it, so a keyboard player
// reads about keys and a gamepad player about the stick.
namespace Ashgrove::Input {

enum class DeviceKind { Keys, Pad, Touch };

// Looks at the devices once a frame (asking twice in a frame looks once) and
// returns the kind last used. Before any use: a gamepad when one is
// connected, else keys when there is a keyboard, else touch.
DeviceKind CurrentDeviceKind();

// Forgets the last use (tests, a new run).
void ResetDeviceInUse();

}  // namespace Ashgrove::Input
