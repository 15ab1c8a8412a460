#pragma once
// The stored settings live in the browser's IndexedDB through the file
// system layer: the page mounts the data folder before the game starts and
// fills it from the database. A save writes the file as on the desktop (a
// temporary file, then a rename); the host then asks the page to carry the
// folder to the database, so a tab closed after a completed level keeps it.
#include <filesystem>

namespace Platform::Web::Storage {

// The settings file whose saves are to be carried over.
void Watch(const std::filesystem::path& file);
// After every frame: when the file was replaced since the last look, the
// page syncs the folder to the database (saves in one frame share a sync).
void AfterFrame();

}  // namespace Platform::Web::Storage
