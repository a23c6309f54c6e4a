/*
 * Exercises the application object's start-up, shutdown, commands, start-up screen and help
 * against fake services and a window layer that records its calls. The Application fixture builds
 * a temporary install folder holding the shipped language file and empty French and English help
 * folders. It points the path helpers at that folder and at a temporary data folder, forces French
 * in a memory profile, and creates the app with a number-holding document and a wizard that only
 * counts its runs. Tests call InitInstance, often several times with a fresh recorder each time,
 * then inspect the recorded window calls, message boxes, shell opens and trace file. Standalone
 * tests cover the help page table, build numbers and command-line parsing.
 */
#include "AppTestSupport.h"
#include "app/Accessors.h"
#include "app/BuildNumber.h"
#include "app/CHoravelApp.h"
#include "app/CLanguageFile.h"
#include "app/CommandLineInfo.h"
#include "app/HelpPages.h"
#include "app/Trace.h"
#include "platform/FakeServices.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using apptest::NumberDocument;
using apptest::RecordingWindows;

namespace {

class Application : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both help folders exist so the help-folder lookup can find them; only the tests that
        // need pages write them.
        std::filesystem::create_directories(install_.path() / "Help" / "fr");
        std::filesystem::create_directories(install_.path() / "Help" / "en");
        // Start-up loads the language file from the install folder, so the tests that want a
        // failed start remove or overwrite this copy.
        std::filesystem::copy_file(testsupport::SourceDir() / "resources" / "data" / "horavel.lang",
                                   install_ / "horavel.lang");
        paths::SetInstallFolder(install_.path());
        paths::SetDataFolder(data_.path());
        // French, whatever the locale the tests run in.
        profile_->WriteInt("Options\\General", "Langage", 0);
        // Doc() downcasts the template's document to NumberDocument, which is only valid because
        // this factory makes that type.
        app_ = std::make_unique<CHoravelApp>([] { return std::make_unique<NumberDocument>(); });
        app_->SetWindows(&windows_);
        // Returning true lets the calling command carry on, and wizardRuns_ lets tests check when
        // the wizard was reached.
        app_->SetCreationWizard([this] {
            ++wizardRuns_;
            return true;
        });
    }
    void TearDown() override
    {
        // The app is destroyed before the global context and folders are reset, so its shutdown
        // work still sees what start-up set.
        app_.reset();
        // Start-up publishes the language file and language choices in the global context;
        // resetting it keeps them from reaching the next test.
        GetAppContext() = AppContext{};
        paths::SetInstallFolder({});
        paths::SetDataFolder({});
    }

    std::vector<std::string> TraceLines() const
    {
        std::vector<std::string> lines;
        // The file is read afresh on each call, so indexes reflect everything traced up to that
        // moment.
        textfile::ReadLines(TraceFilePath(), lines);
        return lines;
    }
    // Index of the first trace line containing the text; -1 when none.
    int TraceIndex(const std::string& text) const
    {
        const auto lines = TraceLines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    NumberDocument& Doc() { return static_cast<NumberDocument&>(app_->GetDocTemplate().GetDocument()); }

    testsupport::TempDir install_;
    testsupport::TempDir data_;
    ScopedMemoryProfile profile_;
    ScopedFakeServices fake_;
    RecordingWindows windows_;
    // Declared last so it is destroyed first, before the recorder, fakes and profile it points at.
    std::unique_ptr<CHoravelApp> app_;
    int wizardRuns_ = 0;
};

}  // namespace

TEST_F(Application, StartsUpInOrder)
{
    // These values differ from the defaults so they show up in the expected calls: the maximised
    // window and "SetLanguage 1 0 4", where the middle 0 is the default fallback.
    profile_->WriteInt("Options\\Window", "IsZoomed", 1);
    profile_->WriteInt("Options\\General", "Langage", 1);
    profile_->WriteInt("Options\\General", "Langage Aide", 4);
    bool startingWhileFrameMade = false;
    // Overriding CreateMainFrame samples IsStarting at the moment the frame is built, which proves
    // the flag is set then and cleared once InitInstance returns.
    struct Probe : RecordingWindows {
        std::function<void()> check;
        bool CreateMainFrame() override
        {
            check();
            return RecordingWindows::CreateMainFrame();
        }
    } probe;
    probe.check = [&] { startingWhileFrameMade = app_->IsStarting(); };
    // The probe replaces the fixture's recorder, so only the probe's calls are checked.
    app_->SetWindows(&probe);

    ASSERT_TRUE(app_->InitInstance({}));
    EXPECT_TRUE(startingWhileFrameMade);
    EXPECT_FALSE(app_->IsStarting());
    EXPECT_EQ(wizardRuns_, 0);  // File > New during start-up makes no wizard run
    // The exact order matters: the frame comes before the document notice, the splash with its
    // version, drop acceptance, the maximised show read from IsZoomed, and finally the language
    // taken from the profile values above.
    const std::vector<std::string> expected = {"CreateMainFrame",    "DocumentChanged",
                                               "ShowSplash 2.0.1",   "AcceptDroppedFiles",
                                               "ShowMainWindow maximised", "SetLanguage 1 0 4"};
    EXPECT_EQ(probe.calls, expected);
    ASSERT_NE(app_->GetLanguageFile(), nullptr);
    // The app's pointer and the global accessor match, so start-up stored its language file in the
    // global context.
    EXPECT_EQ(GetLanguageFile(), app_->GetLanguageFile());

    // The trace: header, the language file, the splash, then the four closing lines.
    const int loading = TraceIndex("Loading resources from");
    const int splash = TraceIndex("Launching Splash Window.");
    const int complete = TraceIndex("Initialisation Phase Complete.");
    // The value must be greater than zero, not merely found, because the header lines come before
    // the resource line.
    ASSERT_GT(loading, 0);
    EXPECT_LT(loading, splash);
    EXPECT_LT(splash, complete);
    const auto lines = TraceLines();
    // Lines up to complete + 2 are read below: lines complete - 1 and complete + 2 are the 64-dash
    // rules around the version and build line at complete + 1.
    ASSERT_GE(lines.size(), static_cast<size_t>(complete + 3));
    EXPECT_NE(lines[complete - 1].find(std::string(64, '-')), std::string::npos);
    EXPECT_NE(lines[complete + 1].find("Horavel 2.0.1 (build " + std::to_string(app_->GetBuildNumber()) + ")"),
              std::string::npos);
    EXPECT_NE(lines[complete + 2].find(std::string(64, '-')), std::string::npos);
    EXPECT_EQ(TraceIndex("[ERROR]"), -1);
}

TEST_F(Application, MissingLanguageFileStopsTheStartWithTheErrorLine)
{
    // Removing the copy makes the load stop at its first check, the file not being found.
    std::filesystem::remove(install_ / "horavel.lang");
    EXPECT_FALSE(app_->InitInstance({}));
    EXPECT_EQ(app_->GetLanguageFile(), nullptr);
    EXPECT_EQ(GetLanguageFile(), nullptr);
    EXPECT_GE(TraceIndex("[ERROR] Resources File not found"), 0);
    const int failing = TraceIndex("[ERROR] Failing to load Resources File!");
    // The not-found line is traced before the general failure line.
    EXPECT_GT(failing, TraceIndex("[ERROR] Resources File not found"));
    EXPECT_EQ(TraceIndex("Launching Splash Window."), -1);
    // The start stops before the splash, so neither the splash trace nor the splash call appears.
    EXPECT_EQ(std::count(windows_.calls.begin(), windows_.calls.end(), "ShowSplash 2.0.1"), 0);
    EXPECT_FALSE(app_->IsStarting());
    // The user is told which file failed and why, in the program's own words.
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_NE(fake_->messageBoxes[0].text.find((install_ / "horavel.lang").string()), std::string::npos);
    EXPECT_NE(fake_->messageBoxes[0].text.find("cannot be read"), std::string::npos) << fake_->messageBoxes[0].text;

    // A damaged file: its reason.
    testsupport::WriteFileBytes(install_ / "horavel.lang", std::string(4096, '\0'));
    RecordingWindows other;
    app_->SetWindows(&other);
    EXPECT_FALSE(app_->InitInstance({}));
    ASSERT_EQ(fake_->messageBoxes.size(), 2u);
    EXPECT_NE(fake_->messageBoxes[1].text.find("signature"), std::string::npos) << fake_->messageBoxes[1].text;
}

TEST_F(Application, StartFailsWhenTheFrameOrTheCommandLineDocumentCannotBeMade)
{
    // Frame creation fails before any loading, so the resource trace line never appears.
    windows_.createSucceeds = false;
    EXPECT_FALSE(app_->InitInstance({}));
    EXPECT_EQ(TraceIndex("Loading resources from"), -1);

    // Said in the user's language, before the main frame has applied it.
    profile_->WriteInt("Options\\General", "Langage", 1);
    RecordingWindows other;
    app_->SetWindows(&other);
    // The file on the command line does not exist, so InitInstance fails after one message box.
    // The expected English text shows that language 1 is used.
    EXPECT_FALSE(app_->InitInstance({(data_ / "missing.cds").string()}));
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_NE(fake_->messageBoxes[0].text.find("this file does not exist"), std::string::npos)
        << fake_->messageBoxes[0].text;

    // An existing file named on the command line is opened at start, and the document holds the
    // value written to it.
    apptest::WriteNumberFile(data_ / "six.cds", 6);
    RecordingWindows third;
    app_->SetWindows(&third);
    ASSERT_TRUE(app_->InitInstance({(data_ / "six.cds").string()}));
    EXPECT_EQ(Doc().value, 6);
}

// File names are bytes: one that is not UTF-8 opens, and its title is readable.
TEST_F(Application, ANameThatIsNotUtf8OpensAndReadsAsText)
{
    // The path is built from raw bytes. GetPathName keeps those bytes unchanged, while the title
    // is turned into readable text.
    const std::filesystem::path file = data_ / "caf\xE9.cds";
    apptest::WriteNumberFile(file, 7);
    ASSERT_TRUE(app_->InitInstance({file.string()}));
    EXPECT_EQ(Doc().value, 7);
    EXPECT_EQ(Doc().GetPathName(), file);
    EXPECT_EQ(Doc().GetTitle(), "café.cds");
}

// A language file cut short, settings that cannot be read and an unknown option are told,
// each once, and the program starts.
TEST_F(Application, WhatStartUpFindsWrongIsTold)
{
    const std::string language = testsupport::ReadFileBytes(install_ / "horavel.lang");
    // Keeping two thirds of the bytes cuts the file in the middle: for example, a 3000-byte file
    // keeps 2000 bytes.
    testsupport::WriteFileBytes(install_ / "horavel.lang", language.substr(0, language.size() * 2 / 3));
    const auto settings = data_ / "settings.ini";
    testsupport::WriteFileBytes(settings, "");
    // 67 << 20 bytes (67 MiB) makes the ini profile refuse to read the file. The checks after
    // shutdown show it was moved aside as settings.ini.unreadable.
    std::filesystem::resize_file(settings, std::uintmax_t{67} << 20);
    // SetProfile returns the previous profile, which is kept so it can be restored at the end.
    std::unique_ptr<Profile> memory = SetProfile(std::make_unique<IniFileProfile>(settings));

    ASSERT_TRUE(app_->InitInstance({"-reverse"}));
    // Exactly three messages, in this order: the unreadable settings, the cut language file, then
    // the unknown "-reverse" option.
    ASSERT_EQ(fake_->messageBoxes.size(), 3u);
    EXPECT_NE(fake_->messageBoxes[0].text.find(settings.string() + ".unreadable"), std::string::npos)
        << fake_->messageBoxes[0].text;
    EXPECT_NE(fake_->messageBoxes[1].text.find((install_ / "horavel.lang").string()), std::string::npos)
        << fake_->messageBoxes[1].text;
    EXPECT_NE(fake_->messageBoxes[2].text.find("-reverse"), std::string::npos) << fake_->messageBoxes[2].text;
    // A write gives the profile something to save when the app is destroyed on the next line.
    GetProfile().WriteInt("Options", "Startup", 0);
    app_.reset();
    // The moved-aside file keeps its full size, while the settings file written at shutdown is
    // small.
    EXPECT_EQ(std::filesystem::file_size(settings.string() + ".unreadable"), std::uintmax_t{67} << 20);
    EXPECT_LT(std::filesystem::file_size(settings), 4096u);
    SetProfile(std::move(memory));
}

// Settings that cannot be saved at the end are told, once.
TEST_F(Application, SettingsThatCannotBeSavedAreTold)
{
    // A plain file takes the place of the settings folder, so the settings path beneath it cannot
    // be created and the save at shutdown fails.
    testsupport::WriteFileBytes(data_ / "not-a-folder", "");
    std::unique_ptr<Profile> memory =
        SetProfile(std::make_unique<IniFileProfile>(data_ / "not-a-folder" / "settings.ini"));
    ASSERT_TRUE(app_->InitInstance({}));
    GetProfile().WriteInt("Options", "Startup", 0);
    // Counting before shutdown means only messages caused by destroying the app are counted.
    const std::size_t before = fake_->messageBoxes.size();
    app_.reset();
    ASSERT_EQ(fake_->messageBoxes.size(), before + 1);
    EXPECT_NE(fake_->messageBoxes.back().text.find((data_ / "not-a-folder" / "settings.ini").string()),
              std::string::npos)
        << fake_->messageBoxes.back().text;
    SetProfile(std::move(memory));
}

TEST_F(Application, FewColoursWarnOnce)
{
    // An 8-bit screen draws the few-colours warning. A second start at 16 bits adds no message, so
    // the count stays 1.
    ScreenInfo screen;
    screen.present = true;
    screen.bitsPerPixel = 8;
    fake_->SetScreen(screen);
    ASSERT_TRUE(app_->InitInstance({}));
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_EQ(fake_->messageBoxes[0].text.find("Pour votre confort"), 0u);
    EXPECT_EQ(fake_->messageBoxes[0].type, unsigned{MB_ICONEXCLAMATION});

    screen.bitsPerPixel = 16;
    fake_->SetScreen(screen);
    RecordingWindows other;
    app_->SetWindows(&other);
    ASSERT_TRUE(app_->InitInstance({}));
    EXPECT_EQ(fake_->messageBoxes.size(), 1u);
}

TEST_F(Application, FileNewRunsTheWizardOnlyAfterASuccessfulNewDocument)
{
    ASSERT_TRUE(app_->InitInstance({}));
    // After a finished start-up, OnFileNew reaches the wizard once.
    app_->OnFileNew();
    EXPECT_EQ(wizardRuns_, 1);

    // Cancel at "save changes?": the old document stays and no wizard runs over it.
    Doc().value = 9;
    Doc().SetModifiedFlag();
    // The queued IDCANCEL answers the save-changes question that the modified document causes.
    fake_->QueueMessageBoxAnswer(IDCANCEL);
    // The command is dispatched by number through the command table rather than called directly;
    // it must report that it was handled.
    ASSERT_TRUE(app_->Commands().Execute(57600));
    EXPECT_EQ(wizardRuns_, 1);
    EXPECT_EQ(Doc().value, 9);

    // A document that refuses to empty itself: no wizard either.
    Doc().SetModifiedFlag(false);
    // refuseNew makes the document's own new step fail, so the wizard is never reached.
    Doc().refuseNew = true;
    app_->OnFileNew();
    EXPECT_EQ(wizardRuns_, 1);
    Doc().refuseNew = false;

    // File > Close empties the document without the wizard.
    Doc().value = 4;
    // This command empties the document back to 0 and leaves the wizard count unchanged.
    ASSERT_TRUE(app_->Commands().Execute(57602));
    EXPECT_EQ(Doc().value, 0);
    EXPECT_EQ(wizardRuns_, 1);
    EXPECT_FALSE(app_->IsStarting());

    // Without a main window the wizard does not run.
    windows_.hasMainWindow = false;
    app_->OnFileNew();
    EXPECT_EQ(wizardRuns_, 1);
}

TEST_F(Application, StartupScreenRunsTheChosenCommandAndStoresTheChoiceOnOk)
{
    ASSERT_TRUE(app_->InitInstance({}));
    // With no stored choice, a fresh start reports start-up option 1.
    EXPECT_EQ(app_->GetStartupOption(), 1);

    apptest::WriteNumberFile(data_ / "two.cds", 2);
    // The recorder's answer is OK, command 57601 and a false flag. The queued open-file answer
    // lets that command open two.cds, and the false flag stores option 0 both in the app and in
    // the profile.
    windows_.startupAnswer = {IDOK, 57601, false};
    fake_->QueueOpenFile(data_ / "two.cds");
    // Command 109 shows the start-up screen through the command table.
    ASSERT_TRUE(app_->Commands().Execute(109));
    EXPECT_EQ(Doc().value, 2);
    EXPECT_EQ(app_->GetStartupOption(), 0);
    EXPECT_EQ(profile_->GetInt("Options", "Startup", -1), 0);

    // Cancel stores nothing.
    windows_.startupAnswer = {IDCANCEL, 57600, true};
    // Cancel runs no command and stores nothing: the profile keeps 0 and the wizard count stays 0.
    app_->OnStartupScreen();
    EXPECT_EQ(profile_->GetInt("Options", "Startup", -1), 0);
    EXPECT_EQ(wizardRuns_, 0);

    // OK with a true flag runs the chosen command, which reaches the wizard, and sets the option
    // back to 1.
    windows_.startupAnswer = {IDOK, 57600, true};
    app_->OnStartupScreen();
    EXPECT_EQ(wizardRuns_, 1);
    EXPECT_EQ(app_->GetStartupOption(), 1);

    // Once the French contents page exists, choosing command 57667 opens it through the shell.
    testsupport::WriteFileBytes(install_ / "Help" / "fr" / "contents.html", "<html></html>");
    windows_.startupAnswer = {IDOK, 57667, true};
    app_->OnStartupScreen();
    ASSERT_FALSE(fake_->shellOpens.empty());
    EXPECT_TRUE(fake_->shellOpens.back().opened);
    EXPECT_NE(fake_->shellOpens.back().target.find("contents.html"), std::string::npos);
}

TEST_F(Application, StartupScreenIsLeftOutWhenAnotherProgramStartedUs)
{
    RecordingWindows embedded;
    app_->SetWindows(&embedded);
    // Started with "-Embedding", the app skips the start-up screen; a plain start shows it once.
    ASSERT_TRUE(app_->InitInstance({"-Embedding"}));
    app_->ShowStartupScreenIfWanted();
    EXPECT_EQ(std::count(embedded.calls.begin(), embedded.calls.end(), "RunStartupScreen"), 0);

    RecordingWindows plain;
    app_->SetWindows(&plain);
    ASSERT_TRUE(app_->InitInstance({}));
    app_->ShowStartupScreenIfWanted();
    EXPECT_EQ(std::count(plain.calls.begin(), plain.calls.end(), "RunStartupScreen"), 1);
}

TEST_F(Application, HelpOpensTheTablePageThenTheContentsThenSaysItIsMissing)
{
    // The three pages are a table page in French, a French contents page with unusual case, and an
    // English page that is not a contents page.
    testsupport::WriteFileBytes(install_ / "Help" / "fr" / "dlgStyleTraces.html", "<html></html>");
    testsupport::WriteFileBytes(install_ / "Help" / "fr" / "Contents.HTML", "<html></html>");
    testsupport::WriteFileBytes(install_ / "Help" / "en" / "dlgStart.html", "<html></html>");
    ASSERT_TRUE(app_->InitInstance({}));

    // Help keys are passed as kDialogHelpBase plus the key; key 184 maps to dlgStyleTraces.html,
    // as the HelpPages test shows.
    app_->WinHelp(kDialogHelpBase + 184, HELP_CONTEXT);
    ASSERT_EQ(fake_->shellOpens.size(), 1u);
    EXPECT_TRUE(fake_->shellOpens[0].opened);
    EXPECT_EQ(fake_->shellOpens[0].target, (install_ / "Help" / "fr" / "dlgStyleTraces.html").string());

    // No row for 248: the contents page, found whatever its case.
    app_->WinHelp(kDialogHelpBase + 248, HELP_CONTEXT);
    ASSERT_EQ(fake_->shellOpens.size(), 2u);
    EXPECT_EQ(fake_->shellOpens[1].target, (install_ / "Help" / "fr" / "Contents.HTML").string());

    // A page of the table that is missing: traced, then the contents page.
    app_->WinHelp(kDialogHelpBase + 108, HELP_CONTEXT);
    // Four opens in total: the two earlier ones, the failed one and the fallback.
    ASSERT_EQ(fake_->shellOpens.size(), 4u);
    EXPECT_FALSE(fake_->shellOpens[2].opened);
    EXPECT_TRUE(fake_->shellOpens[3].opened);
    EXPECT_GE(TraceIndex("[ERROR] Help file not available ("), 0);
    EXPECT_TRUE(fake_->messageBoxes.empty());

    // A desktop that opens no HTML page: the page shows in the program's own help window,
    // without a word about missing help.
    fake_->SetDesktopOpensFiles(false);
    app_->WinHelp(kDialogHelpBase + 184, HELP_CONTEXT);
    EXPECT_EQ(fake_->helpPagesShown,
              std::vector<std::filesystem::path>{install_ / "Help" / "fr" / "dlgStyleTraces.html"});
    EXPECT_TRUE(fake_->messageBoxes.empty());
    fake_->SetDesktopOpensFiles(true);

    // English help has no contents page: message 148 and the folder traced.
    windows_.helpLanguage = 1;
    EXPECT_EQ(app_->GetHelpFolder(), install_ / "Help" / "en");
    app_->WinHelp(kDialogHelpBase + 184, HELP_CONTEXT);
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    // The message is French because the fixture set the program language to French.
    EXPECT_EQ(fake_->messageBoxes[0].text, "Les fichiers d'aide ne semblent pas être disponibles dans cette langue !");
    EXPECT_GE(TraceIndex("[ERROR] Help files not installed in this language (" + (install_ / "Help" / "en").string()),
              0);
}

TEST(HelpPages, TableAndFallback)
{
    // 137 and 215 share a page. 248, which has no row, and an out-of-range negative key both fall
    // back to contents.html.
    EXPECT_EQ(HelpPageOfKey(184), "dlgStyleTraces.html");
    EXPECT_EQ(HelpPageOfKey(137), "dlgDimensions.html");
    EXPECT_EQ(HelpPageOfKey(215), "dlgDimensions.html");
    EXPECT_EQ(HelpPageOfKey(241), "graphsun.html");
    EXPECT_EQ(HelpPageOfKey(32975), "Faq.html");
    // The notice of a new version shares the page of the update check.
    EXPECT_EQ(HelpPageOfKey(666), "dlgUpdateCheck.html");
    EXPECT_EQ(HelpPageOfKey(248), "contents.html");
    EXPECT_EQ(HelpPageOfKey(-0x20000), "contents.html");
}

TEST(BuildNumber, WholeDaysFromTheFirstOfJanuary1997LocalTime)
{
    ScopedFakeServices fake;
    constexpr std::int64_t origin = 852076800;  // 1997-01-01 00:00 UTC
    // Whole days count from the origin: origin + 86399 is still day 0, and origin + 86400 is day
    // 1.
    EXPECT_EQ(BuildNumberFromTime(origin), 0);
    EXPECT_EQ(BuildNumberFromTime(origin + 86399), 0);
    EXPECT_EQ(BuildNumberFromTime(origin + 86400), 1);
    EXPECT_EQ(BuildNumberFromTime(1577836800), 8400);  // 2020-01-01
    // Truncated toward zero before the origin.
    EXPECT_EQ(BuildNumberFromTime(origin - 3600), 0);
    EXPECT_EQ(BuildNumberFromTime(origin - 86400), -1);
    // The origin is local midnight: one hour east of Greenwich it is 23:00 UTC the day before.
    FakeZone zone;
    zone.standardOffsetSeconds = 3600;
    fake->SetZone(zone);
    EXPECT_EQ(BuildNumberFromTime(origin + 86400 - 3600), 1);
    EXPECT_EQ(BuildNumberFromTime(origin + 86400 - 3601), 0);

    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "f", "x");
    // FileCreationTime has a value for an existing file and none for a missing one.
    EXPECT_TRUE(FileCreationTime(dir / "f").has_value());
    EXPECT_FALSE(FileCreationTime(dir / "missing").has_value());
}

TEST(CommandLine, FileNamesAndSwitches)
{
    // An empty command line gives no file name, and the splash is shown.
    EXPECT_EQ(ParseCommandLine({}).fileName, "");
    EXPECT_TRUE(ParseCommandLine({}).showSplash);
    // The first argument that is not an option is the file; the later "other.cds" is ignored, and
    // "-x" is kept as unknown.
    const auto info = ParseCommandLine({"-x", "/home/me/dial.cds", "other.cds"});
    EXPECT_EQ(info.fileName, "/home/me/dial.cds");
    EXPECT_TRUE(info.showSplash);
    // The embedding and automation switches are accepted with "/" or "-" and in upper case, and
    // they turn the splash off while still allowing a file name.
    EXPECT_FALSE(ParseCommandLine({"/Embedding"}).showSplash);
    EXPECT_FALSE(ParseCommandLine({"-AUTOMATION", "a.cds"}).showSplash);
    EXPECT_EQ(ParseCommandLine({"-AUTOMATION", "a.cds"}).fileName, "a.cds");
    // A path that happens to start like a switch is still a path.
    EXPECT_EQ(ParseCommandLine({"/embedding.cds"}).fileName, "/embedding.cds");
    // "-..." is a file when one has that name, and an option the user is told of otherwise.
    EXPECT_EQ(info.unknownOptions, std::vector<std::string>{"-x"});
    // "--" ends the options, so the "-y.cds" after it is taken as the file.
    const auto named = ParseCommandLine({"-reverse", "--", "-y.cds"});
    EXPECT_EQ(named.fileName, "-y.cds");
    EXPECT_EQ(named.unknownOptions, std::vector<std::string>{"-reverse"});
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "-x.cds", "x");
    // The working folder is changed so that "-x.cds" exists where the parser looks. It is restored
    // before the checks, so a failing expectation cannot leave the folder changed.
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto dashed = ParseCommandLine({"-x.cds"});
    std::filesystem::current_path(cwd);
    EXPECT_EQ(dashed.fileName, "-x.cds");
    EXPECT_TRUE(dashed.unknownOptions.empty());
}
