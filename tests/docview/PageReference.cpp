/*
 * Reads reference CSV tables from the test data's astro folder and parses number texts shown on
 * pages. ReadTable splits lines at commas, taking the first line as column names, and Row looks
 * cells up by name, throwing on a missing column or a non-number. The sun helpers load
 * eot_days.csv once and find a date by linear search; SunAt interpolates linearly between
 * neighbouring noon rows. The text parsers return nullopt when the text does not fit their
 * pattern.
 */
#include "PageReference.h"

#include "support/TestSupport.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace pageref {

// Throws, naming the column, when the header lacks that name or the row was shorter than the
// header.
const std::string& Row::Text(const std::string& column) const
{
    const auto found = fields.find(column);
    if (found == fields.end())
        throw std::runtime_error("no column " + column);
    return found->second;
}

double Row::Number(const std::string& column) const
{
    // Parses from position 0: leading spaces are skipped, and text after the number is ignored.
    const std::optional<double> v = NumberAt(Text(column), 0);
    if (!v)
        throw std::runtime_error("not a number in column " + column);
    return *v;
}

int Row::Int(const std::string& column) const
{
    // Truncates toward zero, so "3.9" reads as 3.
    return static_cast<int>(Number(column));
}

std::vector<Row> ReadTable(const std::string& fileName)
{
    std::istringstream in(testsupport::ReadFileBytes(testsupport::DataDir() / "astro" / fileName));
    std::vector<std::string> header;
    std::vector<Row> rows;
    std::string line;
    // There is no quoting: every comma splits, and an empty line gives one empty cell.
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        if (header.empty()) {
            header = cells;
            continue;
        }
        Row row;
        // Cells beyond the header are dropped; missing ones leave their column absent, so Text
        // throws on them.
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row.fields[header[i]] = cells[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

const std::vector<Row>& SunDays()
{
    // A static local, so the file is read once, on the first call.
    static const std::vector<Row> table = ReadTable("eot_days.csv");
    return table;
}

std::size_t SunDayIndex(int year, int month, int day)
{
    const std::vector<Row>& table = SunDays();
    // Each lookup scans from the start and throws when no row matches.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].Int("year") == year && table[i].Int("month") == month && table[i].Int("day") == day)
            return i;
    throw std::runtime_error("no reference for that date");
}

}  // namespace

SunDay SunAtNoon(int year, int month, int day)
{
    const Row& r = SunDays()[SunDayIndex(year, month, day)];
    return {r.Number("eot_s"), r.Number("dec_deg")};
}

SunDay SunAt(int year, int month, int day, double hoursUT)
{
    const std::vector<Row>& table = SunDays();
    const std::size_t i = SunDayIndex(year, month, day);
    // Offset from noon in days: 18 h UT gives +0.25, and 6 h gives -0.25.
    const double days = (hoursUT - 12.0) / 24.0;
    // The neighbouring noon on that side, or on the other at the ends of the table.
    std::size_t j = days < 0.0 ? i - 1 : i + 1;
    // At the first row a morning time pairs with row 1, and at the last row an afternoon pairs
    // with the row before. w then comes out negative, so the value is extrapolated along that
    // pair; for example, i = 0 and days = -0.25 give w = -0.25.
    if (i == 0 && days < 0.0)
        j = 1;
    if (j >= table.size())
        j = i - 1;
    // Dividing by j - i, which is ±1, gives the fraction toward j: days = -0.25 with j = i - 1
    // gives w = 0.25.
    const double w = days / (static_cast<double>(j) - static_cast<double>(i));
    const auto between = [&](const char* column) {
        return table[i].Number(column) + w * (table[j].Number(column) - table[i].Number(column));
    };
    return {between("eot_s"), between("dec_deg")};
}

std::optional<double> NumberAt(std::string_view text, std::size_t pos)
{
    // Only spaces are skipped. The result is nullopt at the end of the text or when
    // std::from_chars finds no number there, a leading '+' included.
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos >= text.size())
        return std::nullopt;
    double v = 0.0;
    const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), v);
    if (result.ec != std::errc())
        return std::nullopt;
    return v;
}

std::optional<double> BracketedNumber(std::string_view text)
{
    // Takes the last " ( ", so "A ( 1 ) ( 2 )" gives 2.
    const std::size_t open = text.rfind(" ( ");
    if (open == std::string_view::npos)
        return std::nullopt;
    return NumberAt(text, open + 3);
}

std::optional<double> MinutesSecondsValue(std::string_view text)
{
    const std::size_t mn = text.find(" mn ");
    if (mn == std::string_view::npos)
        return std::nullopt;
    const auto minutes = NumberAt(text, 0);
    const auto seconds = NumberAt(text, mn + 4);
    if (!minutes || !seconds)
        return std::nullopt;
    // The sign comes from the first character, since the seconds carry none: "-3 mn 20 s" is -180
    // - 20 = -200, and "-0 mn 20 s" is -20.
    const bool negative = !text.empty() && text[0] == '-';
    return negative ? *minutes * 60.0 - *seconds : *minutes * 60.0 + *seconds;
}

std::optional<double> HoursValue(std::string_view text)
{
    bool negative = false;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    // The sign is read once, before the first number, and applied to the total: "-2 h 15 min" is
    // -2.25.
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    double total = 0.0;
    bool any = false;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ')
            ++end;
        const auto number = NumberAt(text.substr(pos, end - pos), 0);
        if (!number)
            break;
        // The unit must follow its number after exactly one space.
        std::size_t unitStart = end + 1;
        std::size_t unitEnd = unitStart;
        while (unitEnd < text.size() && text[unitEnd] != ' ')
            ++unitEnd;
        // A number with nothing after it fails the whole text. An unknown unit instead stops the
        // loop and keeps the sum so far.
        if (unitStart >= text.size())
            return std::nullopt;
        const std::string_view unit = text.substr(unitStart, unitEnd - unitStart);
        if (unit == "h")
            total += *number;
        else if (unit == "min")
            total += *number / 60.0;
        else if (unit == "s")
            total += *number / 3600.0;
        else
            break;
        any = true;
        pos = unitEnd;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    // Nothing parsed, for example an empty text or one not starting with a number, gives nullopt.
    if (!any)
        return std::nullopt;
    return negative ? -total : total;
}

}  // namespace pageref
