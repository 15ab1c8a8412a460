#pragma once
// The wax child's object template, "Pipkin".
namespace Content {

void RegisterAvatarTemplate();

}  // namespace Content
