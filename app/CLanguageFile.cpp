/*
 * Parses the tab-separated language file into CLanguageEntry records and answers lookups by string
 * id, by dialog and control, by menu command or popup path, and by reverse text match. Load reads
 * the lines and hands them to LoadLines, which checks the signature and version, skips comment
 * lines, derives the language count from the HEAD line, reads the English and local name rows,
 * then turns each tabbed line into an entry. Clear empties everything first and the column data is
 * committed only after all checks pass, so a failed load leaves no entries and a language count of
 * zero. Every lookup scans the entries in file order and returns the first match.
 */
#include "app/CLanguageFile.h"

#include "app/Accessors.h"
#include "app/Formatting.h"
#include "app/Languages.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "platform/AsciiText.h"
#include "platform/MenuModel.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <optional>

namespace {

// The fields of a data line; type to second number are present only when a tab follows them.
struct DataLine {
    std::string_view type;
    std::string_view key;
    // Taken from field 2; field 3 is the comment and is never read.
    int firstNumber = 0;
    // Taken from field 4.
    int secondNumber = 0;
    // Fields 5 onwards, at most languageCount of them; extra columns are dropped.
    std::vector<std::string> texts;
};

// A field is taken only when another follows it: "STR\tk\t12" yields type STR and key k but
// firstNumber 0. For "STR\tk\t12\tc\t0\tA\tB" with 2 languages the result is STR, k, 12, 0 and
// texts A and B; with 0 languages the texts stay empty.
DataLine ParseDataLine(std::string_view line, int languageCount)
{
    const auto fields = CLanguageFile::SplitFields(line);
    DataLine data;
    if (fields.size() > 1)
        data.type = fields[0];
    if (fields.size() > 2)
        data.key = fields[1];
    if (fields.size() > 3)
        data.firstNumber = StringToInt(fields[2]);
    if (fields.size() > 5)
        data.secondNumber = StringToInt(fields[4]);
    for (size_t i = 5; i < fields.size() && i - 5 < static_cast<size_t>(languageCount); ++i)
        data.texts.emplace_back(fields[i]);
    return data;
}

// The entry a data line makes; nothing for a SKIP line or a line of another type.
std::optional<CLanguageEntry> MakeEntry(DataLine& data, int languageCount)
{
    // Types compare case-insensitively; DLG passes the second number before the first, and MENU
    // passes zero before the first number plus the key as popup path.
    if (ascii::EqualsNoCase(data.type, "STR"))
        return CLanguageEntry(CLanguageEntry::kString, data.firstNumber, 0, std::string(), std::move(data.texts),
                              languageCount);
    if (ascii::EqualsNoCase(data.type, "DLG"))
        return CLanguageEntry(CLanguageEntry::kDialog, data.secondNumber, data.firstNumber, std::string(),
                              std::move(data.texts), languageCount);
    if (ascii::EqualsNoCase(data.type, "MENU"))
        return CLanguageEntry(CLanguageEntry::kMenu, 0, data.firstNumber, std::string(data.key), std::move(data.texts),
                              languageCount);
    return std::nullopt;
}

// Compares only the identifying fields, never the texts; CountMissing relies on this.
bool SameKey(const CLanguageEntry& a, const CLanguageEntry& b)
{
    return a.GetKind() == b.GetKind() && a.GetStringOrControlId() == b.GetStringOrControlId() &&
           a.GetDialogOrCommandId() == b.GetDialogOrCommandId() && a.GetKey() == b.GetKey();
}

// The part of a text before or after its "\n", unless the whole text is wanted.
std::string CutAtLineBreak(const std::string& text, bool whole, bool before)
{
    if (whole)
        return text;
    // Searches for the two characters backslash and n, not a real line break: "A\\nB" gives "A"
    // before and "B" after, and a text without the marker is returned whole either way.
    const size_t pos = text.find("\\n");
    if (pos == std::string::npos)
        return text;
    return before ? text.substr(0, pos) : text.substr(pos + 2);
}

std::string ExpandTabs(std::string text)
{
    // Each two-character backslash-t becomes a tab, and the scan resumes just past the inserted
    // tab.
    for (size_t pos = 0; (pos = text.find("\\t", pos)) != std::string::npos;)
        text.replace(pos, 2, "\t"), ++pos;
    return text;
}

}  // namespace

CLanguageFile::CLanguageFile(std::filesystem::path path) : path_(std::move(path)) {}

// n tabs give n + 1 fields, empty ones kept, and an empty line gives one empty field; the views
// point into line, which must outlive them.
std::vector<std::string_view> CLanguageFile::SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

void CLanguageFile::Clear()
{
    languageIds_.clear();
    englishNames_.clear();
    localNames_.clear();
    entries_.clear();
}

bool CLanguageFile::Load()
{
    Trace("Loading resources from %s.", path_.c_str());
    std::vector<std::string> lines;
    std::string error;
    if (!textfile::ReadLines(path_, lines, &error)) {
        Trace("[ERROR] Resources File not found (%s)!", path_.c_str());
        loadError_ = "it cannot be read (" + error + ")";
        return false;
    }
    return LoadLines(lines);
}

bool CLanguageFile::LoadLines(const std::vector<std::string>& lines)
{
    // Starting empty means a reused object keeps nothing from an earlier load, even if this one
    // fails.
    Clear();
    loadError_.clear();
    const auto refuse = [this](std::string why) {
        loadError_ = std::move(why);
        return false;
    };
    size_t next = 0;  // lines read so far: the number of the current line
    // Past the end it returns an empty line but still counts, so next larger than the line count
    // marks a file cut short, which notTheLine reports.
    const auto readLine = [&]() -> std::string { return next < lines.size() ? lines[next++] : (++next, std::string()); };
    // Where a header line was wanted: a line that is something else, or the end of a file cut short.
    const auto notTheLine = [&](const std::string& what) {
        return next > lines.size() ? "it ends before its " + what + " line"
                                   : "line " + std::to_string(next) + " is not its " + what + " line";
    };

    const std::string first = readLine();
    const size_t tab = first.find('\t');
    const std::string signature = first.substr(0, tab);
    // A first line without a tab passes the signature check and is then refused as version 0.
    const int version = tab == std::string::npos ? 0 : StringToInt(std::string_view(first).substr(tab + 1));
    if (!ascii::EqualsNoCase(signature, "HORAVEL_RC_FILE")) {
        Trace("[ERROR] Bad signature in Resources File (%s)!", signature.c_str());
        return refuse("its first line is not the signature HORAVEL_RC_FILE");
    }
    if (tab == std::string::npos || version != 1) {
        Trace("[ERROR] Bad version in Resources File (%d)!", version);
        return refuse("its format version is " + std::to_string(version) + ", not 1");
    }

    std::string line = readLine();
    // Comment lines are skipped only here, before HEAD; in the data section any line without a tab
    // is skipped instead.
    while (line.starts_with("//"))
        line = readLine();
    if (!line.starts_with("HEAD")) {
        Trace("[ERROR] Bad Resources File header (%s)!", line.c_str());
        return refuse(notTheLine("HEAD"));
    }
    // The header has one text column per tab beyond the first four: "HEAD\tk\tid1\tc\tid2\tA\tB"
    // has 6 tabs and gives 2 languages, matching the data lines whose texts start at field 5.
    const int languageCount = static_cast<int>(std::count(line.begin(), line.end(), '\t')) - 4;
    Trace("%d languages detected.", languageCount);
    // A negative count is reported as 0.
    if (languageCount < 2)
        return refuse("its header gives " + std::to_string(std::max(languageCount, 0)) + " language columns, fewer than 2");

    const auto readNames = [&](const char* keyName, std::vector<std::string>& names) {
        const std::string header = readLine();
        const DataLine data = ParseDataLine(header, languageCount);
        if (!ascii::EqualsNoCase(data.type, "HEAD") && !ascii::EqualsNoCase(data.key, keyName)) {
            Trace("[ERROR] Bad Resources File header (%s)!", header.c_str());
            return refuse(notTheLine(keyName));
        }
        names = data.texts;
        // Pads with empty names or truncates, so both name lists have exactly one entry per
        // column.
        names.resize(static_cast<size_t>(languageCount));
        return true;
    };
    std::vector<std::string> englishNames, localNames;
    if (!readNames("ResNamesEng", englishNames))
        return false;
    std::vector<int> languageIds;
    for (const auto& name : englishNames) {
        const auto id = LanguageIdFromEnglishName(name);
        if (!id)
            Trace("[ERROR] %s language not known internally! Will be replaced by english.", name.c_str());
        // A name the program does not know becomes English, and is traced.
        languageIds.push_back(id.value_or(LANG_ENGLISH));
    }
    if (!readNames("ResNamesLocal", localNames))
        return false;

    Trace("Loading %d Languages from Resources File...", languageCount);
    int strings = 0, dialogs = 0, menus = 0;
    // Lines without a tab, empty ones included, are skipped; next already holds the 1-based number
    // of the current line for the trace.
    while (next < lines.size()) {
        const std::string& text = lines[next++];
        if (text.find('\t') == std::string::npos)
            continue;
        DataLine data = ParseDataLine(text, languageCount);
        if (auto entry = MakeEntry(data, languageCount)) {
            const int kind = entry->GetKind();
            // MakeEntry yields only the three kinds, so anything not a string or dialog counts as
            // a menu.
            ++(kind == CLanguageEntry::kString ? strings : kind == CLanguageEntry::kDialog ? dialogs : menus);
            entries_.push_back(std::move(*entry));
        } else if (!ascii::EqualsNoCase(data.type, "SKIP")) {
            Trace("[ERROR] Bad Resource Type! (line %d) : %s", static_cast<int>(next),
                  std::string(data.type).c_str());
        }
    }
    Trace("Resources loaded (%d strings, %d dialog strings, %d menu strings).", strings, dialogs, menus);
    // Committed only here, after every check has passed.
    languageIds_ = std::move(languageIds);
    englishNames_ = std::move(englishNames);
    localNames_ = std::move(localNames);
    return true;
}

CLanguageFile::MissingTexts CLanguageFile::CountMissing(const std::vector<std::string>& referenceLines) const
{
    MissingTexts count;
    for (const std::string& line : referenceLines) {
        // Reference lines are parsed with zero languages, so only their identifying fields count;
        // each STR, DLG or MENU line adds to the total, and each scans all entries for one with
        // the same key.
        DataLine data = ParseDataLine(line, 0);
        const auto wanted = MakeEntry(data, 0);
        if (!wanted)
            continue;
        ++count.total;
        if (std::none_of(entries_.begin(), entries_.end(), [&](const CLanguageEntry& e) { return SameKey(e, *wanted); }))
            ++count.missing;
    }
    return count;
}

int CLanguageFile::GetLanguageId(int column) const
{
    // An unloaded file answers LANG_FRENCH; a column outside the file falls back to column 0.
    if (languageIds_.empty())
        return LANG_FRENCH;
    if (column < 0 || column >= GetLanguageCount())
        column = 0;
    return languageIds_[static_cast<size_t>(column)];
}

std::string CLanguageFile::GetEnglishName(int column) const
{
    if (column < 0 || column >= GetLanguageCount())
        return "?";
    return englishNames_[static_cast<size_t>(column)];
}

std::string CLanguageFile::GetLocalName(int column) const
{
    if (column < 0 || column >= GetLanguageCount())
        return "?";
    return localNames_[static_cast<size_t>(column)];
}

std::string CLanguageFile::GetString(int language, int id) const
{
    std::string text;
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const CLanguageEntry& e) {
        return e.GetKind() == CLanguageEntry::kString && e.GetStringOrControlId() == id;
    });
    if (found != entries_.end())
        text = found->GetText(language);
    else
        Trace("[-- RC --] String not found in language file: %d (%s)", id, "");
    // Both a missing id and an entry whose text comes back empty fall back to the built-in text.
    if (text.empty())
        text = BuiltinFrenchString(id);
    return text;
}

std::string CLanguageFile::GetDialogText(int language, int dialogId, int controlId) const
{
    // Both ids must match; there is no fallback text.
    for (const auto& e : entries_)
        if (e.GetKind() == CLanguageEntry::kDialog && e.GetDialogOrCommandId() == dialogId &&
            e.GetStringOrControlId() == controlId)
            return e.GetText(language);
    return {};
}

std::string CLanguageFile::GetMenuText(int language, int commandId, const std::string& key) const
{
    // An empty key matches any popup path for that command; otherwise the path must match too.
    for (const auto& e : entries_)
        if (e.GetKind() == CLanguageEntry::kMenu && e.GetDialogOrCommandId() == commandId &&
            (key.empty() || e.GetKey() == key))
            return ExpandTabs(e.GetText(language));
    return {};
}

std::string CLanguageFile::TranslateText(int language, const std::string& text, bool whole, bool before) const
{
    // A negative language becomes 0; each entry's column-0 text is cut the same way before
    // comparing, so with "A\\nB" in column 0, text "B" and whole and before both false, the part
    // after the marker in the target language is returned.
    language = std::max(language, 0);
    for (const auto& e : entries_)
        if (CutAtLineBreak(e.GetText(0), whole, before) == text)
            return CutAtLineBreak(e.GetText(language), whole, before);
    return {};
}

void CLanguageFile::TranslateMenu(MenuModel* menu) const
{
    if (!menu)
        return;
    // The root path is "popup" and the language is the current index, clamped to 0.
    TranslateItems(menu->items, "popup", std::max(GetLanguageIndex(), 0));
}

void CLanguageFile::TranslateItems(std::vector<MenuItem>& items, const std::string& path, int language) const
{
    // Counts from 1 among the popup-like items of this level; items with empty text are skipped
    // and take no number.
    int popupNumber = 1;
    for (auto& item : items) {
        if (item.text.empty())
            continue;
        std::string text;
        if (item.IsPopup() || item.id == 0 || item.id == -1) {
            // Each popup-like item's path is its parent's path, "#" and its number as FormatNumber
            // writes it, so nested popups extend their parent's path; its children are translated
            // with that path.
            const std::string popupPath = path + "#" + FormatNumber(popupNumber, -1);
            text = GetMenuText(language, item.id, popupPath);
            TranslateItems(item.items, popupPath, language);
            ++popupNumber;
        } else {
            text = GetMenuText(language, item.id, "");
        }
        // Items the file does not translate keep their text.
        if (!text.empty())
            item.text = text;
    }
}

bool CLanguageFile::SetThreadLanguage(int column) const
{
    if (column < 0 || column >= GetLanguageCount())
        return false;
    // The column's primary id is combined with SUBLANG_DEFAULT.
    SetThreadLanguageId(MakeLanguageId(languageIds_[static_cast<size_t>(column)], SUBLANG_DEFAULT));
    return true;
}
