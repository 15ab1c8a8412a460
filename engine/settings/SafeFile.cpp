/*
 * Reads whole files, locks a folder and swaps a file's contents, reporting failures as a status,
 * flag or text rather than by throwing. A caller that rewrites a shared file holds a FolderLock
 * across the read and the replace, since neither function takes the lock itself. The lock sits on
 * the folder because each replace puts a new file under the name, and a lock on the old file would
 * not guard the new one.
 */
#include "engine/settings/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Engine {
namespace fs = std::filesystem;

std::string SystemErrorText(int error) { return std::strerror(error); }

// An empty file gives Read with empty text, which keeps it apart from Absent.
FileRead ReadWholeFile(const fs::path& file, size_t maxBytes) {
    FileRead out;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file, or no folder for it: nothing stored yet.
        if (errno == ENOENT || errno == ENOTDIR) return out;
        // Other errors, such as a denied permission, must not pass for an absent file, or a caller
        // could take stored data for none.
        out.status = FileRead::Status::Unreadable;
        out.error = SystemErrorText(errno);
        return out;
    }
    // The check uses the open descriptor, so it concerns the very file read below. Opening a
    // folder read-only succeeds, so it has to be caught here.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.status = FileRead::Status::Unreadable;
        out.error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return out;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        out.status = FileRead::Status::TooLarge;
        out.error = std::to_string(st.st_size) + " bytes";
        return out;
    }
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            out.status = FileRead::Status::Unreadable;
            // The reason is taken before close, which may change errno.
            out.error = SystemErrorText(errno);
            out.text.clear();
            ::close(fd);
            return out;
        }
        out.text.append(buffer, static_cast<size_t>(n));
        // A file that grows while it is read is cut off at the limit.
        if (out.text.size() > maxBytes) {
            ::close(fd);
            out.status = FileRead::Status::TooLarge;
            out.error = "more than " + std::to_string(maxBytes) + " bytes";
            out.text.clear();
            return out;
        }
    }
    ::close(fd);
    out.status = FileRead::Status::Read;
    return out;
}

FolderLock::FolderLock(const fs::path& dir, bool exclusive) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = SystemErrorText(errno);
        return;
    }
    int rc;
    do {
        // This blocks until the lock is granted; a signal that interrupts the wait only restarts
        // it.
        rc = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        error_ = SystemErrorText(errno);
        ::close(fd);
        return;
    }
    // Set only once the lock is held, so locked() stays false for a folder that was merely opened.
    fd_ = fd;
}

FolderLock::~FolderLock() {
    // Closing the last descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool ReplaceFileAtomically(const fs::path& file, std::string_view text, std::string& why) {
    const fs::path dir = FolderOf(file);
    // The temporary file lies beside the target because rename cannot cross file systems. mkstemp
    // fills in the X's in place, hence the writable, null-terminated copy.
    std::string pattern = file.string() + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        why = "cannot create a temporary file in " + dir.string() + " (" + SystemErrorText(errno) + ")";
        return false;
    }
    const std::string tmp(name.data());
    // Cleans up while the descriptor is still open; the error comes in by value because close and
    // unlink may change errno.
    auto fail = [&](const std::string& what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        why = what + " (" + SystemErrorText(error) + ")";
        return false;
    };
    // mkstemp makes the file private; the store is as readable as any other
    // file the player makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    size_t off = 0;
    // A write may take only part of the text: if 4 of 10 bytes went out, the next starts at offset
    // 4.
    while (off < text.size()) {
        const ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write " + tmp, n < 0 ? errno : ENOSPC);
        off += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush " + tmp + " to disk", errno);
    // From here on the descriptor must not be closed again, so failures clean up without the
    // helper above.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        why = "cannot close " + tmp + " (" + SystemErrorText(error) + ")";
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        why = "cannot replace " + file.string() + " (" + SystemErrorText(error) + ")";
        return false;
    }
    // The rename is durable only once the folder is on disk too; failing
    // here no longer loses the new file, so it is not an error.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace Engine
