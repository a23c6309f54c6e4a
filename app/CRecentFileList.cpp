/*
 * Keeps the recent-file list in files_, newest first, and records in added_ and removed_ what this
 * copy of the program changed since ReadList. Add and Remove update the three vectors together.
 * WriteList rereads the stored entries and merges them with those changes. DisplayName and
 * MenuText only format entries for the menu.
 */
#include "app/CRecentFileList.h"

#include "platform/Encoding.h"
#include "platform/Profile.h"

#include <algorithm>

namespace {

std::string EntryName(int index) { return "File" + std::to_string(index + 1); }

// Each "&" becomes "&&", so "R&D.cds" gives "R&&D.cds" and the menu shows the ampersand instead of
// a mnemonic.
std::string DoubleAmpersands(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

}  // namespace

void CRecentFileList::Add(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(file, ec);
    if (ec)
        full = file;
    full = full.lexically_normal();
    // Erasing before inserting moves a file that is already listed to the front instead of listing
    // it twice. Adding it again also takes it out of removed_.
    std::erase(files_, full);
    files_.insert(files_.begin(), full);
    std::erase(added_, full);
    added_.insert(added_.begin(), full);
    std::erase(removed_, full);
    // With size_ 8 and eight entries, a ninth entry pushes the oldest off the end.
    if (static_cast<int>(files_.size()) > size_)
        files_.resize(static_cast<size_t>(size_));
    if (static_cast<int>(added_.size()) > size_)
        added_.resize(static_cast<size_t>(size_));
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    const std::filesystem::path file = files_[static_cast<size_t>(index)];
    files_.erase(files_.begin() + index);
    // The file stays in removed_ so that WriteList also leaves it out of the stored entries.
    std::erase(added_, file);
    removed_.push_back(file);
}

namespace {

// Empty values are skipped, so with File1 and File3 set and File2 empty the result has two
// entries.
std::vector<std::filesystem::path> StoredList(int size)
{
    std::vector<std::filesystem::path> files;
    const Profile& profile = GetProfile();
    for (int i = 0; i < size; ++i) {
        const std::string file = profile.GetString(CRecentFileList::kSection, EntryName(i), "");
        if (!file.empty())
            files.emplace_back(file);
    }
    return files;
}

}  // namespace

void CRecentFileList::ReadList()
{
    files_ = StoredList(size_);
    added_.clear();
    removed_.clear();
}

void CRecentFileList::WriteList() const
{
    Profile& profile = GetProfile();
    profile.Refresh();
    std::vector<std::filesystem::path> merged;
    // Example: files_ [A, B], added_ [A], stored now [C, B], none removed: merged is [A, C, B],
    // written as File1..File3.
    for (const auto& file : files_)
        if (std::find(added_.begin(), added_.end(), file) != added_.end())
            merged.push_back(file);
    for (const auto& file : StoredList(size_))
        if (std::find(removed_.begin(), removed_.end(), file) == removed_.end() &&
            std::find(merged.begin(), merged.end(), file) == merged.end())
            merged.push_back(file);
    // Only the first size_ entries of merged are written, and names past the end of merged are
    // deleted.
    for (int i = 0; i < size_; ++i) {
        if (i < static_cast<int>(merged.size()))
            profile.WriteString(kSection, EntryName(i), merged[static_cast<size_t>(i)].string());
        else
            profile.DeleteValue(kSection, EntryName(i));
    }
}

std::string CRecentFileList::DisplayName(const std::filesystem::path& file, std::size_t maxLength)
{
    const std::string full = file.string();
    if (full.size() <= maxLength)
        return full;
    const std::string name = file.filename().string();
    // The first folder of the path, then "..." for the folders that do not fit.
    const std::string root = file.has_root_directory() ? "/" : "";
    const auto relative = file.relative_path();
    std::string first = relative.empty() ? std::string() : relative.begin()->string();
    // Example with maxLength 30: "/usr/share/dials/examples/garden.cds" (36 characters) gives
    // "/usr/.../garden.cds". When that is still too long, only the file name is left.
    const std::string shortened = root + first + "/.../" + name;
    if (!first.empty() && shortened.size() <= maxLength)
        return shortened;
    return name;
}

std::string CRecentFileList::MenuText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return "&" + std::to_string(index + 1) + " " +
           DoubleAmpersands(enc::ReadableText(DisplayName(files_[static_cast<size_t>(index)])));
}
