#include "setup/SetupLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace fs = std::filesystem;

namespace setup {
namespace {

bool SameObject(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

CSetupLock::State CSetupLock::TryLock()
{
    if (Held())
        return State::Held;
    // A holder ending its run removes the file (and maybe its folder) after this one opened
    // it: the lock then taken is on a file nobody else will find, and the next try makes a
    // new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::error_code ec;
        for (const fs::path& level : MissingLevels(file_.parent_path()))
            if (fs::create_directory(level, ec) && std::find(made_.begin(), made_.end(), level) == made_.end())
                made_.push_back(level);
        UniqueFd fd(::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.IsOpen()) {
            if (errno == ENOENT)
                continue;
            return State::Unavailable;
        }
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
        struct stat held {}, named {};
        if (::fstat(fd.Get(), &held) == 0 && ::lstat(file_.c_str(), &named) == 0 && SameObject(held, named)) {
            fd_ = std::move(fd);
            return State::Held;
        }
    }
    return State::Unavailable;
}

void CSetupLock::Unlink()
{
    struct stat held {}, named {};
    if (Held() && ::fstat(fd_.Get(), &held) == 0 && ::lstat(file_.c_str(), &named) == 0 && SameObject(held, named))
        ::unlink(file_.c_str());
}

void CSetupLock::Release()
{
    Unlink();
    // rmdir takes only an empty folder: never one that holds another run's lock file.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        ::rmdir(it->c_str());
    made_.clear();
    fd_ = UniqueFd();
}

}  // namespace setup
