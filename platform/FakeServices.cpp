/*
 * Implements the test doubles declared in the header. FakeServices answers each desktop request
 * from queues or maps the test filled beforehand, and appends a record of the call to a public
 * vector. FakeTimerService keeps its own list of timers and fires them only inside Advance. Three
 * scoped installers put a fake into the global slot and restore the previous occupant on
 * destruction. Queued answers are consumed front first, one per call, so their order must match
 * the order in which the code under test makes its calls.
 */
#include "platform/FakeServices.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------
// FakeZone

FakeZone FakeZone::European(std::string id, int standardOffsetSeconds, int firstYear, int lastYear)
{
    FakeZone zone;
    zone.id = std::move(id);
    zone.standardOffsetSeconds = standardOffsetSeconds;
    // Steps back from the 31st at 01:00 UTC by dayOfWeek whole days; March and October both have
    // 31 days, so this is the last Sunday when dayOfWeek counts Sunday as 0.
    const auto lastSundayOneAm = [](int year, int month) {
        DateTimeFields last{year, month, 31, 1, 0, 0, 0, 0};
        const std::int64_t t = FieldsToUnix(last);
        return t - static_cast<std::int64_t>(BreakDownUtc(t).dayOfWeek) * 86400;
    };
    for (int year = firstYear; year <= lastYear; ++year)
        zone.daylightPeriods.emplace_back(lastSundayOneAm(year, 3), lastSundayOneAm(year, 10));
    return zone;
}

// ---------------------------------------------------------------------------------------
// FakeServices

int FakeServices::MessageBox(const std::string& text, const std::string& caption, unsigned type, unsigned helpId)
{
    // The recorded answer is the one returned, so a test can check which button the code under
    // test received.
    int answer = MessageBoxDefaultAnswer(type);
    if (!messageBoxAnswers_.empty()) {
        answer = messageBoxAnswers_.front();
        messageBoxAnswers_.pop_front();
    }
    messageBoxes.push_back(MessageBoxCall{text, caption, type, helpId, answer});
    return answer;
}

void FakeServices::SetDialogScript(int templateId, std::function<int(ModalDialog&)> script)
{
    dialogScripts_[templateId] = std::move(script);
}

int FakeServices::DoModal(ModalDialog& dialog)
{
    dialogsRun.push_back(dialog.TemplateId());
    const auto it = dialogScripts_.find(dialog.TemplateId());
    if (it == dialogScripts_.end())
        return defaultDialogResult_;
    // A copy, so that a script may replace scripts while it runs.
    const std::function<int(ModalDialog&)> script = it->second;
    return script(dialog);
}

bool FakeServices::ShellOpen(const std::string& target)
{
    const std::optional<ShellTarget> resolved = ResolveShellTarget(target, ShellOpenFolders());
    // A target that ResolveShellTarget rejects is never opened, whatever the desktop flags say,
    // yet the call is still recorded.
    const bool opened = resolved && (resolved->isFile ? desktopOpensFiles_ : desktopOpensAddresses_);
    shellOpens.push_back(ShellOpenCall{target, opened});
    return opened;
}

bool FakeServices::ShowHelpPage(const fs::path& page)
{
    const std::optional<ShellTarget> resolved = ResolveShellTarget(page.string(), ShellOpenFolders());
    // Only file targets count as help pages; a refused page is not recorded.
    if (!resolved || !resolved->isFile)
        return false;
    helpPagesShown.push_back(page);
    return true;
}

std::optional<fs::path> FakeServices::FileDialog(bool save, const FileDialogRequest& request)
{
    auto& answers = save ? saveAnswers_ : openAnswers_;
    std::optional<fs::path> answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // A queued nullopt stays a cancel; only a real path gains the default extension, and the
    // record holds the path after that change.
    if (answer)
        answer = WithDefaultExtension(*answer, request.defaultExtension);
    fileDialogs.push_back(FileDialogCall{save, request, answer});
    return answer;
}

bool FakeServices::ChooseFont(FontChoice& choice)
{
    fontRequests.push_back(choice);
    // An empty queue and a queued nullopt both cancel and leave the caller's choice as it was.
    if (fontAnswers_.empty())
        return false;
    const std::optional<FontChoice> answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    if (!answer)
        return false;
    choice = *answer;
    return true;
}

bool FakeServices::ChooseColor(gdi::COLORREF& color, std::array<gdi::COLORREF, 16>&)
{
    colorRequests.push_back(color);
    if (colorAnswers_.empty())
        return false;
    const std::optional<gdi::COLORREF> answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    if (!answer)
        return false;
    color = *answer;
    return true;
}

bool FakeServices::SetClipboardImage(const gdi::Image& image, gdi::Size pixelsPerInch)
{
    if (image.IsNull())
        return false;
    // Each write replaces the whole clipboard, so an image written after a metafile drops the
    // metafile bytes.
    clipboard = Clipboard{image, {}, {}, pixelsPerInch};
    ++clipboardWrites;
    return true;
}

bool FakeServices::SetClipboardMetafile(std::string bytes, const std::string& mimeType)
{
    if (bytes.empty() || mimeType.empty())
        return false;
    clipboard = Clipboard{std::nullopt, mimeType, std::move(bytes), {}};
    ++clipboardWrites;
    return true;
}

ZoneState FakeServices::ZoneAt(std::int64_t unixSeconds) const
{
    ZoneState z;
    z.standardOffsetSeconds = zone_.standardOffsetSeconds;
    // The end of a period is exclusive, so at that exact second the zone is on standard time.
    // Example: standard 3600 inside a period gives a UTC offset of 7200.
    z.daylight = std::any_of(zone_.daylightPeriods.begin(), zone_.daylightPeriods.end(), [&](const auto& p) {
        return unixSeconds >= p.first && unixSeconds < p.second;
    });
    z.daylightOffsetSeconds = z.daylight ? zone_.daylightOffsetSeconds : 0;
    z.utcOffsetSeconds = z.standardOffsetSeconds + z.daylightOffsetSeconds;
    return z;
}

HttpResponse FakeServices::HttpGet(const std::string& url, int timeoutMs)
{
    httpRequests.push_back(HttpCall{url, timeoutMs});
    HttpResponse r;
    // The address check comes first, so an invalid URL fails with InvalidUrl even if a response
    // was set for it.
    if (!IsFetchableUrl(url)) {
        r.failure = HttpFailure::InvalidUrl;
        r.error = "not an http or https address: " + url;
        return r;
    }
    const auto it = httpResponses_.find(url);
    if (it != httpResponses_.end())
        return it->second;
    r.failure = HttpFailure::ConnectionFailed;
    r.error = "no response scripted for " + url;
    return r;
}

void FakeServices::BeginWaitCursor()
{
    ++waitCursorBegins;
    ++waitCursorDepth;
    waitCursorMaxDepth = std::max(waitCursorMaxDepth, waitCursorDepth);
}

void FakeServices::EndWaitCursor()
{
    // Unmatched ends stop at zero, so the depth never drops below zero.
    if (waitCursorDepth > 0)
        --waitCursorDepth;
}

bool FakeServices::PrintSetup()
{
    ++printSetups;
    if (printSetupAnswers_.empty())
        return false;
    const std::optional<PrinterInfo> chosen = printSetupAnswers_.front();
    printSetupAnswers_.pop_front();
    if (!chosen)
        return false;
    printer_ = *chosen;
    // paperChosen is forced true whatever the queued printer held.
    printer_.paperChosen = true;
    return true;
}

// ---------------------------------------------------------------------------------------
// FakeTimerService

void FakeTimerService::Advance(std::int64_t ms)
{
    // A nested call would rescan timers_ while the outer loop is firing, so it is refused.
    if (advancing_)
        throw std::logic_error("FakeTimerService::Advance called from a timer callback");
    advancing_ = true;
    // A negative ms counts as zero, so the clock never moves back.
    const std::int64_t target = nowMs_ + std::max<std::int64_t>(ms, 0);
    for (;;) {
        auto next = timers_.end();
        // Each pass rescans the whole list for the earliest timer due by target, with ties broken
        // by order. A callback may add, remove or restart entries, which would invalidate any
        // iterator held across it.
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->dueMs > target)
                continue;
            if (next == timers_.end() || it->dueMs < next->dueMs ||
                (it->dueMs == next->dueMs && it->order < next->order))
                next = it;
        }
        if (next == timers_.end())
            break;
        nowMs_ = next->dueMs;
        // Rescheduled before the callback, so a Start or Stop made inside it overrides this next
        // due time.
        next->dueMs += next->periodMs;
        // Copied out because the callback may erase this entry and move the vector.
        TimerHost* host = next->host;
        const int id = next->id;
        try {
            host->OnTimer(id);  // may change timers_
        } catch (...) {
            advancing_ = false;
            throw;
        }
    }
    // The clock ends on the target even when the last timer fell due earlier.
    nowMs_ = target;
    advancing_ = false;
}

bool FakeTimerService::IsRunning(const TimerHost& host, int id) const { return PeriodOf(host, id) >= 0; }

int FakeTimerService::PeriodOf(const TimerHost& host, int id) const
{
    for (const Entry& e : timers_)
        if (e.host == &host && e.id == id)
            return e.periodMs;
    return -1;
}

void FakeTimerService::Start(TimerHost& host, int id, int periodMs)
{
    for (Entry& e : timers_) {
        if (e.host == &host && e.id == id) {
            e.periodMs = periodMs;
            e.dueMs = nowMs_ + periodMs;
            // A restart gets a fresh order, so it fires after timers set earlier for the same
            // instant.
            e.order = nextOrder_++;
            return;
        }
    }
    timers_.push_back(Entry{&host, id, periodMs, nowMs_ + periodMs, nextOrder_++});
}

bool FakeTimerService::Stop(TimerHost& host, int id)
{
    const auto before = timers_.size();
    std::erase_if(timers_, [&](const Entry& e) { return e.host == &host && e.id == id; });
    return timers_.size() != before;
}

void FakeTimerService::StopAll(TimerHost& host)
{
    std::erase_if(timers_, [&](const Entry& e) { return e.host == &host; });
}

// ---------------------------------------------------------------------------------------
// Scoped installers

ScopedFakeServices::ScopedFakeServices()
{
    auto fake = std::make_unique<FakeServices>();
    // The pointer is taken before ownership moves into the global slot; it stays valid until the
    // destructor puts the previous services back.
    fake_ = fake.get();
    previous_ = SetServices(std::move(fake));
}

ScopedFakeServices::~ScopedFakeServices() { SetServices(std::move(previous_)); }

ScopedFakeTimers::ScopedFakeTimers()
{
    auto fake = std::make_unique<FakeTimerService>();
    fake_ = fake.get();
    previous_ = SetTimerService(std::move(fake));
}

ScopedFakeTimers::~ScopedFakeTimers() { SetTimerService(std::move(previous_)); }

ScopedMemoryProfile::ScopedMemoryProfile()
{
    auto profile = std::make_unique<MemoryProfile>();
    profile_ = profile.get();
    previous_ = SetProfile(std::move(profile));
}

ScopedMemoryProfile::~ScopedMemoryProfile() { SetProfile(std::move(previous_)); }
