/*
 * Opens one folder through a descriptor and then reaches every name under it from that descriptor.
 * The constructor opens the folder's parent by path and the last level with openat and O_NOFOLLOW.
 * Each operation first calls OpenParent, which walks a copy of that descriptor down to the folder
 * holding the name and hands back that folder's descriptor and the final level's name. The
 * operation then acts with an *at call relative to it. Rename, KeepCopy and WriteFile take two
 * names that must share one parent and act through the first name's descriptor. NormalFolder,
 * MissingLevels and HoldsHomeFolder work on plain paths and open nothing.
 */
#include "setup/FolderWalk.h"

#include "platform/TextFile.h"
#include "setup/SetupArchive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace setup {
namespace {

// O_DIRECTORY makes a non-folder fail with ENOTDIR, O_NOFOLLOW refuses a link at the opened level,
// and O_CLOEXEC keeps the descriptor out of programs started by exec.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder that O_NOFOLLOW refused is a link (ELOOP); some systems say ENOTDIR for it.
int FolderError(int dirFd, const char* name)
{
    // errno is saved first, because the fstatat below can overwrite it.
    const int error = errno;
    struct stat st {};
    // ENOTDIR is also the answer for a plain file, so only a name whose own status shows a link is
    // turned into ELOOP.
    if (error == ENOTDIR && ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        return ELOOP;
    return error;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // The self-move check keeps the descriptor from being closed and then taken back as a dead
    // number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int UniqueFd::Release()
{
    // Leaves -1 behind, so the destructor closes nothing the new owner holds.
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// For example, device 2049 and inode 131 give "2049:131".
std::string FileId::Text() const { return std::to_string(device) + ":" + std::to_string(inode); }

std::optional<FileId> FileId::Parse(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    FileId id;
    const char* end = text.data() + text.size();
    const auto [p1, e1] = std::from_chars(text.data(), text.data() + colon, id.device);
    const auto [p2, e2] = std::from_chars(text.data() + colon + 1, end, id.inode);
    // Both parts must be whole unsigned numbers. "2049:131" parses, while "2049:", "1:2:3",
    // "-1:2", "2049:131x" and a number out of range all fail.
    if (e1 != std::errc() || e2 != std::errc() || p1 != text.data() + colon || p2 != end)
        return std::nullopt;
    return id;
}

CFolderWalk::CFolderWalk(const fs::path& folder) : path_(NormalFolder(folder))
{
    // A relative path, which could depend on the working folder, is refused before anything is
    // opened.
    if (!path_.is_absolute()) {
        openError_ = EINVAL;
        return;
    }
    // The root has no parent to open it from, so it is opened by its own path. Since O_NOFOLLOW
    // applies only to the last level, it changes nothing here.
    if (path_ == path_.root_path()) {
        root_ = UniqueFd(::open(path_.c_str(), kFolderFlags));
    } else {
        // The parent is opened without O_NOFOLLOW, so links above the folder are followed. Only
        // the folder's own level must not be a link.
        const UniqueFd parent(::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.IsOpen()) {
            openError_ = errno;
            return;
        }
        root_ = UniqueFd(::openat(parent.Get(), path_.filename().c_str(), kFolderFlags));
        if (!root_.IsOpen())
            openError_ = FolderError(parent.Get(), path_.filename().c_str());
    }
    // This covers a failed open of the root, where no error was recorded yet.
    if (!root_.IsOpen() && !openError_)
        openError_ = errno;
}

FileId CFolderWalk::Id() const
{
    struct stat st {};
    // Gives the zero FileId when the folder is not open or its status cannot be read.
    if (!IsOpen() || ::fstat(root_.Get(), &st) != 0)
        return {};
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

UniqueFd CFolderWalk::OpenParent(std::string_view name, std::string& last, int& error,
                                 const BeforeFolder* beforeFolder, std::string* relative) const
{
    std::vector<std::string> parts;
    if (!SplitEntryName(name, parts)) {
        error = EINVAL;
        return {};
    }
    if (!IsOpen()) {
        error = openError_;
        return {};
    }
    // The walk works on a copy of root_, so replacing fd level by level never closes the folder's
    // own descriptor. If the copy fails, the loop is skipped and the check after it reports errno.
    UniqueFd fd(::fcntl(root_.Get(), F_DUPFD_CLOEXEC, 0));
    std::string made;
    // On failure, relative gets the levels reached so far, including the one that failed. For
    // example, "bin/tools" when "tools" is a link.
    auto fail = [&](int why) {
        error = why;
        if (relative)
            *relative = made;
        return UniqueFd();
    };
    // Every part but the last is a folder to enter. For "bin/tools/run" it enters bin, then tools,
    // and leaves last as "run" and relative as "bin/tools/run".
    for (std::size_t i = 0; fd.IsOpen() && i + 1 < parts.size(); ++i) {
        made += (made.empty() ? "" : "/") + parts[i];
        int next = ::openat(fd.Get(), parts[i].c_str(), kFolderFlags);
        // The callback hears of the folder before it is made and can veto it. A veto without errno
        // set is reported as EIO.
        if (next < 0 && errno == ENOENT && beforeFolder) {
            if (!(*beforeFolder)(made))
                return fail(errno ? errno : EIO);
            // EEXIST is accepted because the level can appear between the failed open and mkdirat.
            // The reopen with O_NOFOLLOW still refuses it if it is a link.
            if (::mkdirat(fd.Get(), parts[i].c_str(), 0755) != 0 && errno != EEXIST)
                return fail(errno);
            next = ::openat(fd.Get(), parts[i].c_str(), kFolderFlags);
        }
        if (next < 0)
            return fail(FolderError(fd.Get(), parts[i].c_str()));
        fd = UniqueFd(next);
    }
    if (!fd.IsOpen())
        return fail(errno);
    last = parts.back();
    if (relative)
        *relative = made.empty() ? last : made + "/" + last;
    error = 0;
    return fd;
}

bool CFolderWalk::UnlinkAt(std::string_view name, int flags) const
{
    std::string last;
    int error = 0;
    const UniqueFd fd = OpenParent(name, last, error);
    // The errno from OpenParent is dropped, so any failure is just false.
    return fd.IsOpen() && ::unlinkat(fd.Get(), last.c_str(), flags) == 0;
}

bool CFolderWalk::Unlink(std::string_view name) const { return UnlinkAt(name, 0); }

bool CFolderWalk::RemoveFolder(std::string_view name) const { return UnlinkAt(name, AT_REMOVEDIR); }

bool CFolderWalk::Rename(std::string_view from, std::string_view to) const
{
    // The folders are compared on the names as given, before any walk.
    if (fs::path(from).parent_path() != fs::path(to).parent_path())
        return false;
    std::string fromLast;
    std::string toLast;
    int error = 0;
    const UniqueFd fd = OpenParent(from, fromLast, error);
    // The second walk only checks that to's levels are folders and not links. The rename itself
    // uses from's folder descriptor for both names.
    const UniqueFd check = OpenParent(to, toLast, error);
    return fd.IsOpen() && check.IsOpen() && ::renameat(fd.Get(), fromLast.c_str(), fd.Get(), toLast.c_str()) == 0;
}

bool CFolderWalk::Status(std::string_view name, struct stat& st) const
{
    std::string last;
    int error = 0;
    const UniqueFd fd = OpenParent(name, last, error);
    // AT_SYMLINK_NOFOLLOW reports a link's own status, so a dangling link still exists.
    return fd.IsOpen() && ::fstatat(fd.Get(), last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool CFolderWalk::Exists(std::string_view name) const
{
    struct stat st {};
    return Status(name, st);
}

bool CFolderWalk::IsLink(std::string_view name) const
{
    struct stat st {};
    return Status(name, st) && S_ISLNK(st.st_mode);
}

std::optional<std::string> CFolderWalk::Hash(std::string_view name) const
{
    std::string last;
    int error = 0;
    const UniqueFd parent = OpenParent(name, last, error);
    if (!parent.IsOpen())
        return std::nullopt;
    // O_NOFOLLOW refuses a link at the last level, and O_NONBLOCK keeps the open of a FIFO from
    // waiting for a writer. The type is then checked on the opened descriptor itself, so the file
    // checked is the file read.
    const UniqueFd fd(::openat(parent.Get(), last.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    std::string bytes;
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd.Get(), bytes))
        return std::nullopt;
    return ContentHash(bytes);
}

bool CFolderWalk::KeepCopy(std::string_view name, std::string_view copy,
                           int (*link)(int, const char*, int, const char*, int)) const
{
    std::string last;
    std::string copyLast;
    int error = 0;
    const UniqueFd fd = OpenParent(name, last, error);
    const UniqueFd check = OpenParent(copy, copyLast, error);
    // The same-folder rule is checked only after both walks, and the link or copy is made through
    // name's folder descriptor.
    if (!fd.IsOpen() || !check.IsOpen() || fs::path(name).parent_path() != fs::path(copy).parent_path())
        return false;
    if ((link ? link : ::linkat)(fd.Get(), last.c_str(), fd.Get(), copyLast.c_str(), 0) == 0)
        return true;
    // Only a file system without hard links falls back; a name already taken does not.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK)
        return false;
    const UniqueFd in(::openat(fd.Get(), last.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!in.IsOpen() || ::fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // O_EXCL keeps an existing file under the copy's name from being overwritten. The mode keeps
    // the permission bits, setuid and setgid included.
    const UniqueFd out(
        ::openat(fd.Get(), copyLast.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777));
    if (!out.IsOpen())
        return false;
    std::string bytes;
    bool ok = ReadAll(in.Get(), bytes) && textfile::WriteAll(out.Get(), bytes);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.Get(), times);
    ok = ::fsync(out.Get()) == 0 && ok;
    // A copy that was not fully written and flushed is removed, so no partial copy is left under
    // that name.
    if (!ok)
        ::unlinkat(fd.Get(), copyLast.c_str(), 0);
    return ok;
}

int CFolderWalk::WriteFile(std::string_view name, std::string_view temporary, std::string_view bytes, mode_t mode,
                           std::time_t accessTime, std::time_t modificationTime) const
{
    std::string last;
    std::string temporaryLast;
    int error = 0;
    const UniqueFd parent = OpenParent(name, last, error);
    if (!parent.IsOpen())
        return error;
    // A temporary in another folder, or one whose walk fails, gives EINVAL rather than the walk's
    // own errno.
    if (fs::path(name).parent_path() != fs::path(temporary).parent_path() ||
        !OpenParent(temporary, temporaryLast, error).IsOpen())
        return EINVAL;
    // What a run killed while writing left under that name is no one else's.
    ::unlinkat(parent.Get(), temporaryLast.c_str(), 0);
    // O_EXCL with mode 0600 makes a new file only this run can read until fchmod sets the wanted
    // mode.
    const UniqueFd fd(
        ::openat(parent.Get(), temporaryLast.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.IsOpen())
        return errno;
    const struct timespec times[2] = {{accessTime, 0}, {modificationTime, 0}};
    // The steps run in this order, and the first failure stops them. The file is written, given
    // its mode and times, and flushed to disk before the rename. The name therefore only ever
    // points to a whole file, and an open program is left holding the old one.
    const bool ok = textfile::WriteAll(fd.Get(), bytes) && ::fchmod(fd.Get(), mode) == 0 && ::futimens(fd.Get(), times) == 0 &&
                    ::fsync(fd.Get()) == 0 &&
                    ::renameat(parent.Get(), temporaryLast.c_str(), parent.Get(), last.c_str()) == 0;
    if (ok)
        return 0;
    // errno is taken before unlinkat can change it, and EIO stands in when a step failed without
    // setting it.
    error = errno ? errno : EIO;
    ::unlinkat(parent.Get(), temporaryLast.c_str(), 0);
    return error;
}

fs::path NormalFolder(const fs::path& folder)
{
    const fs::path normal = folder.lexically_normal();
    // For example, "/opt/./app/" normalizes to "/opt/app/", which has no filename, so it becomes
    // "/opt/app". "/" stays "/".
    return !normal.has_filename() && normal.has_parent_path() ? normal.parent_path() : normal;
}

std::vector<fs::path> MissingLevels(const fs::path& folder)
{
    std::error_code ec;
    std::vector<fs::path> missing;
    // symlink_status makes a link, even a dangling one, count as existing. A level whose status
    // cannot be read counts as missing. With only "/opt" there, "/opt/a/b" gives {"/opt/a",
    // "/opt/a/b"}.
    for (fs::path level = folder; !level.empty() && !fs::exists(fs::symlink_status(level, ec));
         level = level.parent_path()) {
        missing.insert(missing.begin(), level);
        // The root is its own parent, so the walk stops there.
        if (level == level.parent_path())
            break;
    }
    return missing;
}

bool HoldsHomeFolder(const fs::path& folder)
{
    const char* home = std::getenv("HOME");
    const fs::path normal = folder.lexically_normal();
    // The root holds every folder, so it counts even when HOME is unset.
    if (normal == normal.root_path())
        return true;
    if (!home || !*home)
        return false;
    const fs::path homePath = fs::path(home).lexically_normal();
    // With HOME "/home/u", the folder "/home" gives "u" and the folder "/home/u" gives ".", and
    // both count. "/srv" gives "../home/u", which does not.
    const fs::path relative = homePath.lexically_relative(normal);
    if (!relative.empty() && *relative.begin() != "..")
        return true;
    // The same folder reached by another path (a link above it).
    std::error_code ec;
    // Each level from the home folder up is compared with folder as the same file system object,
    // so a path through a link still matches.
    for (fs::path level = homePath; !level.empty(); level = level.parent_path()) {
        if (fs::equivalent(level, folder, ec) && !ec)
            return true;
        if (level == level.parent_path())
            break;
    }
    return false;
}

}  // namespace setup
