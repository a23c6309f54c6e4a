/*
 * These tests drive the program's main window as it starts, restores and saves itself. CHoravelApp
 * is built over a TinyDocument factory and QtAppWindows, and runs against an in-memory profile,
 * fake desktop services and fake timers. SetUp lays out a temporary install folder holding the
 * shipped language file, a tips file and two help pages. Each test then calls Start(), moves time
 * on through the fake timers and runs commands through the frame's router. It then reads back the
 * window state and the profile values the frame wrote when it closed or was destroyed.
 */
#include "app/Accessors.h"
#include "app/CHoravelApp.h"
#include "app/MainMenu.h"
#include "app/qt/CMainFrame.h"
#include "app/qt/CMainStatusBar.h"
#include "app/qt/QtAppWindows.h"
#include "dialogs/qt/CDlgAPropos.h"
#include "dialogs/qt/CDlgDemarrage.h"
#include "platform/Archive.h"
#include "platform/ClassRegistry.h"
#include "platform/FakeServices.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A document holding one integer; it notes what the settings held when it closed.
class TinyDocument : public DocumentBase {
public:
    // Serialize writes this value as a 32-bit integer and reads it back the same way. The
    // recent-files test tells the opened documents apart by this value.
    int value = 0;
    // The flag is static, so it outlives each document and is shared between tests. SetUp resets
    // it to false.
    static inline bool barsSavedBeforeClose = false;

    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<std::int32_t>(value);
        } else {
            std::int32_t v = 0;
            ar >> v;
            value = v;
        }
    }
    const ClassRegistry& GetClassRegistry() const override { return registry_; }
    void OnCloseDocument() override
    {
        // This records whether the main bar's Visible value is already in the profile when the
        // document closes. The closing test uses it to check that the bars are saved before the
        // document goes.
        barsSavedBeforeClose = GetProfile().HasValue("Options\\Toolbars\\Main\\", "Visible");
        DocumentBase::OnCloseDocument();
    }

private:
    ClassRegistry registry_;
};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The install folder and the data folder are the same temporary folder, so the language
        // file, the tips and the Help/fr pages are all found there.
        std::filesystem::create_directories(install_.path() / "Help" / "fr");
        std::filesystem::copy_file(testsupport::SourceDir() / "resources" / "data" / "horavel.lang",
                                   install_ / "horavel.lang");
        testsupport::WriteFileBytes(install_ / "tips_fr.txt", "Premier conseil.\nDeuxième conseil.\n");
        testsupport::WriteFileBytes(install_ / "Help" / "fr" / "contents.html", "<html></html>");
        testsupport::WriteFileBytes(install_ / "Help" / "fr" / "Credits.html", "<html></html>");
        paths::SetInstallFolder(install_.path());
        paths::SetDataFolder(install_.path());
        // French, whatever the locale the tests run in.
        profile_->WriteInt("Options\\General", "Langage", 0);
        TinyDocument::barsSavedBeforeClose = false;
        // Every document the program makes is a TinyDocument.
        app_ = std::make_unique<CHoravelApp>([] { return std::make_unique<TinyDocument>(); });
        windows_ = std::make_unique<QtAppWindows>(*app_);
        app_->SetWindows(windows_.get());
    }
    void TearDown() override
    {
        // windows_ was built from *app_, so it is destroyed first. The app context is cleared so
        // that the next test does not see this test's document or frame.
        windows_.reset();
        app_.reset();
        GetAppContext() = AppContext{};
        paths::SetInstallFolder({});
        paths::SetDataFolder({});
    }

    CMainFrame& Frame() { return *windows_->Frame(); }
    bool Start(const std::vector<std::string>& args = {})
    {
        const bool ok = app_->InitInstance(args);
        // Pending events are handled before the tests look at visibility and geometry.
        QApplication::processEvents();
        return ok;
    }
    QMenu* TopMenu(int index) { return Frame().menuBar()->actions().at(index)->menu(); }
    QAction* MenuAction(QMenu* menu, int id)
    {
        // Separators and submenus carry no data, so only actions holding a command id can match.
        // The function returns nullptr when none matches.
        for (QAction* action : menu->actions())
            if (action->data().isValid() && action->data().toInt() == id)
                return action;
        return nullptr;
    }

    testsupport::TempDir install_;
    ScopedMemoryProfile profile_;
    ScopedFakeServices fake_;
    ScopedFakeTimers timers_;
    std::unique_ptr<CHoravelApp> app_;
    std::unique_ptr<QtAppWindows> windows_;
};

}  // namespace

TEST_F(MainFrameTest, StartsWithItsMenuBarsAndSplashThenTheStartupScreen)
{
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), Utf8("Cadran solaire sans nom - Horavel"));
    ASSERT_EQ(frame.menuBar()->actions().size(), 6);
    EXPECT_EQ(frame.menuBar()->actions().at(0)->text(), Utf8("&Fichier"));
    EXPECT_EQ(frame.menuBar()->actions().at(5)->text(), Utf8("A&ide"));

    // Fresh settings: main bar on top, dial bar on the left, the others hidden.
    EXPECT_EQ(frame.toolBarArea(&frame.ToolBar(kMainBar)), Qt::TopToolBarArea);
    EXPECT_EQ(frame.toolBarArea(&frame.ToolBar(kDialBar)), Qt::LeftToolBarArea);
    EXPECT_TRUE(frame.ToolBar(kMainBar).isVisible());
    EXPECT_TRUE(frame.ToolBar(kDialBar).isVisible());
    EXPECT_FALSE(frame.ToolBar(kDisplayBar).isVisible());
    EXPECT_FALSE(frame.ToolBar(kFramesBar).isVisible());
    ASSERT_TRUE(frame.IsToolBarFloating(kEphemeridesBar));
    EXPECT_FALSE(frame.ToolBarWindow(kEphemeridesBar)->isVisible());
    EXPECT_EQ(frame.ToolBar(kMainBar).iconSize(), QSize(32, 32));
    EXPECT_EQ(frame.ToolBar(kFramesBar).iconSize(), QSize(16, 15));
    // Every button has its picture and its tooltip.
    for (int i = 0; i < kToolBarCount; ++i)
        for (QAction* action : frame.ToolBar(i).actions())
            if (action->data().isValid()) {
                EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
                EXPECT_FALSE(action->toolTip().isEmpty()) << action->data().toInt();
            }

    // The splash: the about box without its buttons, closed 3 s later, then the start-up screen.
    ASSERT_NE(frame.Splash(), nullptr);
    EXPECT_TRUE(frame.Splash()->isVisible());
    EXPECT_TRUE(frame.Splash()->IsSplashMode());
    // The splash closes on a 3000 ms timer. At 2999 ms it is still up, and the last millisecond
    // closes it.
    EXPECT_EQ(timers_->PeriodOf(frame, CMainFrame::kSplashTimer), 3000);
    EXPECT_FALSE(app_->IsStarting());
    timers_->Advance(2999);
    EXPECT_NE(frame.Splash(), nullptr);
    // A message still open then (what start-up found wrong) is not covered by the screen.
    QDialog message;
    message.setModal(true);
    message.show();
    timers_->Advance(1);
    EXPECT_EQ(frame.Splash(), nullptr);
    EXPECT_TRUE(fake_->dialogsRun.empty());
    message.hide();
    timers_->Advance(CMainFrame::kStartupScreenRetryMs);
    EXPECT_FALSE(timers_->IsRunning(frame, CMainFrame::kSplashTimer));
    EXPECT_EQ(fake_->dialogsRun, std::vector<int>{108});
    // No version check is there to schedule.
    EXPECT_FALSE(timers_->IsRunning(frame, 1002));
}

TEST_F(MainFrameTest, SplashTimerSchedulesTheVersionCheckAndSkipsAnUnwantedStartupScreen)
{
    // Startup set to 0 turns the start-up screen off, so only the version check is left to
    // schedule.
    profile_->WriteInt("Options", "Startup", 0);
    ASSERT_TRUE(Start());
    std::vector<int> checks;
    Frame().SetUpdateCheck([&](int interactive) { checks.push_back(interactive); });
    timers_->Advance(3000);
    EXPECT_TRUE(fake_->dialogsRun.empty());
    // Timer 1002 is only started by the splash timer, 90 s after it. It fires once and calls the
    // check with 0, then stops.
    EXPECT_EQ(timers_->PeriodOf(Frame(), 1002), 90000);
    timers_->Advance(90000);
    EXPECT_EQ(checks, std::vector<int>{0});
    EXPECT_FALSE(timers_->IsRunning(Frame(), 1002));
}

TEST_F(MainFrameTest, StartupScreenChoiceRunsItsCommand)
{
    fake_->SetDialogScript(108, [](ModalDialog& dialog) {
        auto& screen = dynamic_cast<CDlgDemarrage&>(dialog);
        EXPECT_EQ(screen.TipText(), "Premier conseil.");
        // Clearing 1001 and clicking 1057 on the start-up screen opens the help contents page.
        // They also store Startup = 0 and Tips/IntStartup = 1, as the checks below show.
        screen.CheckDlgButton(1001, 0);
        screen.Control<QAbstractButton>(1057)->click();
        return IDOK;
    });
    ASSERT_TRUE(Start());
    timers_->Advance(3000);
    ASSERT_EQ(fake_->dialogsRun, std::vector<int>{108});
    // Help: the help folder's contents page; not shown at the next start.
    ASSERT_EQ(fake_->shellOpens.size(), 1u);
    EXPECT_TRUE(fake_->shellOpens[0].opened);
    EXPECT_EQ(profile_->GetInt("Tips", "IntStartup", -1), 1);
    EXPECT_EQ(profile_->GetInt("Options", "Startup", -1), 0);
    EXPECT_EQ(app_->GetStartupOption(), 0);
}

TEST_F(MainFrameTest, SavedBarStatesAreRestoredFloatingOnesIncluded)
{
    profile_->WriteInt("Options\\Window", "x", 40);
    profile_->WriteInt("Options\\Window", "y", 30);
    profile_->WriteInt("Options\\Window", "cx", 700);
    profile_->WriteInt("Options\\Window", "cy", 500);
    // The dial bar was left floating, tall: it floats again, in a column.
    profile_->WriteInt("Options\\Toolbars\\Options", "Floating", 1);
    profile_->WriteInt("Options\\Toolbars\\Options", "x", 300);
    profile_->WriteInt("Options\\Toolbars\\Options", "y", 100);
    profile_->WriteInt("Options\\Toolbars\\Options", "cx", 40);
    profile_->WriteInt("Options\\Toolbars\\Options", "cy", 300);
    // The display bar was docked low in the window: bottom.
    profile_->WriteInt("Options\\Toolbars\\Affichage", "Visible", 1);
    // The window is 500 tall and the bar was at y = 400, so it is placed in the bottom area.
    profile_->WriteInt("Options\\Toolbars\\Affichage", "x", 10);
    profile_->WriteInt("Options\\Toolbars\\Affichage", "y", 400);
    profile_->WriteInt("Options\\Toolbars\\Affichage", "cx", 300);
    profile_->WriteInt("Options\\Toolbars\\Affichage", "cy", 36);
    // The frames bar was docked, visible, but its size was lost: its default side.
    profile_->WriteInt("Options\\Toolbars\\ObjetsCadre", "Visible", 1);
    // With a saved width of 0 the stored place is ignored, and the bar returns to its default top
    // area, docked.
    profile_->WriteInt("Options\\Toolbars\\ObjetsCadre", "cx", 0);
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    EXPECT_EQ(frame.pos(), QPoint(40, 30));
    EXPECT_EQ(frame.size(), QSize(700, 500));

    ASSERT_TRUE(frame.IsToolBarFloating(kDialBar));
    QWidget* window = frame.ToolBarWindow(kDialBar);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(300, 100));
    EXPECT_EQ(frame.ToolBar(kDialBar).orientation(), Qt::Vertical);
    EXPECT_EQ(frame.toolBarArea(&frame.ToolBar(kDisplayBar)), Qt::BottomToolBarArea);
    EXPECT_TRUE(frame.ToolBar(kDisplayBar).isVisible());
    EXPECT_EQ(frame.toolBarArea(&frame.ToolBar(kFramesBar)), Qt::TopToolBarArea);
    EXPECT_FALSE(frame.IsToolBarFloating(kFramesBar));
}

TEST_F(MainFrameTest, WindowsSavedOffTheScreenComeBackOnIt)
{
    profile_->WriteInt("Options\\Window", "x", 5000);
    profile_->WriteInt("Options\\Window", "y", -900);
    profile_->WriteInt("Options\\Window", "cx", 600);
    profile_->WriteInt("Options\\Window", "cy", 400);
    profile_->WriteInt("Options\\Toolbars\\Ephemerides", "x", -4000);
    profile_->WriteInt("Options\\Toolbars\\Ephemerides", "y", 9000);
    ASSERT_TRUE(Start());
    // The saved positions lie far outside any screen. The frame and the floating ephemerides bar
    // must both end up inside the primary screen's available area.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(Frame().pos(), Frame().size()))) << Frame().pos().x() << "," << Frame().pos().y();
    QWidget* bar = Frame().ToolBarWindow(kEphemeridesBar);
    EXPECT_TRUE(screen.contains(QRect(bar->pos(), bar->sizeHint())));
}

TEST_F(MainFrameTest, ClosingSavesBarsThenPlacementAndTheFrameItsLanguages)
{
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    // The three arguments are the program, default and help languages. They are stored as Langage,
    // DefaultLangage and Langage Aide, and only when the frame is destroyed.
    frame.SetLanguage(2, 1, 4);
    frame.move(20, 25);
    frame.resize(640, 480);
    // The frames bar shown, the dial bar hidden, through their menu commands.
    ASSERT_TRUE(frame.Router().Execute(32920));
    ASSERT_TRUE(frame.Router().Execute(32841));
    ASSERT_TRUE(frame.close());
    EXPECT_TRUE(TinyDocument::barsSavedBeforeClose);
    EXPECT_EQ(profile_->GetInt("Options\\Window", "x", -1), 20);
    EXPECT_EQ(profile_->GetInt("Options\\Window", "y", -1), 25);
    EXPECT_EQ(profile_->GetInt("Options\\Window", "cx", -1), 640);
    EXPECT_EQ(profile_->GetInt("Options\\Window", "cy", -1), 480);
    EXPECT_EQ(profile_->GetInt("Options\\Window", "IsZoomed", -1), 0);
    EXPECT_EQ(profile_->GetInt("Options\\Toolbars\\Main", "Visible", -1), 1);
    EXPECT_EQ(profile_->GetInt("Options\\Toolbars\\Options", "Visible", -1), 0);
    EXPECT_EQ(profile_->GetInt("Options\\Toolbars\\ObjetsCadre", "Visible", -1), 1);
    EXPECT_EQ(profile_->GetInt("Options\\Toolbars\\Main", "Floating", -1), 0);
    EXPECT_GT(profile_->GetInt("Options\\Toolbars\\Main", "cx", 0), 0);
    // A hidden bar keeps the place it had; the ephemerides bar is saved floating.
    EXPECT_FALSE(profile_->HasValue("Options\\Toolbars\\Options", "x"));
    EXPECT_EQ(profile_->GetInt("Options\\Toolbars\\Ephemerides", "Floating", -1), 1);
    // The three language choices are written when the frame goes.
    EXPECT_FALSE(profile_->HasValue("Options\\General", "Langage Aide"));
    windows_->DestroyMainFrame();
    EXPECT_EQ(profile_->GetInt("Options\\General", "Langage", -1), 2);
    EXPECT_EQ(profile_->GetInt("Options\\General", "DefaultLangage", -1), 1);
    EXPECT_EQ(profile_->GetInt("Options\\General", "Langage Aide", -1), 4);
    EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST_F(MainFrameTest, CancelledCloseKeepsEverythingAndAMinimisedWindowKeepsItsOldPlace)
{
    profile_->WriteInt("Options\\Window", "x", 33);
    ASSERT_TRUE(Start());
    auto& doc = static_cast<TinyDocument&>(app_->GetDocTemplate().GetDocument());
    doc.SetModifiedFlag();
    // The "save changes?" box is answered Cancel, so the close is refused. Nothing is written to
    // the profile, not even the bar states.
    fake_->QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(profile_->HasValue("Options\\Toolbars\\Main", "Visible"));

    doc.SetModifiedFlag(false);
    Frame().move(400, 10);
    // A minimised window has its placement left unwritten, so x keeps its earlier 33 and no cx is
    // stored.
    Frame().showMinimized();
    ASSERT_TRUE(Frame().close());
    EXPECT_EQ(profile_->GetInt("Options\\Window", "x", -1), 33);
    EXPECT_FALSE(profile_->HasValue("Options\\Window", "cx"));
}

TEST_F(MainFrameTest, LanguageChoicesBelowZeroAreWrittenAsZero)
{
    // Without a language file nothing corrects the choices read.
    profile_->WriteInt("Options\\General", "Langage", -5);
    profile_->WriteInt("Options\\General", "DefaultLangage", -2);
    // The frame is created without Start(), so no language file corrects the values. The frame
    // reports -5 as read, and only clamps the values to 0 when it writes them back.
    ASSERT_TRUE(windows_->CreateMainFrame());
    EXPECT_EQ(Frame().GetProgramLanguage(), -5);
    windows_->DestroyMainFrame();
    EXPECT_EQ(profile_->GetInt("Options\\General", "Langage", -1), 0);
    EXPECT_EQ(profile_->GetInt("Options\\General", "DefaultLangage", -1), 0);
}

TEST_F(MainFrameTest, LanguagesTranslateMenusTooltipsAndPrompts)
{
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    // A language the file does not have becomes English.
    frame.SetLanguage(30, 0, 0);
    EXPECT_EQ(frame.GetProgramLanguage(), 1);
    EXPECT_EQ(GetLanguageIndex(), 1);
    // Its help pages too, as the language preferences show them.
    EXPECT_EQ(frame.GetHelpLanguage(), 1);
    EXPECT_EQ(frame.menuBar()->actions().at(0)->text(), Utf8("&File"));
    // The new document made before the language was known takes its name in it, and Qt's
    // own texts follow the language too.
    EXPECT_EQ(frame.windowTitle().toStdString(), "Unnamed sundial - Horavel");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(), "&Yes");
    QAction* open = MenuAction(TopMenu(kFileMenu), 57601);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), Utf8("&Open..."));
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    for (QAction* action : frame.ToolBar(kMainBar).actions())
        if (action->data().toInt() == 57601) {
            EXPECT_EQ(action->toolTip(), Utf8("Open a dial"));
        }
    // Hovering the menu entry puts its prompt in the status bar. Hiding the menu puts back the
    // idle text.
    open->hover();
    EXPECT_EQ(frame.StatusBar().currentMessage(), Utf8("Open a saved dial"));
    Q_EMIT TopMenu(kFileMenu)->aboutToHide();
    EXPECT_EQ(frame.StatusBar().currentMessage(), Utf8("Ready"));
    // The lock panes stay blank where the keyboard cannot be read.
    EXPECT_TRUE(frame.StatusBar().PaneText(0).isEmpty());

    frame.SetLanguage(0, 0, 0);
    EXPECT_EQ(frame.windowTitle().toStdString(), "Cadran solaire sans nom - Horavel");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(), "&Oui");
    open = MenuAction(TopMenu(kFileMenu), 57601);
    open->hover();
    EXPECT_EQ(frame.StatusBar().currentMessage(), Utf8("Ouvre un cadran enregistré"));

    // Languages the program was not checked in get a warning; others none.
    frame.ApplyLanguagePreferences(4, 0, 4);
    EXPECT_TRUE(fake_->messageBoxes.empty());
    frame.ApplyLanguagePreferences(6, 1, 0);
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_EQ(fake_->messageBoxes[0].type, unsigned{MB_ICONINFORMATION});
    EXPECT_EQ(frame.GetFallbackLanguage(), 1);
}

TEST_F(MainFrameTest, LanguageCommandWaitsForItsDialog)
{
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    // Command 32968 stays disabled until a language dialog is installed.
    EXPECT_FALSE(frame.Router().Update(32968).IsEnabled());
    std::vector<int> given;
    // The dialog receives the three current choices by reference, here 0, 0 and 0. Whatever it
    // leaves in them is applied when it returns true: English menus once program and help are both
    // set to 1.
    frame.SetLanguageDialog([&](int& program, int& fallback, int& help) {
        given = {program, fallback, help};
        program = 1;
        help = 1;
        return true;
    });
    EXPECT_TRUE(frame.Router().Update(32968).IsEnabled());
    ASSERT_TRUE(frame.Router().Execute(32968));
    EXPECT_EQ(given, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(frame.GetProgramLanguage(), 1);
    EXPECT_EQ(frame.GetHelpLanguage(), 1);
    EXPECT_EQ(frame.menuBar()->actions().at(0)->text(), Utf8("&File"));
}

TEST_F(MainFrameTest, BarCommandsPreviewAndTheEphemeridesBar)
{
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    // Command 32840 shows or hides the main bar, and its check mark follows the bar's visibility.
    EXPECT_TRUE(frame.Router().Update(32840).IsChecked());
    ASSERT_TRUE(frame.Router().Execute(32840));
    EXPECT_FALSE(frame.ToolBar(kMainBar).isVisible());
    EXPECT_FALSE(frame.Router().Update(32840).IsChecked());
    ASSERT_TRUE(frame.Router().Execute(32840));
    EXPECT_TRUE(frame.ToolBar(kMainBar).isVisible());

    frame.ToggleEphemerisToolBar();
    EXPECT_TRUE(frame.ToolBarWindow(kEphemeridesBar)->isVisible());
    // Preview mode hides every bar, the floating ephemerides bar included. Leaving preview mode
    // shows again exactly the bars that were visible before, so the display bar stays hidden.
    frame.OnSetPreviewMode(true);
    EXPECT_FALSE(frame.ToolBar(kMainBar).isVisible());
    EXPECT_FALSE(frame.ToolBarWindow(kEphemeridesBar)->isVisible());
    frame.OnSetPreviewMode(false);
    EXPECT_TRUE(frame.ToolBar(kMainBar).isVisible());
    EXPECT_TRUE(frame.ToolBar(kDialBar).isVisible());
    EXPECT_FALSE(frame.ToolBar(kDisplayBar).isVisible());
    EXPECT_TRUE(frame.ToolBarWindow(kEphemeridesBar)->isVisible());
    frame.ToggleEphemerisToolBar();
    EXPECT_FALSE(frame.ToolBarWindow(kEphemeridesBar)->isVisible());
    // Commands of later work are in the menu, disabled.
    EXPECT_NE(MenuAction(TopMenu(kDialMenu), 32803), nullptr);
    EXPECT_FALSE(frame.Router().Update(32803).IsEnabled());
}

TEST_F(MainFrameTest, RecentFilesMenuAndDroppedFiles)
{
    ASSERT_TRUE(Start());
    CMainFrame& frame = Frame();
    QMenu* file = TopMenu(kFileMenu);
    Q_EMIT file->aboutToShow();
    QAction* first = MenuAction(file, 57616);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->text(), Utf8("Fichier récent"));
    // With no recent files, the first entry is a disabled placeholder and the next entry is
    // hidden.
    EXPECT_FALSE(MenuAction(file, 57617)->isVisible());

    for (int i = 0; i < 3; ++i) {
        TinyDocument doc;
        doc.value = 10 + i;
        ASSERT_TRUE(doc.OnSaveDocument(install_ / ("d" + std::to_string(i) + ".cds")));
    }
    // A dropped file opens as with File > Open.
    EXPECT_FALSE(frame.OpenDroppedFiles({QUrl(QStringLiteral("https://example.org/a.cds"))}));
    EXPECT_TRUE(frame.OpenDroppedFiles({QUrl(QStringLiteral("https://example.org/a.cds")),
                                        QUrl::fromLocalFile(QString::fromStdString((install_ / "d2.cds").string()))}));
    EXPECT_EQ(static_cast<TinyDocument&>(app_->GetDocTemplate().GetDocument()).value, 12);
    EXPECT_EQ(frame.windowTitle(), Utf8("d2.cds - Horavel"));
    // d2 and then d0 have been opened, so d0 is listed first and d2 second, while d1 was never
    // opened. Only two entries are shown, so 57618 is hidden, and triggering the second entry
    // opens d2 again, with value 12.
    app_->GetDocTemplate().OpenDocumentFile(install_ / "d0.cds");

    Q_EMIT file->aboutToShow();
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().startsWith(Utf8("1 ")) || first->text().startsWith(Utf8("&1 ")));
    EXPECT_TRUE(MenuAction(file, 57617)->isVisible());
    EXPECT_FALSE(MenuAction(file, 57618)->isVisible());
    MenuAction(file, 57617)->trigger();
    EXPECT_EQ(static_cast<TinyDocument&>(app_->GetDocTemplate().GetDocument()).value, 12);
}

TEST_F(MainFrameTest, AboutBoxModalAndSplash)
{
    ASSERT_TRUE(Start());
    // The group-box font is made while the splash is built, which happens before the about box is
    // ever opened.
    ASSERT_NE(Frame().GroupBoxFont(), nullptr);  // made by the splash
    EXPECT_TRUE(Frame().GroupBoxFont()->bold());
    CDlgAPropos* splash = Frame().Splash();
    EXPECT_EQ(splash->height(), 268);
    for (QPushButton* button : splash->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isVisible());

    // Command 57664 runs dialog 232 as a modal about box, not as a splash. Its two actions open
    // the Credits page from the help folder and then the maker's web site, in that order.
    fake_->SetDialogScript(232, [](ModalDialog& dialog) {
        auto& about = dynamic_cast<CDlgAPropos&>(dialog);
        EXPECT_FALSE(about.IsSplashMode());
        about.OnCredits();
        about.OnWebSite();
        return IDOK;
    });
    ASSERT_TRUE(Frame().Router().Execute(57664));
    EXPECT_EQ(fake_->dialogsRun, std::vector<int>{232});
    ASSERT_EQ(fake_->shellOpens.size(), 2u);
    EXPECT_TRUE(fake_->shellOpens[0].opened);
    EXPECT_NE(fake_->shellOpens[0].target.find("Credits.html"), std::string::npos);
    EXPECT_EQ(fake_->shellOpens[1].target, CHoravelApp::kMakerWebSite);
}
