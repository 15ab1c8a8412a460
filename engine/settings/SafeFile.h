#pragma once
// File operations for data the player cannot afford to lose: a whole-file
// read that tells an absent file from one that cannot be read, a lock on a
// folder shared by every running copy of the game, and a replace that never
// leaves a half-written file where a reader may look.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

struct FileRead {
    enum class Status { Read, Absent, Unreadable, TooLarge };
    Status status = Status::Absent;
    std::string text;   // the bytes, when read
    std::string error;  // the system's reason, when unreadable; the size, when too large
};

// A file larger than `maxBytes` is not read at all.
FileRead ReadWholeFile(const std::filesystem::path& file, size_t maxBytes = 64u << 20);

// An advisory lock (flock) on a folder, held while this object lives. Every
// copy of the game takes it around reading and rewriting the files it holds.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& dir, bool exclusive);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool locked() const { return fd_ >= 0; }
    // Why the lock could not be taken.
    const std::string& error() const { return error_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::string error_;
};

// Replaces `file` with `text`: a temporary file of a unique name beside it is
// written, flushed to disk and renamed over the target, and the folder is
// flushed so the rename itself survives a power cut. On failure nothing is
// left behind, the old file is untouched and `why` says what went wrong in
// the system's words.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& why);

// The folder `file` lies in: "." for a bare file name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// The system's text for an errno value.
std::string SystemErrorText(int error);

}  // namespace Engine
