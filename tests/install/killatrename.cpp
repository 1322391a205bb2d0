// Loaded with LD_PRELOAD into a program under test: the program is killed (SIGKILL, as a power
// cut ends it) the moment it would rename a file onto the name TARVELIN_KILL_AT_RENAME gives (a
// file name, in any folder), so that a test cuts it off at exactly that step.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

bool killsAt(const char* to)
{
    const char* name = std::getenv("TARVELIN_KILL_AT_RENAME");
    if (!name || !to)
        return false;
    const char* slash = std::strrchr(to, '/');
    return std::strcmp(slash ? slash + 1 : to, name) == 0;
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    if (killsAt(to))
        std::raise(SIGKILL);
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
