// The view's commands run through a router as the menus run them: drawing options on the
// dial or on the defaults of new dials, steps and style shapes, page frames, the dialogs
// they open, the help items, and the live shadow with its clock and timers, checked against
// python3-ephem at instants on the clocks of Paris and New York.
#include "DocTestSupport.h"
#include "ViewTestSupport.h"
#include "model/DialTestDials.h"

#include "app/Accessors.h"
#include "app/CHoravelApp.h"
#include "app/Trace.h"
#include "docview/CHoravelView.h"
#include "docview/CObjetBitmap.h"
#include "docview/CObjetTexte.h"
#include "docview/ColorTable.h"
#include "docview/ViewWindow.h"
#include "model/Astronomy.h"
#include "platform/FakeServices.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// A clock window that records what the view does to it: how often it is shown, how often its times
// are set, and the last legal and solar texts. It raises the caller's counter on construction and
// lowers it on destruction, so a test can see whether the view still holds a clock.
class RecordingClock : public ClockWindow {
public:
    explicit RecordingClock(int* alive) : alive_(alive) { ++*alive_; }
    ~RecordingClock() override { --*alive_; }
    void Show() override { ++shows; }
    void SetTimes(const std::string& legal, const std::string& solar) override
    {
        legalTime = legal;
        solarTime = solar;
        ++updates;
    }
    int shows = 0;
    int updates = 0;
    std::string legalTime;
    std::string solarTime;

private:
    // Not owned: the int it points to must outlive every clock made with it.
    int* alive_;
};

// Each test gets a fresh view and document from the fixture, plus fake timers that only fire when
// a test advances them.
class ViewCommands : public ViewFixture<> {
protected:
    // The router sees only the handlers the view has when it is built. Tests that install dialogs
    // build their router afterwards, since a handler such as anchoring exists only once its dialog
    // is set.
    CommandRouter Router() { return CommandRouter::Fixed({&View().Commands()}); }

    // Gives the document a horizontal dial at the given place. It clears the modified flag and
    // both invalidation counters, so later assertions count only what the commands do.
    CCadran& PutDial(double latitude = 47.24, double longitudeWest = -6.02, double zone = 1.0)
    {
        auto dial = dialtest::MakeDial<dialtest::HorizontalDial>(latitude, longitudeWest, zone, 2024, 0.0, 200, 200);
        // The reference points into the dial the document now owns and stays usable until another
        // dial replaces it.
        CCadran& ref = *dial;
        Doc().SetDial(std::move(dial));
        Doc().SetModifiedFlag(false);
        window_.invalidations = window_.erasingInvalidations = 0;
        return ref;
    }

    // A frame of the dial, active when asked.
    template <class Frame>
    Frame& AddFrame(CCadran& dial, bool active)
    {
        auto frame = std::make_unique<Frame>();
        frame->SetPosition(40, 30, 140, 80);
        frame->active = active ? 1 : 0;
        // The reference stays valid after later push_backs: the vector moves the unique_ptr, not
        // the frame it owns.
        Frame& ref = *frame;
        dial.frames.push_back(std::move(frame));
        return ref;
    }

    // Fake timers for the whole test: Advance fires every due timer, and IsRunning and PeriodOf
    // report the view's timers by id.
    ScopedFakeTimers timers_;
};

// ---------------------------------------------------------------- drawing options

TEST_F(ViewCommands, SwitchesWithoutADialChangeTheDefaultsOfNewDialsOnly)
{
    const CommandRouter router = Router();
    // Both are cleared first, so the checks show that the one command turns on the half-hour lines
    // along with the quarter-hour ones in the defaults.
    View().GetDefaultPrefs().halfHourLines = 0;
    View().GetDefaultPrefs().quarterHourLines = 0;
    ASSERT_TRUE(router.Execute(32789));
    EXPECT_EQ(View().GetDefaultPrefs().quarterHourLines, 1);
    EXPECT_EQ(View().GetDefaultPrefs().halfHourLines, 1);
    // With no dial there is nothing to repaint and nothing in the document to mark.
    EXPECT_EQ(window_.invalidations, 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(router.Update(32789).IsChecked());
}

TEST_F(ViewCommands, SwitchesWithADialChangeItsPreferencesMarkTheDocumentAndRepaint)
{
    CCadran& dial = PutDial();
    // Set on, so the toggle below must turn it off and the menu must first show it checked.
    dial.prefs.hourNumbers = 1;
    // A copy taken before the command, to prove that the command leaves the defaults alone.
    const CPrefs defaults = View().GetDefaultPrefs();
    const CommandRouter router = Router();

    ASSERT_TRUE(router.Update(32805).IsChecked());
    ASSERT_TRUE(router.Execute(32805));
    EXPECT_EQ(dial.prefs.hourNumbers, 0);
    EXPECT_FALSE(router.Update(32805).IsChecked());
    EXPECT_TRUE(Doc().IsModified());
    // One plain repaint, without erasing the background.
    EXPECT_EQ(window_.invalidations, 1);
    EXPECT_EQ(window_.erasingInvalidations, 0);
    // The defaults are not touched by a change made to the dial.
    EXPECT_EQ(View().GetDefaultPrefs().hourNumbers, defaults.hourNumbers);

    // All three sub-hour switches on. After the command both the quarter-hour and the five-minute
    // lines are off, because the finer lines go with the coarser one.
    dial.prefs.halfHourLines = dial.prefs.quarterHourLines = dial.prefs.fiveMinuteLines = 1;
    ASSERT_TRUE(router.Execute(32790));
    EXPECT_EQ(dial.prefs.quarterHourLines + dial.prefs.fiveMinuteLines, 0);
}

TEST_F(ViewCommands, MenusFollowTheDialTheModeAndTheLines)
{
    CCadran& dial = PutDial();
    const CommandRouter router = Router();
    EXPECT_TRUE(router.Update(32790).IsEnabled());
    // With horizontal lines on, the hour-line command is disabled while the step command becomes
    // enabled.
    dial.prefs.horizontalLines = 1;
    EXPECT_FALSE(router.Update(32790).IsEnabled());
    EXPECT_TRUE(router.Update(32946).IsEnabled());
    // A display mode other than the dial's drawing disables the dial-drawing commands.
    View().SetDisplayMode(13);
    EXPECT_FALSE(router.Update(32946).IsEnabled());
    EXPECT_FALSE(router.Update(32805).IsEnabled());
}

TEST_F(ViewCommands, StepsAndStyleShapesAreCheckedOnTheirValue)
{
    CCadran& dial = PutDial();
    // Horizontal lines on, so the step commands apply to this dial.
    dial.prefs.horizontalLines = 1;
    const CommandRouter router = Router();
    ASSERT_TRUE(router.Execute(32947));
    EXPECT_EQ(dial.prefs.azimuthStep, 30);
    EXPECT_TRUE(router.Update(32947).IsChecked());
    EXPECT_FALSE(router.Update(32946).IsChecked());
    // The altitude step is set on its own; the azimuth step keeps the 30 set just before.
    ASSERT_TRUE(router.Execute(32949));
    EXPECT_EQ(dial.prefs.altitudeStep, 1);
    EXPECT_EQ(dial.prefs.azimuthStep, 30);

    ASSERT_TRUE(router.Execute(32959));
    EXPECT_EQ(dial.styleShape, 1);
    // Checked by comparing the dial's value with the command's own value: only the chosen shape
    // shows checked.
    EXPECT_TRUE(router.Update(32959).IsChecked());
    EXPECT_FALSE(router.Update(32961).IsChecked());
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ViewCommands, StyleShapeWithoutADialChangesNothing)
{
    const CommandRouter router = Router();
    EXPECT_FALSE(router.Update(32958).IsEnabled());
    // The return value is not checked; what matters is that nothing is repainted.
    router.Execute(32958);
    EXPECT_EQ(window_.invalidations, 0);
}

// ---------------------------------------------------------------------------- frames

TEST_F(ViewCommands, InsertedTextFrameIsAppendedInsideThePageWithRoomAroundItsText)
{
    CCadran& dial = PutDial();
    // Lays the view out first, so the dial's inner rectangle is known when the frame is placed.
    View().RecalcLayout(1);
    const CommandRouter router = Router();
    ASSERT_TRUE(router.Update(32900).IsEnabled());
    ASSERT_TRUE(router.Execute(32900));
    ASSERT_EQ(dial.frames.size(), 1u);
    const CObjetCadre& frame = *dial.frames[0];
    ASSERT_NE(dynamic_cast<const CObjetTexte*>(&frame), nullptr);
    const gdi::Size size = frame.GetDefaultSize();
    // Not on the style's foot, and whole on the dial's page (its top-left corner here, as no
    // picture of the page can be made to find where nothing is drawn).
    const gdi::Rect inner = dial.GetInnerRect();
    gdi::Point anchor;
    dial.GetStyleAnchorPoint(inner.left, inner.top, inner.right, inner.bottom, anchor.x, anchor.y);
    // Frame coordinates are in dial units relative to the style anchor and are scaled by the
    // dial's percent. With scale 1.25 the percent is 125, so x = 40 lands 50 pixels from the
    // anchor.
    const int percent = static_cast<int>(std::lround(dial.scale * 100));
    EXPECT_EQ(anchor.x + gdi::MulDiv(frame.x, percent, 100), inner.left + 8);
    EXPECT_EQ(anchor.y + gdi::MulDiv(frame.y, percent, 100), inner.top + 8);
    // Room around the text: 20 units across and 2 down beyond the text's default size.
    EXPECT_EQ(frame.width, size.cx + 20);
    EXPECT_EQ(frame.height, size.cy + 2);
    // Adding a frame repaints with erasing, unlike a change of drawing options.
    EXPECT_EQ(window_.erasingInvalidations, 1);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ViewCommands, FrameCommandsActOnTheActiveFrameOnly)
{
    CCadran& dial = PutDial();
    CObjetTexte& idle = AddFrame<CObjetTexte>(dial, false);
    const CommandRouter router = Router();
    // Only an inactive frame exists, so deleting is disabled and executing it removes nothing.
    EXPECT_FALSE(router.Update(32905).IsEnabled());
    router.Execute(32905);
    EXPECT_EQ(dial.frames.size(), 1u);

    CObjetTexte& active = AddFrame<CObjetTexte>(dial, true);
    active.text = "Carpe diem";
    // Duplicate: moved by (10, 10), the copy inactive, the original still the one acted on.
    ASSERT_TRUE(router.Execute(32957));
    ASSERT_EQ(dial.frames.size(), 3u);
    const auto* copy = dynamic_cast<const CObjetTexte*>(dial.frames[2].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text, "Carpe diem");
    EXPECT_EQ(copy->x, active.x + 10);
    EXPECT_EQ(copy->y, active.y + 10);
    EXPECT_EQ(copy->active, 0);

    // Layer: checked while below the lines.
    EXPECT_FALSE(router.Update(32911).IsChecked());
    ASSERT_TRUE(router.Execute(32911));
    EXPECT_EQ(active.layer, 0);
    EXPECT_TRUE(router.Update(32911).IsChecked());

    // A frame that may not be deleted stays.
    active.deletable = 0;
    EXPECT_FALSE(router.Update(32905).IsEnabled());
    active.deletable = 1;
    ASSERT_TRUE(router.Execute(32905));
    ASSERT_EQ(dial.frames.size(), 2u);
    // Only the active frame was removed; the idle one keeps its place at the front.
    EXPECT_EQ(dial.frames[0].get(), &idle);
}

TEST_F(ViewCommands, PictureSizeCommandsKeepTheProportionsOfItsDefaultSize)
{
    CCadran& dial = PutDial();
    CObjetCadre& frame = AddFrame<CObjetCadre>(dial, true);  // default size 100 x 50
    const CommandRouter router = Router();
    frame.width = 333;
    frame.height = 77;
    // Width from the height with the 100 x 50 ratio: 77 * 100 / 50 = 154.
    ASSERT_TRUE(router.Execute(32909));  // width from the height
    EXPECT_EQ(frame.width, 154);
    frame.width = 101;
    // Height from the width: 101 * 50 / 100 = 50.5, which is cut to 50.
    ASSERT_TRUE(router.Execute(32912));  // height from the width, truncated
    EXPECT_EQ(frame.height, 50);
    frame.width = 7;
    // Back to the default size; the position is untouched, so x stays 40.
    ASSERT_TRUE(router.Execute(32910));
    EXPECT_EQ(frame.width, 100);
    EXPECT_EQ(frame.height, 50);
    EXPECT_EQ(frame.x, 40);
}

TEST_F(ViewCommands, AnchoringGoesThroughItsDialogAndIsOfferedOnlyWithIt)
{
    CCadran& dial = PutDial();
    CObjetCadre& frame = AddFrame<CObjetCadre>(dial, true);
    // With no anchoring dialog installed, the router has no handler for the command at all.
    EXPECT_FALSE(Router().HasHandler(32908));

    std::vector<int> opened;
    ViewDialogs dialogs;
    // The stub records the anchoring it was offered and answers with screen anchoring.
    dialogs.frameAnchoring = [&](int& anchoring) {
        opened.push_back(anchoring);
        anchoring = CObjetCadre::kAnchorScreen;
        return true;
    };
    View().SetDialogs(std::move(dialogs));
    const CommandRouter router = Router();
    ASSERT_TRUE(router.Update(32908).IsEnabled());
    ASSERT_TRUE(router.Execute(32908));
    // The dialog was offered the frame's current anchoring, which is to follow the dial.
    EXPECT_EQ(opened, std::vector<int>{CObjetCadre::kAnchorFollowDial});
    EXPECT_EQ(frame.anchoring, CObjetCadre::kAnchorScreen);
    EXPECT_TRUE(Doc().IsModified());
}

// ------------------------------------------------------------------------- dialogs

TEST_F(ViewCommands, ChosenLocationIsTheDocumentsOwnCopyAndCancelKeepsTheOldOne)
{
    PutDial();
    auto record = std::make_unique<CDataBaseElement>();
    record->name = "Quimper";
    record->latitude = 47.99;
    record->longitude = 4.1;
    record->zone = 1.0;
    std::unique_ptr<CDataBaseElement> answer = std::move(record);
    const CDataBaseElement* offered = nullptr;
    bool cancel = false;
    ViewDialogs dialogs;
    // Records the location it was offered. When cancel is set it returns null, as a cancelled
    // dialog does.
    dialogs.chooseLocation = [&](const CDataBaseElement* current) -> const CDataBaseElement* {
        offered = current;
        return cancel ? nullptr : answer.get();
    };
    View().SetDialogs(std::move(dialogs));
    const CommandRouter router = Router();

    const CDataBaseElement* before = Doc().GetLocation();
    ASSERT_TRUE(router.Execute(32938));
    EXPECT_EQ(offered, before);
    ASSERT_NE(Doc().GetLocation(), nullptr);
    EXPECT_EQ(Doc().GetLocation()->name, "Quimper");
    // The document keeps its own copy, not the dialog's pointer.
    EXPECT_NE(Doc().GetLocation(), answer.get());
    // The dialog's record may go away; the document's location does not.
    answer.reset();
    EXPECT_EQ(Doc().GetLocation()->name, "Quimper");

    // From now on the dialog is cancelled, so the command must leave the document's location
    // unchanged.
    cancel = true;
    ASSERT_TRUE(router.Execute(32772));
    EXPECT_EQ(Doc().GetLocation()->name, "Quimper");
}

TEST_F(ViewCommands, HorizonMaskSwitchesToTheSunPathGraphFirst)
{
    PutDial();
    int runs = 0;
    int modeSeen = 0;
    ViewDialogs dialogs;
    dialogs.horizonMask = [&](CHoravelDoc&) {
        ++runs;
        // The mode is read while the dialog runs, to prove that the view switched before opening
        // it.
        modeSeen = View().GetDisplayMode();
        return true;
    };
    View().SetDialogs(std::move(dialogs));
    ASSERT_TRUE(Router().Execute(32982));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(modeSeen, 15);
}

TEST_F(ViewCommands, HelpItemsOpenTheTraceFileTheSiteAndAMailWithTheVersion)
{
    const CommandRouter router = Router();
    ASSERT_TRUE(router.Execute(32885));
    ASSERT_TRUE(router.Execute(32886));
    ASSERT_TRUE(router.Execute(32985));
    // Opens are recorded in the order the commands ran: site, mail, trace file.
    ASSERT_EQ(services_->shellOpens.size(), 3u);
    EXPECT_EQ(services_->shellOpens[0].target, CHoravelApp::kMakerWebSite);
    const std::string& mail = services_->shellOpens[1].target;
    // rfind from position 0 is a prefix test: the link must start with the mail scheme, the
    // address and the subject.
    EXPECT_EQ(mail.rfind(std::string("mailto:") + CHoravelApp::kMakerSupportAddress + "?subject=[Horavel%20", 0), 0u) << mail;
    EXPECT_EQ(mail.back(), ']');
    // No raw spaces remain: they are written as %20 so that the link stays a single word.
    EXPECT_EQ(mail.find(' '), std::string::npos) << mail;
    EXPECT_NE(services_->shellOpens[2].target.find("HoravelTraces.txt"), std::string::npos);
    EXPECT_FALSE(router.Update(32922).IsEnabled());
}

TEST_F(ViewCommands, WithoutAnOpenerTheTraceFileShowsInTheProgramAndTheAddressesCanBeCopied)
{
    // Gives the trace file some content, so the program has something to show.
    testsupport::WriteFileBytes(TraceFilePath(), "12:00:00  Initialisation Phase Complete.\n");
    services_->SetShellOpenFolders({dir_ / "data"});
    // Neither files nor addresses can be opened by the desktop, and the shell opens only the data
    // folder.
    services_->SetDesktopOpensFiles(false);
    services_->SetDesktopOpensAddresses(false);
    const CommandRouter router = Router();
    ASSERT_TRUE(router.Execute(32985));
    // The trace file is shown inside the program instead, with no message box.
    EXPECT_EQ(services_->helpPagesShown, std::vector<std::filesystem::path>{TraceFilePath()});
    EXPECT_TRUE(services_->messageBoxes.empty());

    ASSERT_TRUE(router.Execute(32885));
    ASSERT_TRUE(router.Execute(32886));
    // Each address that no program could open is shown in a message box, in command order.
    ASSERT_EQ(services_->messageBoxes.size(), 2u);
    EXPECT_NE(services_->messageBoxes[0].text.find(CHoravelApp::kMakerWebSite), std::string::npos);
    // The address to write to, not the link that no program took.
    EXPECT_NE(services_->messageBoxes[1].text.find(CHoravelApp::kMakerSupportAddress), std::string::npos);
    EXPECT_EQ(services_->messageBoxes[1].text.find("mailto:"), std::string::npos);
}

// ---------------------------------------------------------------------- live shadow

struct ShadowCase {
    std::string name;
    // The instant the row is checked at, in seconds since the Unix epoch.
    std::int64_t unixSeconds = 0;
    double latitude = 0, longitudeWest = 0, zone = 0;
    std::string local;  // "2024-07-04 10:00:00"
    // The expected sun position in degrees, against which the dial's radians are compared.
    double azimuthDeg = 0, altitudeDeg = 0;
};

// from_chars ignores the locale, so '.' is always the decimal point. On unreadable text v stays 0.
double ToDouble(const std::string& text)
{
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Reads the expected positions. A missing file gives an empty list, which the caller's count
// assertion catches.
std::vector<ShadowCase> ReadShadowCases()
{
    std::ifstream in(testsupport::DataDir() / "astro" / "live_shadow.csv");
    std::vector<ShadowCase> cases;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            f.push_back(cell);
        // Rows that do not split into exactly eight fields, such as blank lines, are skipped.
        if (f.size() != 8)
            continue;
        ShadowCase c;
        c.name = f[0];
        std::from_chars(f[1].data(), f[1].data() + f[1].size(), c.unixSeconds);
        c.latitude = ToDouble(f[2]);
        c.longitudeWest = ToDouble(f[3]);
        c.zone = ToDouble(f[4]);
        c.local = f[5];
        c.azimuthDeg = ToDouble(f[6]);
        c.altitudeDeg = ToDouble(f[7]);
        cases.push_back(c);
    }
    return cases;
}

// New York: standard offset -5 h, summer time from 10 March to 3 November 2024.
FakeZone NewYork2024()
{
    FakeZone zone;
    zone.id = "America/New_York";
    // Five hours west of UTC: -18000 seconds.
    zone.standardOffsetSeconds = -5 * 3600;
    // Summer time adds one hour to the standard offset, giving UTC-4 within the period.
    zone.daylightOffsetSeconds = 3600;
    // The summer period as a half-open pair of Unix seconds.
    zone.daylightPeriods = {{1710054000, 1730613600}};  // 2024-03-10 07:00 UTC .. 2024-11-03 06:00 UTC
    return zone;
}

// For example, "2024-07-04 10:00:00" becomes "10 h 00 min 00 s": hours, minutes and seconds are
// taken at offsets 11, 14 and 17.
std::string LegalText(const std::string& local)
{
    // "YYYY-MM-DD hh:mm:ss" -> "hh h mm min ss s"
    return local.substr(11, 2) + " h " + local.substr(14, 2) + " min " + local.substr(17, 2) + " s";
}

TEST_F(ViewCommands, LiveShadowFollowsTheSunOnTheLocalClocksOfParisAndNewYork)
{
    const std::vector<ShadowCase> cases = ReadShadowCases();
    // A missing or short data file fails here rather than passing with no cases.
    ASSERT_EQ(cases.size(), 7u);
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    double worstAz = 0.0, worstAlt = 0.0;
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A row's zone picks its clock: a negative zone is New York's rules, any other zone
        // Paris's European rules for 2024.
        services_->SetZone(c.zone < 0 ? NewYork2024() : FakeZone::European("Europe/Paris", 3600, 2024, 2024));
        services_->SetNowMs(c.unixSeconds * 1000);
        CCadran& dial = PutDial(c.latitude, c.longitudeWest, c.zone);
        // Something else computed elsewhere since: the step works on the dial's place.
        SetAstroSite(-33.9, -151.2, 10.0);
        dial.castShadow = 1;
        View().UpdateLiveShadow();
        // Every row is at an instant with the sun up, so the shadow must stay on.
        ASSERT_EQ(dial.castShadow, 1);
        const double az = dial.shadowAzimuth * kDeg;
        const double alt = dial.shadowAltitude * kDeg;
        // Agreement to within 0.05 degree of the reference values.
        EXPECT_NEAR(az, c.azimuthDeg, 0.05);
        EXPECT_NEAR(alt, c.altitudeDeg, 0.05);
        worstAz = std::max(worstAz, std::fabs(az - c.azimuthDeg));
        worstAlt = std::max(worstAlt, std::fabs(alt - c.altitudeDeg));
    }
    // The worst errors go into the test report as well as to the console.
    RecordProperty("worst_azimuth_error_deg", std::to_string(worstAz));
    RecordProperty("worst_altitude_error_deg", std::to_string(worstAlt));
    std::cout << "live shadow: worst azimuth error " << worstAz << " deg, altitude " << worstAlt << " deg\n";
}

TEST_F(ViewCommands, LiveShadowRunsItsClockAndTimerUntilTurnedOff)
{
    const std::vector<ShadowCase> cases = ReadShadowCases();
    // The sixth row must be the New York summer case; its name is checked before use.
    const ShadowCase& nySummer = cases.at(5);
    ASSERT_EQ(nySummer.name, "New York summer");
    services_->SetZone(NewYork2024());
    services_->SetNowMs(nySummer.unixSeconds * 1000);
    CCadran& dial = PutDial(nySummer.latitude, nySummer.longitudeWest, nySummer.zone);

    int clocksAlive = 0;
    RecordingClock* clock = nullptr;
    bool animationOpened = false;
    std::function<void()> closeClock;
    ViewDialogs dialogs;
    // The view owns the clock it gets. The test keeps only a raw pointer to it and the close
    // callback the view passes in.
    dialogs.makeClock = [&](std::function<void()> onClose) -> std::unique_ptr<ClockWindow> {
        auto made = std::make_unique<RecordingClock>(&clocksAlive);
        clock = made.get();
        closeClock = std::move(onClose);
        return made;
    };
    // The smallest window the animation command accepts.
    struct Animation : ModelessWindow {
        void Show() override {}
    };
    dialogs.makeShadowAnimation = [&]() -> std::unique_ptr<ModelessWindow> {
        animationOpened = true;
        return std::make_unique<Animation>();
    };
    View().SetDialogs(std::move(dialogs));
    const CommandRouter router = Router();

    ASSERT_TRUE(router.Update(32978).IsEnabled());
    // Turning the live shadow on opens the clock, fills in its times and starts a one-second
    // timer.
    ASSERT_TRUE(router.Execute(32978));
    EXPECT_EQ(dial.castShadow, 1);
    EXPECT_TRUE(router.Update(32978).IsChecked());
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->shows, 1);
    // The legal time is New York's summer time, not its standard time.
    EXPECT_EQ(clock->legalTime, LegalText(nySummer.local));
    EXPECT_FALSE(clock->solarTime.empty());
    EXPECT_TRUE(timers_->IsRunning(View(), CHoravelView::kLiveShadowTimer));
    EXPECT_EQ(timers_->PeriodOf(View(), CHoravelView::kLiveShadowTimer), 1000);
    // The animation is not offered while the live shadow runs.
    EXPECT_FALSE(router.Update(32936).IsEnabled());

    // A minute later, the sun has moved west.
    const double azimuthBefore = dial.shadowAzimuth;
    services_->AdvanceClockMs(60'000);
    // One tick after moving the clock on 60 s, the view recomputes the shadow and the clock's
    // text.
    timers_->Advance(1000);
    EXPECT_GT(dial.shadowAzimuth, azimuthBefore);
    EXPECT_EQ(clock->legalTime, "10 h 01 min 00 s");
    // One update when the clock opened, and at least one per tick since then.
    EXPECT_GE(clock->updates, 2);

    // At night the shadow goes, but the clock keeps ticking.
    services_->AdvanceClockMs(14 * 3600 * 1000);
    timers_->Advance(1000);
    EXPECT_EQ(dial.castShadow, 0);
    EXPECT_TRUE(timers_->IsRunning(View(), CHoravelView::kLiveShadowTimer));
    const int updates = clock->updates;
    timers_->Advance(1000);
    EXPECT_GT(clock->updates, updates);

    // Closing the clock turns the shadow off and stops the timer.
    services_->SetNowMs(nySummer.unixSeconds * 1000);
    dial.castShadow = 1;
    // The callback the view gave makeClock, called as the clock window does when it is closed.
    closeClock();
    EXPECT_EQ(dial.castShadow, 0);
    EXPECT_FALSE(timers_->IsRunning(View(), CHoravelView::kLiveShadowTimer));

    // On again, then off from the menu: the clock goes with it.
    ASSERT_TRUE(router.Execute(32978));
    // Only the new clock is alive; the one that was closed has already been destroyed.
    EXPECT_EQ(clocksAlive, 1);
    ASSERT_TRUE(router.Execute(32978));
    EXPECT_EQ(dial.castShadow, 0);
    EXPECT_EQ(clocksAlive, 0);
    EXPECT_FALSE(timers_->IsRunning(View(), CHoravelView::kLiveShadowTimer));

    // The animation replaces a running live shadow.
    ASSERT_TRUE(router.Execute(32978));
    // Starting the animation turns the live shadow off, destroys its clock and stops its timer.
    ASSERT_TRUE(router.Execute(32936));
    EXPECT_TRUE(animationOpened);
    EXPECT_EQ(clocksAlive, 0);
    EXPECT_FALSE(timers_->IsRunning(View(), CHoravelView::kLiveShadowTimer));
    EXPECT_TRUE(router.Update(32936).IsChecked());
    EXPECT_FALSE(router.Update(32978).IsChecked());
    EXPECT_FALSE(router.Update(32978).IsEnabled());
}

TEST_F(ViewCommands, EphemerisTimerStopsWhenAnotherPageIsShown)
{
    // The ephemerides page repaints on each tick of its own timer.
    View().SetDisplayMode(CHoravelView::kEphemerides);
    View().SetTimer(CHoravelView::kEphemerisTimer, CHoravelView::kTimerPeriodMs);
    timers_->Advance(1000);
    EXPECT_TRUE(timers_->IsRunning(View(), CHoravelView::kEphemerisTimer));
    const int repaints = window_.invalidations;
    EXPECT_GT(repaints, 0);
    // Another page is shown; checked after a tick, the ephemeris timer must no longer run.
    View().SetDisplayMode(1);
    timers_->Advance(1000);
    EXPECT_FALSE(timers_->IsRunning(View(), CHoravelView::kEphemerisTimer));
}

}  // namespace
