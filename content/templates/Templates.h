#pragma once
namespace Content {
// Tiles and board objects: "NormalGround2", "StartGround", "Wall", "End",
// "WaxPiece", "WaxPiece2", "IceGround", "Teleporter", "DoorA", "KeyA",
// "DoorB", "KeyB".
void RegisterBoardTemplates();
}  // namespace Content
