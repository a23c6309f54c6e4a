/*
 * Looks up user-visible strings by id. They come from the loaded language file when there is one,
 * or else from the built-in French copy of that file, parsed once into a table. FileReason and
 * WithReason turn the file functions' failure texts into translated reasons.
 */
#include "app/Translation.h"

#include "app/Accessors.h"
#include "app/BuiltinLanguageFile.h"
#include "app/CLanguageFile.h"
#include "app/Formatting.h"
#include "app/TextHelpers.h"
#include "platform/AsciiText.h"
#include "platform/Encoding.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

const std::vector<std::string>& BuiltinLanguageLines()
{
    // The file is decoded and split once, on the first call, and later calls share the vector.
    static const std::vector<std::string> lines = textfile::SplitLines(enc::DecodeFileText(
        std::string_view(reinterpret_cast<const char*>(kBuiltinLanguageFile), kBuiltinLanguageFileSize)));
    return lines;
}

namespace {

// id -> French text of the first STR line of the built-in language file.
const std::unordered_map<int, std::string>& BuiltinStrings()
{
    // Lines whose first field is "str", in any case, give field 2 as the id and field 5 as the
    // text. emplace keeps the first line when an id repeats.
    static const std::unordered_map<int, std::string> strings = [] {
        std::unordered_map<int, std::string> table;
        for (const auto& line : BuiltinLanguageLines()) {
            const auto fields = CLanguageFile::SplitFields(line);
            if (fields.size() > 5 && ascii::EqualsNoCase(fields[0], "str"))
                table.emplace(StringToInt(fields[2]), std::string(fields[5]));
        }
        return table;
    }();
    return strings;
}

}  // namespace

std::string BuiltinFrenchString(int id)
{
    const auto& strings = BuiltinStrings();
    const auto found = strings.find(id);
    return found == strings.end() ? std::string() : found->second;
}

std::string WithReason(std::string message, const std::string& reason)
{
    if (!reason.empty())
        message += "\n\n" + FileReason(reason);
    return message;
}

std::string FileReason(const std::string& reason)
{
    // The file functions end a system failure with the system's text of its error number.
    for (int number = 1; number < 256; ++number) {
        const std::string_view system = std::strerror(number);
        if (system.empty() || !reason.ends_with(system))
            continue;
        switch (number) {
        case EACCES:
        case EPERM: return GetTranslatedString(566);
        case EROFS: return GetTranslatedString(567);
        case ENOSPC:
        case EDQUOT: return GetTranslatedString(568);
        case ENOENT:
        case ENOTDIR: return GetTranslatedString(569);
        case ENAMETOOLONG: return GetTranslatedString(570);
        case EIO: return GetTranslatedString(571);
        case EISDIR: return GetTranslatedString(572);
        case EFBIG: return GetTranslatedString(573);
        default: return FillFormat(GetTranslatedString(575), {std::to_string(number)});
        }
    }
    // Their own reasons, followed by the file's name.
    static constexpr std::pair<std::string_view, int> kOwn[] = {
        {"write-protected: ", 574}, {"not a regular file: ", 572}, {"not a file: ", 572},
        {"file too large: ", 573},  {"read error: ", 571},          {"symbolic link: ", 237},
        {"not a folder: ", 238},    {"another user's folder: ", 239}, {"locked by another program: ", 240},
    };
    // Prefixes are tested in table order, and a reason matching none is returned unchanged.
    for (const auto& [start, id] : kOwn)
        if (reason.starts_with(start))
            return GetTranslatedString(id);
    return reason;
}

std::string ExpandLineBreaks(std::string text)
{
    // Searching resumes after each inserted break, so each backslash followed by "n" becomes one
    // line-break character.
    for (size_t pos = 0; (pos = text.find("\\n", pos)) != std::string::npos; ++pos)
        text.replace(pos, 2, "\n");
    return text;
}

std::string GetTranslatedString(int id)
{
    const CLanguageFile* file = GetLanguageFile();
    // A negative language index falls back to language 0.
    return ExpandLineBreaks(file ? file->GetString(std::max(GetLanguageIndex(), 0), id) : BuiltinFrenchString(id));
}

std::string GetMonthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return GetTranslatedString(250 + month);
}

int TranslatedMessageBox(int id, unsigned type, unsigned helpId)
{
    // The caption is left empty.
    return GetServices().MessageBox(GetTranslatedString(id), "", type, helpId);
}
