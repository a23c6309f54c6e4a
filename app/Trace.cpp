/*
 * Builds and writes the trace file in the data folder. WriteTraceHeader writes a header describing
 * the system, then each Trace call formats a message and WriteTraceLine appends it with the time
 * of day. Both Trace and WriteTraceLine catch every exception, so a failure to format or write
 * loses only that line.
 */
#include "app/Trace.h"

#include "app/Formatting.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/TextFile.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {

const char* const kRuleEquals = "================================================================\n";
const char* const kRuleDashes = "----------------------------------------------------------------\n";

std::string TwoDigits(int v)
{
    char buf[16];
    // Zero-padded to two digits: 7 gives "07".
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string DateTimeText(const DateTimeFields& t)
{
    char buf[64];
    // Fields are zero-padded: month 3 gives "03" and minute 5 gives "05".
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

DateTimeFields Now() { return GetServices().LocalNow(); }

// A label padded to 25 characters and ": ".
std::string Label(const std::string& label) { return label + std::string(25 - label.size(), ' ') + ": "; }

std::string VersionText(const LibraryVersion& v)
{
    return FormatNumber(v.major, -1) + "." + FormatNumber(v.minor, -1);
}

// Maps the kind numbers 1 to 6 to names, and any other value prints "unknown!".
const char* OsKindText(int kind)
{
    switch (kind) {
    case 1: return "Windows 95.";
    case 2: return "Windows 98.";
    case 3: return "Windows NT 4.";
    case 4: return "Windows 2000.";
    case 5: return "Windows Millenium Edition.";
    case 6: return "Windows XP.";
    default: return "unknown!";
    }
}

}  // namespace

std::filesystem::path TraceFilePath() { return paths::DataFolder() / paths::kTraceFile; }

std::string FormatTraceHeader(const SystemFacts& facts)
{
    std::string h;
    h += kRuleEquals;
    h += " Horavel Trace File for Technical Support.\n";
    h += kRuleEquals;
    h += "\n";
    // The clock is read here and again at the end of the header, so the two times are separate
    // readings.
    h += DateTimeText(Now()) + "  Application Start-up.\n";
    h += "\n";
    h += kRuleDashes;
    h += "          System Configuration:\n";
    h += kRuleDashes;
    h += Label("OS Version") + OsKindText(facts.osKind) + "\n";
    h += Label("OS String") + facts.osVersionText + "\n";
    h += Label("OS Service") + facts.osServiceText + "\n";
    h += Label("Shell32.dll version") + VersionText(facts.shell32) + "\n";
    h += Label("Shlwapi.dll version") + VersionText(facts.shlwapi) + "\n";
    h += Label("Comctrl32.dll version") + VersionText(facts.comctl32) + "\n";
    // Computer and user names are left out when empty, and a missing printer prints "None!".
    if (!facts.computerName.empty())
        h += Label("Computer Name") + facts.computerName + "\n";
    if (!facts.userName.empty())
        h += Label("User Name") + facts.userName + "\n";
    if (facts.defaultPrinter) {
        h += Label("Default Printer Name") + facts.defaultPrinter->deviceName + "\n";
        h += Label("Printer Driver Name") + facts.defaultPrinter->driverName + "\n";
        h += Label("Printer Port Name") + facts.defaultPrinter->portName + "\n";
    } else {
        h += Label("Default Printer Name") + "None!\n";
    }
    h += Label("System default Language") + facts.systemLanguage + "\n";
    h += Label("Installed physical RAM") + FormatNumber(static_cast<double>(facts.totalRamMB), -1) + " MBytes\n";
    h += Label("Available physical RAM") + FormatNumber(static_cast<double>(facts.availableRamMB), -1) +
         " MBytes\n";
    h += Label("Screen resolution") + FormatNumber(facts.screenWidth, -1) + " x " +
         FormatNumber(facts.screenHeight, -1) + "\n";
    // Without a colour depth, the line says so instead of giving a number.
    if (facts.colorBits)
        h += Label("Color resolution") + FormatNumber(*facts.colorBits, -1) + " bits/pixel\n";
    else
        h += Label("Color resolution") + "unable to gather informations\n";
    h += kRuleDashes;
    h += DateTimeText(Now()) + " : Application Started.\n";
    h += kRuleDashes;
    h += "\n";
    return h;
}

void WriteTraceHeader() { WriteTraceHeader(GatherSystemFacts()); }

// The header goes through WriteAtomic, while each later line is appended by WriteTraceLine.
void WriteTraceHeader(const SystemFacts& facts)
{
    textfile::WriteAtomic(TraceFilePath(), FormatTraceHeader(facts));
}

void WriteTraceLine(std::string_view text)
{
    try {
        const DateTimeFields now = Now();
        // Lines start with "HH:MM:SS" and two spaces. The prefix keeps line non-empty, so back()
        // always has a character.
        std::string line = TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second) + "  ";
        line.append(text);
        if (line.back() != '\n')
            line += '\n';
        // A link put in place of the file leads nowhere another user chose.
        textfile::AppendToFile(TraceFilePath(), line);
    } catch (...) {
        // Tracing must never stop the program.
    }
}

void Trace(const char* format, ...)
{
    // Formatting runs under the "C" locale, switched for this thread only, so numbers keep "." as
    // the decimal point whatever locale the user set. The locale object is made once.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    try {
        std::vector<char> buffer(512);
        // vsnprintf returns the length without the terminating zero, so needed equal to the size
        // means the text was cut. A 600-character message is cut at 512, retried at 1024 and fits.
        // va_start is redone each round because a va_list cannot be reused once read.
        for (;;) {
            va_list args;
            va_start(args, format);
            const locale_t previous = uselocale(cLocale);
            const int needed = std::vsnprintf(buffer.data(), buffer.size(), format, args);
            uselocale(previous);
            va_end(args);
            // A format error drops the message silently.
            if (needed < 0)
                return;
            if (static_cast<size_t>(needed) < buffer.size())
                break;
            buffer.resize(buffer.size() * 2);
        }
        WriteTraceLine(buffer.data());
    } catch (...) {
        // Tracing must never stop the program.
    }
}
