/*
 * Reads and writes the mottoes list as text lines. ReadText decodes the bytes, splits them into
 * lines and gives each line that is not skipped to ParseMottoLine; WriteText writes a fixed
 * header, one FormatMottoLine per record and the end tag. LoadMottoes and SaveMottoes add file
 * access, with a size cap on reading and an atomic write, and trace each failure. FileToRead and
 * FileToWrite choose the file, preferring the user's copy in the data folder. The language helpers
 * turn the records' codes into list entries and shown names.
 */
#include "dialogs/MottoesFile.h"

#include "app/Accessors.h"
#include "app/CHoravelApp.h"
#include "app/CLanguageFile.h"
#include "app/Languages.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "platform/AsciiText.h"
#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <unordered_set>

namespace mottoes {

namespace {

constexpr std::string_view kLanguageTag = "<LANG:";
constexpr std::string_view kCommentTag = "<COMMENT:";
constexpr std::string_view kEnd = "<END>";

std::string OneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

bool ParseMottoLine(std::string_view line, CMottoRecord& record)
{
    // The tag is looked for anywhere in the line, so whatever precedes it is dropped.
    const auto tag = line.find(kLanguageTag);
    if (tag == std::string_view::npos)
        return false;
    const auto languageStart = tag + kLanguageTag.size();
    // The first '>' after the tag closes the language, so a language holding '>' is cut there.
    const auto close = line.find('>', languageStart);
    if (close == std::string_view::npos)
        return false;
    std::string_view rest = line.substr(close + 1);
    // The writer puts one blank between the language and the text.
    if (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    record.language = std::string(line.substr(languageStart, close - languageStart));
    const auto comment = rest.find(kCommentTag);
    if (comment == std::string_view::npos) {
        record.text = std::string(rest);
        // Cleared because the caller may pass a record that already holds a comment.
        record.comment.clear();
        return true;
    }
    // Only the first comment tag splits the line. For "Tempus fugit <COMMENT:Le temps fuit>" the
    // text is "Tempus fugit", with the one blank before the tag removed, and the comment is "Le
    // temps fuit".
    std::string_view text = rest.substr(0, comment);
    if (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string_view note = rest.substr(comment + kCommentTag.size());
    // The comment ends at its first '>'; with no '>' the find gives npos and the substr keeps the
    // rest.
    note = note.substr(0, note.find('>'));
    record.text = std::string(text);
    record.comment = std::string(note);
    return true;
}

std::string FormatMottoLine(const CMottoRecord& record)
{
    std::string line = std::string(kLanguageTag) + OneLine(record.language) + "> " + OneLine(record.text);
    if (!record.comment.empty())
        line += " " + std::string(kCommentTag) + OneLine(record.comment) + ">";
    return line;
}

void ReadText(std::string_view bytes, std::vector<CMottoRecord>& list)
{
    for (const std::string& line : textfile::SplitLines(enc::DecodeFileText(bytes))) {
        // Only a line that is exactly "<END>" stops the reading; every line after it is ignored.
        if (line == kEnd)
            break;
        if (line.empty() || line.front() == ';')
            continue;
        CMottoRecord record;
        // A line that fails to parse is dropped without a trace.
        if (ParseMottoLine(line, record))
            list.push_back(std::move(record));
    }
}

std::string WriteText(const std::vector<CMottoRecord>& list)
{
    std::string text = "; Liste de devises de cadrans solaires\n"
                       "; List of mottoes for sundials\n"
                       ";\n"
                       "; Horavel ( " + std::string(CHoravelApp::kMakerWebSite) + " )\n"
                       ";\n"
                       ";\n";
    for (const CMottoRecord& record : list)
        text += FormatMottoLine(record) + "\n";
    text += std::string(kEnd) + "\n";
    return text;
}

bool LoadMottoes(const std::filesystem::path& file, std::vector<CMottoRecord>& list)
{
    std::string bytes;
    std::string error;
    // The read is capped at kMaxFileBytes; on failure the list is left untouched.
    if (!textfile::ReadBytes(file, bytes, &error, kMaxFileBytes)) {
        Trace("[ERROR] Mottoes file %s: %s", file.c_str(), error.c_str());
        return false;
    }
    // Appends to the list, so a caller that wants only this file's records passes an empty list.
    ReadText(bytes, list);
    return true;
}

bool SaveMottoes(const std::filesystem::path& file, const std::vector<CMottoRecord>& list, std::string* error)
{
    std::string why;
    if (!textfile::WriteAtomic(file, WriteText(list), &why)) {
        Trace("[ERROR] Mottoes file %s: %s", file.c_str(), why.c_str());
        if (error)
            *error = why;
        return false;
    }
    return true;
}

std::filesystem::path FileToRead()
{
    // A saved user copy wins over the shipped file.
    if (auto own = paths::FindCaseInsensitive(paths::DataFolder(), kFileName))
        return *own;
    // When neither exists the install-folder path is still returned, so LoadMottoes then fails on
    // it.
    return paths::FindShipped(kFileName).value_or(paths::InstallFolder() / kFileName);
}

std::filesystem::path FileToWrite()
{
    const std::filesystem::path folder = paths::DataFolder();
    return paths::FindCaseInsensitive(folder, kFileName).value_or(folder / kFileName);
}

std::vector<std::string> Languages(const std::vector<CMottoRecord>& list)
{
    std::vector<std::string> languages;
    // The set only detects repeats; the vector keeps the order of first appearance.
    std::unordered_set<std::string> seen;
    for (const CMottoRecord& record : list)
        if (seen.insert(record.language).second)
            languages.push_back(record.language);
    return languages;
}

int FindLanguage(const std::vector<std::string>& entries, std::string_view language)
{
    if (language.empty())
        return -1;
    // An exact match is tried first in every entry, and only then a case-insensitive prefix.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == language)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (ascii::StartsWithNoCase(entries[i], language))
            return static_cast<int>(i);
    return -1;
}

std::string LanguageName(std::string_view code)
{
    // "la" matches no program language, so it takes the translated string instead.
    if (ascii::EqualsNoCase(code, "la"))
        return GetTranslatedString(576);
    const CLanguageFile* file = GetLanguageFile();
    for (int language = 0; language < kKnownLanguageCount; ++language) {
        // A code matches a language by either its ISO code or the program's own code, in any case.
        if (!ascii::EqualsNoCase(code, LanguageIsoCode(language)) && !ascii::EqualsNoCase(code, GetLanguageCode(language)))
            continue;
        // The language file may hold fewer languages than kKnownLanguageCount. An empty local name
        // falls through to the code.
        if (file && language < file->GetLanguageCount())
            if (std::string name = file->GetLocalName(language); !name.empty())
                return name;
        // The first language whose code matches decides; no later language is tried.
        break;
    }
    return std::string(code);
}

}  // namespace mottoes
