/*
 * Keeps the settings in ProfileData, a list of sections that each hold a list of values. Sections
 * are searched linearly by ASCII case-insensitive name, and section paths are normalised on every
 * call. ProfileOnData answers reads from that data and records a Change for each write that alters
 * something. IniFileProfile replays those Changes onto a fresh read of the file, under a lock on
 * its folder when flushing and also on Refresh, so values saved meanwhile by other running copies
 * are kept. inifile::Parse and Serialise convert between the data and a percent-escaped text form,
 * skipping and counting bad lines. One process-wide Profile lives in g_profile.
 */
#include "platform/Profile.h"

#include "platform/AsciiText.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Only space and tab count as blanks, for both trimming and escaping.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// ProfileData

std::string ProfileData::NormaliseSection(std::string_view section)
{
    std::string out;
    out.reserve(section.size());
    for (char c : section) {
        // For "\a\\b\", the leading backslash is skipped because out is empty, and the second of
        // the pair because out ends in one. The trailing one is popped, giving "a\b". A section of
        // only backslashes becomes empty.
        if (c == '\\' && (out.empty() || out.back() == '\\'))
            continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

// Stored names are normalised, so callers must pass the normalised form.
ProfileData::Section* ProfileData::FindSection(std::string_view normalised)
{
    for (auto& s : sections_)
        if (ascii::EqualsNoCase(s.name, normalised))
            return &s;
    return nullptr;
}

const ProfileData::Section* ProfileData::FindSection(std::string_view normalised) const
{
    for (const auto& s : sections_)
        if (ascii::EqualsNoCase(s.name, normalised))
            return &s;
    return nullptr;
}

const ProfileData::Value* ProfileData::Find(std::string_view section, std::string_view name) const
{
    // The section is normalised here, but the value name is compared as given.
    const Section* s = FindSection(NormaliseSection(section));
    if (!s)
        return nullptr;
    for (const auto& v : s->values)
        if (ascii::EqualsNoCase(v.name, name))
            return &v;
    return nullptr;
}

bool ProfileData::Set(std::string_view section, std::string_view name, std::string_view text)
{
    const std::string key = NormaliseSection(section);
    if (key.empty() || name.empty())
        return false;
    Section* s = FindSection(key);
    if (!s) {
        // A pointer from Find or FindSection becomes invalid when a new section is added, because
        // push_back may move the sections.
        sections_.push_back(Section{key, {}});
        s = &sections_.back();
    }
    for (auto& v : s->values) {
        if (ascii::EqualsNoCase(v.name, name)) {
            // An existing value keeps the spelling of its name from the first write. Only its text
            // is replaced.
            v.text.assign(text);
            return true;
        }
    }
    s->values.push_back(Value{std::string(name), std::string(text)});
    return true;
}

bool ProfileData::Erase(std::string_view section, std::string_view name)
{
    Section* s = FindSection(NormaliseSection(section));
    if (!s)
        return false;
    const auto it = std::find_if(s->values.begin(), s->values.end(),
                                 [&](const Value& v) { return ascii::EqualsNoCase(v.name, name); });
    if (it == s->values.end())
        return false;
    s->values.erase(it);
    return true;
}

bool ProfileData::EraseSection(std::string_view section)
{
    const std::string key = NormaliseSection(section);
    if (key.empty())
        return false;
    // For key "Options\Toolbars", this matches "options\toolbars" and "Options\Toolbars\Main". It
    // does not match "Options\ToolbarsX", because the character after the prefix must be a
    // backslash.
    const auto isInside = [&](const Section& s) {
        if (ascii::EqualsNoCase(s.name, key))
            return true;
        return s.name.size() > key.size() && s.name[key.size()] == '\\' &&
               ascii::StartsWithNoCase(s.name, key);
    };
    const auto before = sections_.size();
    std::erase_if(sections_, isInside);
    // True even when the only sections removed held no values.
    return sections_.size() != before;
}

bool operator==(const ProfileData& a, const ProfileData& b)
{
    // Same values under the same names; order and empty sections do not matter.
    const auto count = [](const ProfileData& d) {
        size_t n = 0;
        for (const auto& s : d.sections_)
            n += s.values.size();
        return n;
    };
    // Names are unique within a section and sections are unique, because Set replaces values. So
    // equal totals plus every value of a found in b prove a match both ways.
    if (count(a) != count(b))
        return false;
    for (const auto& s : a.sections_) {
        for (const auto& v : s.values) {
            const ProfileData::Value* other = b.Find(s.name, v.name);
            if (!other || other->text != v.text)
                return false;
        }
    }
    return true;
}

namespace {

template <class Int>
bool ParseDecimal(std::string_view text, Int& value)
{
    // " +42 " gives 42. "4 2" fails because from_chars stops at the blank. A number outside Int
    // gives result_out_of_range. On failure value is left untouched.
    text = TrimBlanks(text);
    // The '+' is removed here because from_chars accepts '-' but not '+'.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    Int parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseProfileInt(std::string_view text, int& value) { return ParseDecimal(text, value); }
bool ParseProfileInt(std::string_view text, std::int64_t& value) { return ParseDecimal(text, value); }

// ---------------------------------------------------------------------------------------
// ProfileOnData

int ProfileOnData::GetInt(std::string_view section, std::string_view name, int defaultValue) const
{
    const ProfileData::Value* v = data_.Find(section, name);
    int value = 0;
    return (v && ParseProfileInt(v->text, value)) ? value : defaultValue;
}

std::string ProfileOnData::GetString(std::string_view section, std::string_view name,
                                     std::string_view defaultValue) const
{
    const ProfileData::Value* v = data_.Find(section, name);
    return v ? v->text : std::string(defaultValue);
}

bool ProfileOnData::WriteInt(std::string_view section, std::string_view name, int value)
{
    return WriteString(section, name, std::to_string(value));
}

bool ProfileOnData::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    const ProfileData::Value* old = data_.Find(section, name);
    // Writing the same text records no Change, so it alone never makes Flush rewrite the file.
    if (old && old->text == value)
        return true;
    if (!data_.Set(section, name, value))
        return false;
    // The Change keeps the caller's spelling; Set normalises it again when it is replayed.
    changes_.push_back({Change::Kind::Set, std::string(section), std::string(name), std::string(value)});
    return true;
}

bool ProfileOnData::HasValue(std::string_view section, std::string_view name) const
{
    return data_.Find(section, name) != nullptr;
}

bool ProfileOnData::DeleteValue(std::string_view section, std::string_view name)
{
    // Nothing removed means nothing is recorded, so Flush does not replay the delete.
    if (!data_.Erase(section, name))
        return false;
    changes_.push_back({Change::Kind::Erase, std::string(section), std::string(name), {}});
    return true;
}

bool ProfileOnData::DeleteSection(std::string_view section)
{
    if (!data_.EraseSection(section))
        return false;
    changes_.push_back({Change::Kind::EraseSection, std::string(section), {}, {}});
    return true;
}

// Changes are replayed in their original order, so a later write overrides an earlier delete. The
// results are ignored because each change already succeeded once on data_.
void ProfileOnData::Apply(ProfileData& data, const std::vector<Change>& changes)
{
    for (const Change& change : changes) {
        switch (change.kind) {
        case Change::Kind::Set:
            data.Set(change.section, change.name, change.text);
            break;
        case Change::Kind::Erase:
            data.Erase(change.section, change.name);
            break;
        case Change::Kind::EraseSection:
            data.EraseSection(change.section);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Text form

namespace inifile {
namespace {

enum class Field { Section, Name, Value };

// Length of the valid UTF-8 sequence starting at pos, 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view s, size_t pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4. A continuation byte, any other lead or a sequence cut off at the end gives 0.
    const size_t len = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (len == 0 || pos + len > s.size())
        return 0;
    return enc::IsValidUtf8(s.substr(pos, len)) ? len : 0;
}

std::string Escape(std::string_view text, Field field)
{
    // Blanks at the ends would be trimmed on reading.
    size_t first = 0;
    size_t last = text.size();
    // For "  a b ", first is 2 and last is 5. The two leading blanks and the trailing one are
    // escaped, and the inner blank stays.
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;

    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        bool escape = byte < 0x20 || byte == 0x7F || c == '%' || i < first || i >= last;
        // In a name, '=' would split the line early, a leading ';' or '#' would make it a comment,
        // and '[' would make it a header. Values may keep '=' because Parse splits at the first
        // one.
        if (field == Field::Name)
            escape = escape || c == '=' || (i == 0 && (c == ';' || c == '#' || c == '['));
        if (field == Field::Section)
            escape = escape || c == '[' || c == ']';
        if (escape) {
            enc::AppendPercentEscaped(out, byte);
            ++i;
            continue;
        }
        const size_t len = Utf8SequenceLength(text, i);
        // The invalid byte is escaped alone, and the next byte is examined again.
        if (len == 0) {
            enc::AppendPercentEscaped(out, byte);
            ++i;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

// "%" not followed by two hex digits is kept as typed (hand-edited files).
std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present. A "%2" at the end of a text, or "%zz", stays as typed.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = ascii::HexDigit(text[i + 1]);
            const int lo = ascii::HexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

ProfileData Parse(std::string_view text, std::size_t* skippedLines)
{
    ProfileData data;
    size_t skipped = 0;
    // Stays at the last header. A header that normalises to empty clears it, so every line up to
    // the next good header is skipped.
    std::string section;  // empty: no usable section yet
    for (const std::string& raw : textfile::SplitLines(text)) {
        const std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            std::string_view inside = line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1);
            // Blanks are trimmed before unescaping, so escaped blanks survive. "[Options" with no
            // "]", or "[a]x", is counted as skipped but still sets the section.
            section = ProfileData::NormaliseSection(Unescape(TrimBlanks(inside)));
            const bool clean = close != std::string_view::npos && close == line.size() - 1;
            if (section.empty() || !clean)
                ++skipped;  // a damaged header still names its section when it can
            continue;
        }
        // The line is split at the first '=', so a value may itself contain '='.
        const size_t eq = line.find('=');
        if (section.empty() || eq == std::string_view::npos) {
            ++skipped;
            continue;
        }
        const std::string name = Unescape(TrimBlanks(line.substr(0, eq)));
        if (name.empty()) {
            ++skipped;
            continue;
        }
        // A name repeated in the same section overwrites the earlier one, so the last line wins.
        data.Set(section, name, Unescape(TrimBlanks(line.substr(eq + 1))));
    }
    if (skippedLines)
        *skippedLines = skipped;
    return data;
}

std::string Serialise(const ProfileData& data)
{
    std::string out;
    for (const auto& s : data.Sections()) {
        // Sections without values are not written, so they disappear after a save.
        if (s.values.empty())
            continue;
        if (!out.empty())
            out += '\n';
        out += '[';
        out += Escape(s.name, Field::Section);
        out += "]\n";
        for (const auto& v : s.values) {
            out += Escape(v.name, Field::Name);
            out += '=';
            out += Escape(v.text, Field::Value);
            out += '\n';
        }
    }
    return out;
}

}  // namespace inifile

// ---------------------------------------------------------------------------------------
// IniFileProfile

IniFileProfile::IniFileProfile(fs::path file) : file_(std::move(file))
{
    if (Reload())
        return;
    // Reload failed, so data_ stays empty and the reason is kept for LoadError.
    loadError_ = error_;
    // A file that cannot be read is not lost under the defaults saved over it.
    std::error_code ec;
    // Only a regular file is moved aside; a folder in its place is left alone.
    if (!fs::is_regular_file(file_, ec))
        return;
    // Tries ".unreadable", then ".unreadable2" up to ".unreadable99". symlink_status makes a
    // dangling link count as taken. A failed rename stops the search and leaves setAside_ empty.
    for (int n = 1; n <= 99; ++n) {
        fs::path aside = file_;
        aside += n == 1 ? ".unreadable" : ".unreadable" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec)))
            continue;
        fs::rename(file_, aside, ec);
        if (!ec)
            setAside_ = aside;
        return;
    }
}

IniFileProfile::~IniFileProfile()
{
    // A destructor cannot return the failure, so it is only reported on stderr.
    if (!Flush())
        std::fprintf(stderr, "horavel: settings not saved to %s: %s\n", file_.c_str(), error_.c_str());
}

bool IniFileProfile::ReadFile(ProfileData& data, std::size_t* skipped)
{
    std::error_code ec;
    // A file that does not exist is an empty profile. If the existence check itself fails,
    // ReadBytes runs and reports the error.
    if (!fs::exists(file_, ec) && !ec) {
        data.Clear();
        if (skipped)
            *skipped = 0;
        return true;
    }
    std::string bytes;
    // On failure data is left as it was and error_ holds the reason.
    if (!textfile::ReadBytes(file_, bytes, &error_))
        return false;
    data = inifile::Parse(enc::DecodeFileText(bytes), skipped);
    return true;
}

bool IniFileProfile::Flush()
{
    // With nothing pending, the file is not touched at all.
    if (changes_.empty())
        return true;
    std::error_code ec;
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    if (ec) {
        error_ = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // The settings' own folder is the lock: no file is left for it.
    const textfile::FileLock lock(folder);
    if (lock.TimedOut()) {
        error_ = "locked by another program: " + folder.string();
        return false;
    }
    ProfileData merged;
    if (!ReadFile(merged, nullptr))
        return false;
    // If this copy set A=1 and another saved B=2 since, the file written holds both.
    Apply(merged, changes_);
    if (!textfile::WriteAtomic(file_, inifile::Serialise(merged), &error_))
        return false;
    // data_ becomes the merged content, so values saved by other copies become visible now.
    data_ = std::move(merged);
    error_.clear();
    changes_.clear();
    return true;
}

bool IniFileProfile::Reload()
{
    if (!ReadFile(data_, &skipped_))
        return false;
    // Unsaved changes are dropped, as Reload promises, but only once the file has been read.
    changes_.clear();
    error_.clear();
    return true;
}

void IniFileProfile::Refresh()
{
    ProfileData stored;
    // Takes no lock and writes nothing. On a read failure data_ stays as it was, and changes_ stay
    // pending in every case.
    if (!ReadFile(stored, nullptr))
        return;
    Apply(stored, changes_);
    data_ = std::move(stored);
    error_.clear();
}

// ---------------------------------------------------------------------------------------

fs::path DefaultProfilePath()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        fs::path home;
        if (const char* h = std::getenv("HOME"); h && *h)
            home = h;
        else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
        base = home / ".config";
    }
    return base / "Orlune Software" / "Horavel 2.0.ini";
}

namespace {
std::unique_ptr<Profile> g_profile;
}

Profile& GetProfile()
{
    // Created on first use. After SetProfile(nullptr), the next call makes a fresh MemoryProfile.
    if (!g_profile)
        g_profile = std::make_unique<MemoryProfile>();
    return *g_profile;
}

std::unique_ptr<Profile> SetProfile(std::unique_ptr<Profile> profile)
{
    // The caller now owns the old profile. If it is an IniFileProfile, its destructor flushes when
    // the caller releases it.
    std::unique_ptr<Profile> previous = std::move(g_profile);
    g_profile = std::move(profile);
    return previous;
}
