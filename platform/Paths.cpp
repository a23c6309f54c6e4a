/*
 * Resolves the folder the program reads shipped files from and the folder it writes its own files
 * to. Each folder is computed once and cached in a global guarded by one mutex until a setter
 * replaces it. DataFolder asks InstallFolder before taking the lock, because the mutex is not
 * recursive. It prefers the install folder when that folder is writable and private, otherwise an
 * XDG or home base checked by MakeOwnFolder. A refused folder is recorded for DataFolderRefused
 * and replaced by a fresh folder from mkdtemp. Lookups walk a relative name one component at a
 * time, matching by ASCII case or by how a non-UTF-8 name is displayed.
 */
#include "platform/Paths.h"

#include "platform/AsciiText.h"
#include "platform/Encoding.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace paths {
namespace {

// Guards the three globals below. An empty g_install or g_data means the value has not been
// computed yet.
std::mutex g_mutex;
fs::path g_install;
fs::path g_data;
// Set only by DefaultDataFolder when MakeOwnFolder gives a reason, and cleared by SetDataFolder.
std::optional<DataFolderRefusal> g_refusal;

// A folder the user owns and no one else may write to: files there are his alone, and no
// other user can put a link among them.
bool IsOwnPrivateFolder(const fs::path& folder)
{
    // lstat looks at the entry itself, so a link to a folder fails S_ISDIR here.
    struct stat st;
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

fs::path HomeFolder()
{
    // An empty HOME counts as unset. The fallback is the password entry of the effective user.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return {};
}

fs::path DefaultDataFolder(const fs::path& install)
{
    // The install folder is chosen only when it is both writable and private.
    if (!install.empty() && IsWritableFolder(install) && IsOwnPrivateFolder(install))
        return install;
    fs::path base;
    // A relative XDG_DATA_HOME is ignored, just like an empty one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const fs::path home = HomeFolder(); !home.empty())
        base = home / ".local" / "share";
    else
        base = fs::temp_directory_path();
    fs::path folder = base / "horavel";
    // An empty text means the folder is usable.
    std::string why = MakeOwnFolder(folder);
    if (why.empty())
        return folder;
    // Nothing goes to a folder someone else controls: this session writes in one of its own.
    std::string pattern = (fs::temp_directory_path() / "horavel-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in pattern, so on success pattern names the created folder.
    fs::path used = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path("/nonexistent/horavel");
    g_refusal = DataFolderRefusal{folder, std::move(why), used};
    return used;
}

}  // namespace

fs::path ExecutablePath()
{
    std::error_code ec;
    // On error the path is empty, its parent is empty too, and InstallFolder tries again on its
    // next call.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

fs::path InstallFolder()
{
    std::lock_guard lock(g_mutex);
    if (g_install.empty())
        g_install = ExecutablePath().parent_path();
    return g_install;
}

std::string MakeOwnFolder(const fs::path& folder)
{
    std::error_code ec;
    // Only the parents are created here; mkdir creates the folder itself with mode 0700. EEXIST
    // lets an existing entry go on to the checks below.
    fs::create_directories(folder.parent_path(), ec);
    if (ec)
        return ec.message();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::strerror(errno);
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0)
        return std::strerror(errno);
    if (S_ISLNK(st.st_mode))
        return "symbolic link: " + folder.string();
    if (!S_ISDIR(st.st_mode))
        return "not a folder: " + folder.string();
    if (st.st_uid != ::geteuid())
        return "another user's folder: " + folder.string();
    // Only what others may do is taken away: a folder its owner made read-only stays so.
    const mode_t own = st.st_mode & 0700;
    if ((st.st_mode & 07777) != own && ::chmod(folder.c_str(), own) != 0)
        return std::string("it cannot be made private: ") + std::strerror(errno);
    return {};
}

std::optional<DataFolderRefusal> DataFolderRefused()
{
    // Computes the data folder, and any refusal, before locking, since DataFolder takes the same
    // lock.
    DataFolder();
    std::lock_guard lock(g_mutex);
    return g_refusal;
}

fs::path DataFolder()
{
    fs::path install = InstallFolder();
    std::lock_guard lock(g_mutex);
    // SetDataFolder with an empty path makes the next call compute the folder again.
    if (g_data.empty())
        g_data = DefaultDataFolder(install);
    return g_data;
}

void SetInstallFolder(const fs::path& folder)
{
    std::lock_guard lock(g_mutex);
    g_install = folder;
}

void SetDataFolder(const fs::path& folder)
{
    std::lock_guard lock(g_mutex);
    g_data = folder;
    g_refusal.reset();
}

bool IsWritableFolder(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// join("/opt", "\\Help\\fr/x.html") gives "/opt/Help/fr/x.html". Empty components from leading or
// doubled separators are dropped, so a leading separator never makes the name absolute.
fs::path join(const fs::path& folder, const std::string& name)
{
    fs::path result = folder;
    std::string part;
    for (const char c : name) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                result /= part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        result /= part;
    return result;
}

namespace {

// Walks rel from folder, component by component: a component that exists is taken as it is,
// otherwise the entry of the folder reached whose name matches it: the first one, or with
// onlyOne the only one (nothing when two match).
template <class Matches>
std::optional<fs::path> FindComponents(fs::path current, const fs::path& rel, Matches matches, bool onlyOne)
{
    for (const auto& component : rel) {
        const std::string wanted = component.string();
        std::error_code ec;
        fs::path exact = current / wanted;
        // exists follows links. An exact spelling wins even when other entries would also match.
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        std::optional<fs::path> found;
        // An empty current, as for a relative lookup, lists the working folder but keeps the
        // result relative.
        const fs::path folder = current.empty() ? fs::path(".") : current;
        // An unreadable folder sets ec, which ends the loop with nothing found.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!matches(it->path().filename().string(), wanted))
                continue;
            // Reached only with onlyOne, since otherwise the loop stops at the first match.
            // "First" means first in directory order.
            if (found)
                return std::nullopt;
            found = current / it->path().filename();
            if (!onlyOne)
                break;
        }
        if (!found)
            return std::nullopt;
        current = *found;
    }
    return current;
}

// A name as a toolkit that replaces each byte that is not UTF-8 by U+FFFD shows it.
std::string WithReplacementMarks(std::string_view bytes)
{
    std::string out;
    // NextCodePoint must advance pos, because the loop has no increment of its own.
    for (size_t pos = 0; pos < bytes.size();)
        enc::AppendUtf8(out, enc::NextCodePoint(bytes, pos));
    return out;
}

}  // namespace

std::optional<fs::path> FindCaseInsensitive(const fs::path& folder, const std::string& relativeName)
{
    return FindComponents(folder, join(fs::path(), relativeName),
                          [](const std::string& name, const std::string& wanted) { return ascii::EqualsNoCase(name, wanted); },
                          false);
}

std::optional<fs::path> FindByShownName(const fs::path& shown)
{
    const auto readsSame = [](const std::string& name, const std::string& wanted) {
        // Only a name that is not valid UTF-8 can be displayed differently from its bytes. A valid
        // one would already have matched exactly.
        return !enc::IsValidUtf8(name) && (enc::ReadableText(name) == wanted || WithReplacementMarks(name) == wanted);
    };
    // For an absolute path the walk starts at "/". For a relative path it starts at an empty root,
    // so it searches the working folder.
    return FindComponents(shown.root_path(), shown.relative_path(), readsSame, true);
}

std::optional<fs::path> FindShipped(const std::string& relativeName)
{
    return FindCaseInsensitive(InstallFolder(), relativeName);
}

std::string UrlPath(const fs::path& path)
{
    std::string out;
    for (char c : path.string()) {
        // The cast lets bytes above 0x7F fail every range test and be escaped. In "/tmp/a b", only
        // the blank is escaped.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain)
            out.push_back(c);
        else
            enc::AppendPercentEscaped(out, u);
    }
    return out;
}

std::string FileUrl(const fs::path& file) { return "file://" + UrlPath(file); }

}  // namespace paths
