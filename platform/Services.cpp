/*
 * Implements the helpers declared with the services interface, the clock helpers of Services, and
 * SystemServices, its display-less implementation. Message box answers come from the type bits,
 * file chooser filters are parsed from the bar-separated form, and calendar fields are converted
 * through std::chrono day counts. Shell targets are checked before anything is opened. The
 * Services clock helpers rest only on NowMs and ZoneAt, which SystemServices answers from the
 * system clock and localtime_r. GetServices makes a SystemServices on first use in a process-wide
 * pointer, and SetServices swaps that pointer.
 */
#include "platform/Services.h"

#include "platform/AsciiText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// True when any byte is a control character, a space (0x20) or DEL. Bytes of 0x80 and above pass,
// since the cast to unsigned char keeps them above 0x20.
bool HasControlOrBlank(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F;
    });
}

// Only spaces and tabs are stripped, at both ends; other whitespace such as a carriage return
// stays.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Rounds toward negative infinity, where C++ division truncates toward zero. FloorDiv(-1, 86400)
// gives -1, not 0, so the second before 1970 falls on the previous day. b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The longest address opened or fetched.
constexpr size_t kMaxUrl = 4096;

// http(s)://host... with a host and nothing that a shell or a URL parser could split on.
bool IsWebUrl(std::string_view url)
{
    // The length and blank checks come before the scheme test, so over-long text or text with
    // spaces is refused whatever its scheme.
    if (url.size() > kMaxUrl || HasControlOrBlank(url))
        return false;
    size_t start = 0;
    if (ascii::StartsWithNoCase(url, "http://"))
        start = 7;
    else if (ascii::StartsWithNoCase(url, "https://"))
        start = 8;
    else
        return false;
    return start < url.size() && url[start] != '/' && url[start] != '?' && url[start] != '#' &&
           url[start] != ':' && url[start] != '@';
}

// mailto: with one address and, as its only headers, a subject and a body: other headers
// ("attach", "cc", "to"...) would let a link add files or recipients to the message.
bool IsMailToUrl(std::string_view url)
{
    if (url.size() > kMaxUrl || HasControlOrBlank(url) || !ascii::StartsWithNoCase(url, "mailto:"))
        return false;
    url.remove_prefix(7);
    const size_t query = url.find('?');
    const std::string_view address = url.substr(0, query);
    const size_t at = address.find('@');
    // There must be exactly one '@', with text on both sides and none of the listed separators or
    // escapes. "a@b" passes, while "@b", "a@", "a@b@c", "a,b@c" and "a%40b@c" fail.
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos ||
        address.find_first_of(",;%&=<>\"\\") != std::string_view::npos)
        return false;
    if (query == std::string_view::npos)
        return true;
    std::string_view headers = url.substr(query + 1);
    // Each '&'-separated header must start, case-insensitively, with subject= or body=. An empty
    // header, as in "mailto:a@b?" or after a trailing '&', starts with neither and fails.
    while (true) {
        const size_t end = headers.find('&');
        const std::string_view header = headers.substr(0, end);
        if (!ascii::StartsWithNoCase(header, "subject=") && !ascii::StartsWithNoCase(header, "body="))
            return false;
        if (end == std::string_view::npos)
            return true;
        headers.remove_prefix(end + 1);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Message boxes

std::vector<int> MessageBoxButtons(unsigned type)
{
    // Only the low four bits choose the buttons; icon and default-button bits are ignored. Type
    // values 6 to 15 fall to the single OK button.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxDefaultAnswer(unsigned type)
{
    const std::vector<int> buttons = MessageBoxButtons(type);
    // MB_DEFBUTTON2 (0x100) gives index 1. For MB_OK with MB_DEFBUTTON3 the index is 2, past the
    // only button, so IDOK is returned.
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBoxCancelAnswer(unsigned type)
{
    const std::vector<int> buttons = MessageBoxButtons(type);
    // Preference order: MB_YESNO gives IDNO, MB_ABORTRETRYIGNORE gives IDABORT, and MB_OK falls
    // through to IDOK.
    for (int preferred : {IDCANCEL, IDNO, IDABORT})
        if (std::find(buttons.begin(), buttons.end(), preferred) != buttons.end())
            return preferred;
    return buttons.front();
}

// ---------------------------------------------------------------------------------------
// File choosers

std::vector<FileFilter> ParseFileFilter(std::string_view filter)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Splits on every '|', keeping empty pieces, so "A|*.a||" gives "A", "*.a", "", "". The <=
    // makes an empty filter yield one empty piece, and so no filters.
    while (start <= filter.size()) {
        const size_t bar = filter.find('|', start);
        const size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    // Pieces pair up as label and patterns. The label is kept untrimmed; only the test for
    // emptiness uses the trimmed form, so an empty label at an even index ends the list.
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view label = Trim(parts[i]);
        if (label.empty())
            break;  // "||" ends the list
        FileFilter f;
        f.label = std::string(parts[i]);
        if (i + 1 < parts.size()) {
            std::string_view patterns = parts[i + 1];
            size_t p = 0;
            // Patterns are split on ';', trimmed, and emptied ones dropped: " *.a ; ;*.b" gives
            // {"*.a", "*.b"}.
            while (p <= patterns.size()) {
                const size_t semi = patterns.find(';', p);
                const size_t e = semi == std::string_view::npos ? patterns.size() : semi;
                const std::string_view one = Trim(patterns.substr(p, e - p));
                if (!one.empty())
                    f.patterns.emplace_back(one);
                if (semi == std::string_view::npos)
                    break;
                p = semi + 1;
            }
        }
        // A label with no patterns, or a trailing label with no pattern piece, gets "*".
        if (f.patterns.empty())
            f.patterns.emplace_back("*");
        filters.push_back(std::move(f));
    }
    return filters;
}

std::string NormaliseExtension(std::string_view extension)
{
    extension = Trim(extension);
    // Only one leading '*' and then one '.' are removed. "*.cds" gives "cds"; "*.*" leaves "*",
    // which contains a wildcard, so the result is empty.
    if (!extension.empty() && extension.front() == '*')
        extension.remove_prefix(1);
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    if (extension.find_first_of("*?/\\") != std::string_view::npos)
        return {};
    return std::string(extension);
}

fs::path WithDefaultExtension(const fs::path& file, std::string_view extension)
{
    const std::string ext = NormaliseExtension(extension);
    // The path is returned unchanged for an empty extension, a path with no file name such as
    // "dir/", or a name that already has one. "name." counts as having the extension ".".
    if (ext.empty() || !file.has_filename() || !file.extension().empty())
        return file;
    fs::path out = file;
    out += "." + ext;
    return out;
}

// ---------------------------------------------------------------------------------------
// Calendar

DateTimeFields BreakDownUtc(std::int64_t unixSeconds)
{
    using namespace std::chrono;
    // Floor division keeps secondOfDay within 0..86399 for negative instants. -1 gives day -1 and
    // second 86399, which is 1969-12-31 23:59:59.
    const std::int64_t dayNumber = FloorDiv(unixSeconds, 86400);
    const std::int64_t secondOfDay = unixSeconds - dayNumber * 86400;
    const sys_days day{days{dayNumber}};
    const year_month_day ymd{day};
    DateTimeFields f;
    f.year = static_cast<int>(ymd.year());
    f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    f.hour = static_cast<int>(secondOfDay / 3600);
    f.minute = static_cast<int>(secondOfDay / 60 % 60);
    f.second = static_cast<int>(secondOfDay % 60);
    f.milliseconds = 0;
    // c_encoding numbers days 0 Sunday to 6 Saturday, as DateTimeFields does; day 0 is a Thursday,
    // giving 4.
    f.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    return f;
}

std::int64_t FieldsToUnix(const DateTimeFields& fields)
{
    using namespace std::chrono;
    // The month carries into the year by floor division. Month 13 gives index 12, so the year is
    // y+1 and the month 1; month 0 gives index -1, so the year is y-1 and the month 12.
    const std::int64_t monthIndex = static_cast<std::int64_t>(fields.month) - 1;
    std::int64_t y = fields.year + FloorDiv(monthIndex, 12);
    const auto m = static_cast<unsigned>(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1);
    // The year is pinned to the range chrono::year accepts rather than carried further.
    y = std::clamp<std::int64_t>(y, -32767, 32767);
    const sys_days first{year{static_cast<int>(y)} / month{m} / 1};
    // Day, hour, minute and second are added linearly without range checks. Day 0 is the last day
    // of the previous month, and hour -1 is the last hour of the previous day.
    const std::int64_t dayNumber = first.time_since_epoch().count() + (static_cast<std::int64_t>(fields.day) - 1);
    return dayNumber * 86400 + static_cast<std::int64_t>(fields.hour) * 3600 +
           static_cast<std::int64_t>(fields.minute) * 60 + fields.second;
}

// ---------------------------------------------------------------------------------------
// Addresses

bool IsFetchableUrl(std::string_view url) { return IsWebUrl(url); }

std::optional<ShellTarget> ResolveShellTarget(std::string_view target, const std::vector<fs::path>& allowedFolders)
{
    if (target.empty())
        return std::nullopt;
    if (IsWebUrl(target))
        return ShellTarget{false, std::string(target), {}};
    // A mailto target that fails the stricter check is refused outright, never tried as a file.
    if (ascii::StartsWithNoCase(target, "mailto:")) {
        if (IsMailToUrl(target))
            return ShellTarget{false, std::string(target), {}};
        return std::nullopt;
    }
    // Anything else must be a local file given by its absolute path.
    if (target.front() != '/' || target.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::error_code ec;
    // canonical resolves ".", ".." and symbolic links and fails for a missing file, so the checks
    // below see the real file.
    const fs::path file = fs::canonical(fs::path(target), ec);
    if (ec || !fs::is_regular_file(file, ec) || ec)
        return std::nullopt;
    // Pages and text files only: any other file there (the programs, a desktop entry) could
    // start something.
    const std::string extension = ascii::Lower(file.extension().string());
    if (extension != ".html" && extension != ".htm" && extension != ".txt")
        return std::nullopt;
    for (const fs::path& folder : allowedFolders) {
        // Folders are canonicalised too, so one given through a link still matches; folders that
        // cannot be resolved are skipped.
        const fs::path root = fs::canonical(folder, ec);
        if (ec || root.empty())
            continue;
        // With root /data, /data/help/a.html gives "help/a.html" and is accepted, while /etc/a.txt
        // gives "../etc/a.txt" and the root itself gives ".", both refused.
        const fs::path rel = file.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != ".." && *rel.begin() != ".")
            return ShellTarget{true, {}, file};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Clock helpers

std::int64_t Services::Now() const { return FloorDiv(NowMs(), 1000); }

DateTimeFields Services::ToLocal(std::int64_t unixSeconds) const
{
    // The offset is taken at the UTC instant itself and added before the fields are broken down.
    return BreakDownUtc(unixSeconds + ZoneAt(unixSeconds).utcOffsetSeconds);
}

DateTimeFields Services::LocalNow() const
{
    const std::int64_t ms = NowMs();
    const std::int64_t s = FloorDiv(ms, 1000);
    DateTimeFields f = ToLocal(s);
    // With floor division the remainder always lies in 0..999: -1500 ms gives s = -2 and 500 ms.
    f.milliseconds = static_cast<int>(ms - s * 1000);
    return f;
}

DateTimeFields Services::UtcNow() const
{
    const std::int64_t ms = NowMs();
    const std::int64_t s = FloorDiv(ms, 1000);
    DateTimeFields f = BreakDownUtc(s);
    f.milliseconds = static_cast<int>(ms - s * 1000);
    return f;
}

std::int64_t Services::FromLocal(const DateTimeFields& local, LocalRule rule) const
{
    // The local fields are first read as if they were UTC; the zone offset is then subtracted.
    const std::int64_t asUtc = FieldsToUnix(local);
    if (rule == LocalRule::StandardTime) {
        // The standard offset is estimated at the fields read as UTC, then read again at the
        // corrected instant, so a standard offset that changes nearby is taken as in force at the
        // result.
        const int guess = ZoneAt(asUtc).standardOffsetSeconds;
        return asUtc - ZoneAt(asUtc - guess).standardOffsetSeconds;
    }
    // Offsets a day either side: zones change offset far less often than that.
    const int before = ZoneAt(asUtc - 86400).utcOffsetSeconds;
    const int after = ZoneAt(asUtc + 86400).utcOffsetSeconds;
    std::optional<std::int64_t> best;
    for (int offset : {before, after}) {
        const std::int64_t t = asUtc - offset;
        if (ZoneAt(t).utcOffsetSeconds == offset && (!best || t < *best))
            best = t;
    }
    return best ? *best : asUtc - before;
}

// ---------------------------------------------------------------------------------------
// SystemServices

int SystemServices::MessageBox(const std::string& text, const std::string& caption, unsigned type, unsigned)
{
    // The message goes to standard error and the cancel answer is returned, so callers go on as if
    // the user declined.
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? "Horavel" : caption.c_str(), text.c_str());
    return MessageBoxCancelAnswer(type);
}

int SystemServices::DoModal(ModalDialog&) { return IDCANCEL; }

bool SystemServices::ShellOpen(const std::string&) { return false; }

bool SystemServices::ShowHelpPage(const fs::path&) { return false; }

std::optional<fs::path> SystemServices::FileDialog(bool, const FileDialogRequest&) { return std::nullopt; }

bool SystemServices::ChooseFont(FontChoice&) { return false; }

bool SystemServices::ChooseColor(gdi::COLORREF&, std::array<gdi::COLORREF, 16>&) { return false; }

bool SystemServices::SetClipboardImage(const gdi::Image&, gdi::Size) { return false; }

bool SystemServices::SetClipboardMetafile(std::string, const std::string&) { return false; }

std::int64_t SystemServices::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ZoneState SystemServices::ZoneAt(std::int64_t unixSeconds) const
{
    // tzset runs once per process, through a static initialiser, so that the global timezone read
    // below is set before localtime_r is used.
    static const bool initialised = (::tzset(), true);
    (void)initialised;
    const auto local = [](std::int64_t t, std::tm& out) {
        const std::time_t tt = static_cast<std::time_t>(t);
        return ::localtime_r(&tt, &out) != nullptr;
    };
    std::tm tm{};
    // When the instant cannot be converted, a zero state is returned, which reads as UTC without
    // daylight saving.
    if (!local(unixSeconds, tm))
        return {};
    ZoneState z;
    z.utcOffsetSeconds = static_cast<int>(tm.tm_gmtoff);
    z.daylight = tm.tm_isdst > 0;
    z.standardOffsetSeconds = z.utcOffsetSeconds;
    if (z.daylight) {
        // The standard offset is the one in force at a nearby time without daylight saving.
        z.standardOffsetSeconds = static_cast<int>(-timezone);
        // Probes half a year and then a quarter of a year on either side; the first probe without
        // daylight saving gives the standard offset.
        for (std::int64_t delta : {182, -182, 91, -91}) {
            std::tm other{};
            if (local(unixSeconds + delta * 86400, other) && other.tm_isdst == 0) {
                z.standardOffsetSeconds = static_cast<int>(other.tm_gmtoff);
                break;
            }
        }
        // For example, +7200 now with +3600 standard gives a daylight offset of 3600.
        z.daylightOffsetSeconds = z.utcOffsetSeconds - z.standardOffsetSeconds;
    }
    return z;
}

std::string SystemServices::ZoneId() const
{
    // "zoneinfo/" is 9 characters, so "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris".
    const auto afterZoneinfo = [](const std::string& path) -> std::string {
        const size_t at = path.find("zoneinfo/");
        return at == std::string::npos ? std::string() : path.substr(at + 9);
    };
    // Sources are tried in order: TZ, with a leading ':' dropped and any path cut after zoneinfo/;
    // then the first trimmed line of /etc/timezone; then the target of the /etc/localtime link;
    // and finally "UTC".
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string id = tz[0] == ':' ? tz + 1 : tz;
        const std::string inside = afterZoneinfo(id);
        return inside.empty() ? id : inside;
    }
    if (std::ifstream in("/etc/timezone"); in) {
        std::string line;
        if (std::getline(in, line) && !Trim(line).empty())
            return std::string(Trim(line));
    }
    std::error_code ec;
    const fs::path link = fs::read_symlink("/etc/localtime", ec);
    if (!ec) {
        const std::string inside = afterZoneinfo(link.string());
        if (!inside.empty())
            return inside;
    }
    return "UTC";
}

HttpResponse SystemServices::HttpGet(const std::string& url, int)
{
    HttpResponse r;
    // Only the shape of the address is checked. A valid address still fails, with Other, since
    // nothing is fetched here.
    if (!IsFetchableUrl(url)) {
        r.failure = HttpFailure::InvalidUrl;
        r.error = "not an http or https address: " + url;
        return r;
    }
    r.failure = HttpFailure::Other;
    r.error = "no network access without the desktop services";
    return r;
}

// ---------------------------------------------------------------------------------------

namespace {
// Null until the first GetServices call, and again after SetServices(nullptr).
std::unique_ptr<Services> g_services;
}

Services& GetServices()
{
    // Created on first use, so after a null is installed the next call brings back a fresh
    // SystemServices.
    if (!g_services)
        g_services = std::make_unique<SystemServices>();
    return *g_services;
}

std::unique_ptr<Services> SetServices(std::unique_ptr<Services> services)
{
    // The previous services pass to the caller; references taken from GetServices before the swap
    // stay valid only while the caller keeps that object.
    std::unique_ptr<Services> previous = std::move(g_services);
    g_services = std::move(services);
    return previous;
}
