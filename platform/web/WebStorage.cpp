#include "platform/web/WebStorage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "engine/settings/PlayerPrefs.h"

namespace Platform::Web::Storage {
namespace {

struct Seen {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const Seen&) const = default;
};

// The compiler's C library starts with a umask of 0777, so every file the
// game creates would have no permissions at all: readable while open, but
// refused once the page is loaded again from the database. A page gets the
// usual mask before main() runs.
const mode_t g_usualMask = ::umask(022);

std::filesystem::path g_file;
Seen g_seen;
bool g_watching = false;

Seen Look(const std::filesystem::path& file) {
    Seen s;
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return s;
    s.exists = true;
    // Every save renames a new file into place, so the inode alone tells a
    // save apart even within one clock tick.
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}

}  // namespace

void Watch(const std::filesystem::path& file) {
    g_file = file;
    g_seen = Look(file);
    g_watching = true;
}

void AfterFrame() {
    if (!g_watching) {
        // The game opens its store before the window; watch what it opened.
        const std::filesystem::path& file = Engine::PlayerPrefs::Store().file();
        if (file.empty()) return;
        Watch(file);
    }
    const Seen now = Look(g_file);
    if (now == g_seen) return;
    g_seen = now;
    EM_ASM({
        if (Module.ashgroveSyncStorage) Module.ashgroveSyncStorage();
    });
}

}  // namespace Platform::Web::Storage
