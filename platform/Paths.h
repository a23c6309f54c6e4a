#pragma once
// Where the program finds its shipped files and where it writes its own.
//
// The install folder is the folder of the running executable: shipped data (language file,
// standard locations, tips, mottoes, help) are read there, looked up case-insensitively.
// Files the program writes (trace file, user locations, table files, help-search result)
// go to the data folder: the install folder when it is writable and the user's own, otherwise
// $XDG_DATA_HOME/horavel (default ~/.local/share/horavel, the home folder taken from the
// user database when HOME is unset, the temporary folder as a last resort). That folder must
// be the user's own: others are given no access to it, and one that is a link, no folder, or
// another user's is refused: the session then writes in a new private folder of the temporary
// folder.
#include <filesystem>
#include <optional>
#include <string>

namespace paths {

std::filesystem::path InstallFolder();
std::filesystem::path DataFolder();

// The data folder that was refused, why, and the folder used instead.
struct DataFolderRefusal {
    std::filesystem::path refused;
    std::string reason;
    std::filesystem::path used;
};
// Set when DataFolder() refused the folder it would have used.
std::optional<DataFolderRefusal> DataFolderRefused();
// Makes the folder (its parents as well, the folder itself 0700), or takes from an existing one
// what others may do in it; an empty text when it is the user's own, else why it cannot be
// used: a link, no folder, another user's.
std::string MakeOwnFolder(const std::filesystem::path& folder);

// The files the program writes for itself in the data folder and rewrites at will: the
// trace file, the table files of the table pages (read back by the table export) and the
// help search's page of results (written beside the help pages when it may write there).
// The user's own files there (his locations, the mottoes he edited) are not among them.
inline constexpr const char* kTraceFile = "HoravelTraces.txt";
inline constexpr const char* kHourLineTableFile = "thl.tmp";
inline constexpr const char* kHourPointTableFile = "thp.tmp";
inline constexpr const char* kDateArcTableFile = "tdl.tmp";
inline constexpr const char* kMobileStyleTableFile = "tdp.tmp";
inline constexpr const char* kNoonMarkTableFile = "tdm.tmp";
inline constexpr const char* kEotTableFile = "teot.tmp";
inline constexpr const char* kSearchResultFile = "SearchResult.html";
// Locked by every copy of the program while it rewrites the user's locations file.
inline constexpr const char* kUserLocationsLockFile = "LIEUX2.DBL.lock";
inline constexpr const char* kProgramOutputFiles[] = {
    kTraceFile,         kHourLineTableFile, kHourPointTableFile, kDateArcTableFile,
    kMobileStyleTableFile, kNoonMarkTableFile, kEotTableFile,    kSearchResultFile,
    kUserLocationsLockFile};

// Tests and the application may fix either folder; an empty path returns to the default
// (and forgets a refusal).
void SetInstallFolder(const std::filesystem::path& folder);
void SetDataFolder(const std::filesystem::path& folder);

// The path of the running executable (from /proc/self/exe).
std::filesystem::path ExecutablePath();

// A shipped file of the install folder whose name matches case-insensitively (ASCII case),
// searched component by component ("Help/fr/contents.html").
std::optional<std::filesystem::path> FindShipped(const std::string& relativeName);
// The same lookup inside any folder.
std::optional<std::filesystem::path> FindCaseInsensitive(const std::filesystem::path& folder,
                                                         const std::string& relativeName);

// A path as the user saw or typed it (text: a name that is not UTF-8 shown as enc::ReadableText
// does, or with U+FFFD marks as the toolkit's own file chooser does) back to the file's own
// bytes: each component that exists is kept, any other becomes the only name of its folder
// that reads the same. Nothing when there is none, or more than one.
std::optional<std::filesystem::path> FindByShownName(const std::filesystem::path& shown);

// folder + name, accepting the program's "\name" and "a\b" forms as well as "/".
std::filesystem::path join(const std::filesystem::path& folder, const std::string& name);

// The folder is writable by this process (a probe file is created and removed).
bool IsWritableFolder(const std::filesystem::path& folder);

// A path as the path of a URL: every byte but the unreserved ones and "/" percent-encoded,
// so that "#", "?", "%" and blanks stay part of it.
std::string UrlPath(const std::filesystem::path& path);
// "file://" followed by UrlPath(file).
std::string FileUrl(const std::filesystem::path& file);

}  // namespace paths
