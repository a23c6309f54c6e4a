/*
 * Builds and runs the main window. The constructor reads the saved window place and bar
 * visibility, installs the frame's own commands, and builds the menu, toolbars and status bar
 * through the QtMenuBinder. The binder's commands are resolved through a chain: the added targets,
 * then the frame's table, then the application's. SetLanguage applies a language change by
 * rebuilding the menu, retitling the bars and swapping Qt's translator. Toolbar state lives in two
 * parallel arrays: bars_ holds each bar and, when it floats, its holder window, and wanted_ holds
 * the user's visibility choice; every show, preview and save step reads both. Shutdown goes
 * through closeEvent, which saves the bars, closes the document and saves the placement, in that
 * order, before the view is torn down.
 */
#include "app/qt/CMainFrame.h"

#include "app/Accessors.h"
#include "app/CHoravelApp.h"
#include "app/CLanguageFile.h"
#include "app/FramePrompts.h"
#include "app/HelpEntry.h"
#include "app/Languages.h"
#include "app/MainMenu.h"
#include "app/Translation.h"
#include "app/UpdateSchedule.h"
#include "app/qt/CMainStatusBar.h"
#include "app/qt/Pictures.h"
#include "dialogs/qt/CDlgAPropos.h"
#include "platform/Profile.h"
#include "platform/Services.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

// The byte count is passed explicitly, so the whole std::string is converted, embedded zero bytes
// included.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Floating, and any side not listed, falls to the top area, so callers must handle floating bars
// before asking.
Qt::ToolBarArea AreaOf(DockSide side)
{
    switch (side) {
    case DockSide::Bottom: return Qt::BottomToolBarArea;
    case DockSide::Left: return Qt::LeftToolBarArea;
    case DockSide::Right: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}

// Gives an edge rectangle whose right and bottom are one past the last pixel; e.g. QRect(10, 20,
// 100, 50) becomes {10, 20, 110, 70}.
gdi::Rect ToRect(const QRect& r) { return gdi::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Where windows may go: the screen under the point, else the primary one.
gdi::Rect ScreenArea(QPoint at)
{
    // screenAt gives null for a point outside every screen; with no screen at all the result is an
    // empty rectangle.
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? ToRect(screen->availableGeometry()) : gdi::Rect{};
}

// The title of a bar: the tooltip of its menu command, or its own string.
std::string ToolBarTitle(int index)
{
    // index must be within MainToolBars(); a bar whose toggleCommand is 0 gets the one fixed
    // translated string.
    const ToolBarInfo& info = MainToolBars()[static_cast<size_t>(index)];
    return info.toggleCommand ? ToolTipText(info.toggleCommand) : GetTranslatedString(228);
}

// A floating bar's own small window.
class ToolBarHolder : public QWidget {
public:
    // The layout reparents the bar into this Qt::Tool window; SetFixedSize makes the window follow
    // the bar's size hint, so the user cannot resize it.
    ToolBarHolder(QToolBar* bar, QWidget* owner) : QWidget(owner, Qt::Tool)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
};

}  // namespace

CMainFrame::CMainFrame(CHoravelApp& app)
    : app_(app),
      router_([this] {
          std::vector<const CommandTable*> chain = targets_;
          chain.push_back(&commands_);
          chain.push_back(&app_.Commands());
          return chain;
      }),
      binder_(std::make_unique<QtMenuBinder>(router_))
{
    GetAppContext().mainFrame = this;
    // Only reads the three choices; they take effect when SetLanguage runs, which ShowSplash
    // calls.
    ReadLanguageSettings(program_, fallback_, help_);

    // The window's place, brought back onto the screen when it would open off it.
    const gdi::Rect screen = ScreenArea(QPoint(0, 0));
    const WindowPlacement placement = ReadWindowPlacement(screen.Width(), screen.Height());
    const gdi::Rect rect = FitOnScreen({placement.x, placement.y, placement.x + placement.cx, placement.y + placement.cy},
                                       ScreenArea(QPoint(placement.x, placement.y)));
    move(rect.left, rect.top);
    // A floor of 200 x 150 keeps a tiny saved size from giving an unusable window.
    resize(std::max(rect.Width(), 200), std::max(rect.Height(), 150));
    // wanted_ must be filled before BuildToolBars, which decides from it which bars to show.
    for (int i = 0; i < kToolBarCount; ++i)
        wanted_[static_cast<size_t>(i)] = ReadToolBarVisible(i);

    setWindowIcon(QIcon(LoadApplicationIcon()));
    InstallCommands();
    binder_->SetPromptCallback([this](int id) { ShowPrompt(id); });
    binder_->SetPopupCallback([this](QMenu& menu, int index) { OnMenuAboutToShow(menu, index); });

    // A dark placeholder fills the middle until SetView replaces it.
    auto* placeholder = new QWidget(this);
    placeholder->setBackgroundRole(QPalette::Dark);
    placeholder->setAutoFillBackground(true);
    setCentralWidget(placeholder);

    // statusBar_ exists before anything that can reach ShowPrompt or SetLanguage, both of which
    // dereference it.
    statusBar_ = new CMainStatusBar(this);
    setStatusBar(statusBar_);
    BuildMenu();
    BuildToolBars();
    UpdateTitle();
}

CMainFrame::~CMainFrame()
{
    Profile& profile = GetProfile();
    // Negative choices are written as 0.
    profile.WriteInt("Options\\General", "Langage", std::max(program_, 0));
    profile.WriteInt("Options\\General", "DefaultLangage", std::max(fallback_, 0));
    profile.WriteInt("Options\\General", "Langage Aide", std::max(help_, 0));
    AppContext& context = GetAppContext();
    // Only the frame registered in the context clears it, so destroying any other frame leaves the
    // live registration alone.
    if (context.mainFrame == this) {
        context.mainFrame = nullptr;
        context.programLanguage = 0;
        context.fallbackLanguage = 0;
    }
    // The splash's Qt parent is this frame; deleting it here also takes it out of the frame's
    // children while the frame is still whole.
    splash_.reset();
    if (qtTranslator_)
        QCoreApplication::removeTranslator(qtTranslator_.get());
    // The menus' actions go before the binder that watches them.
    menuBar()->clear();
}

// ---------------------------------------------------------------------------------------
// Commands, menu and prompts

void CMainFrame::InstallCommands()
{
    // Toggle commands cover only the bars before kEphemeridesBar; the ephemerides bar is toggled
    // through ToggleEphemerisToolBar instead.
    for (int i = 0; i < kEphemeridesBar; ++i) {
        const int id = MainToolBars()[static_cast<size_t>(i)].toggleCommand;
        // Flips the user's choice; in print preview ShowToolBar records it but keeps the bar
        // hidden.
        commands_.OnCommand(id, [this, i] { ShowToolBar(i, !wanted_[static_cast<size_t>(i)]); });
        commands_.OnUpdate(id, [this, i](CmdUI& ui) {
            ui.Enable();
            ui.SetCheck(wanted_[static_cast<size_t>(i)] ? 1 : 0);
        });
    }
    // This command closes the window, so closeEvent's confirmation and saving steps run.
    commands_.OnCommand(57665, [this] { close(); });
}

void CMainFrame::SetLanguageDialog(std::function<bool(int&, int&, int&)> dialog)
{
    languageDialog_ = std::move(dialog);
    // The handler reads languageDialog_ when it runs, so a later call only replaces the dialog.
    // The dialog edits copies, so a cancelled dialog leaves the three choices unchanged.
    commands_.OnCommand(32968, [this] {
        int program = program_;
        int fallback = fallback_;
        int help = help_;
        if (languageDialog_ && languageDialog_(program, fallback, help))
            ApplyLanguagePreferences(program, fallback, help);
    });
}

// Duplicates are not checked: a table added twice appears twice in the chain.
void CMainFrame::AddCommandTarget(const CommandTable* table) { targets_.push_back(table); }

// std::erase removes every copy of the pointer.
void CMainFrame::RemoveCommandTarget(const CommandTable* table) { std::erase(targets_, table); }

void CMainFrame::BuildMenu()
{
    // Each call builds the model anew, translates it when a language file is loaded, and makes
    // recent-file items for the list's full size; OnMenuAboutToShow hides the unused ones later.
    MenuModel menu = BuildMainMenu();
    if (const CLanguageFile* file = GetLanguageFile())
        file->TranslateMenu(&menu);
    ExpandRecentFileItems(menu, app_.GetDocTemplate().RecentFiles().GetSize());
    binder_->BuildMenuBar(*menuBar(), menu);
}

void CMainFrame::OnMenuAboutToShow(QMenu& menu, int index)
{
    if (index != kFileMenu)
        return;
    // One item per recent file; the first stays (disabled) when the list is empty.
    const int count = app_.GetDocTemplate().RecentFiles().GetCount();
    for (QAction* action : menu.actions()) {
        if (!action->data().isValid())
            continue;
        // The slot is the offset from the first recent-file command. Slot 0 is never touched, and
        // ids outside 1 to size-1 belong to other items; e.g. a list of size 4 holding 2 files
        // shows slot 1 and hides slots 2 and 3.
        const int slot = action->data().toInt() - CRecentFileList::kFirstCommandId;
        if (slot >= 1 && slot < app_.GetDocTemplate().RecentFiles().GetSize())
            action->setVisible(slot < count);
    }
}

void CMainFrame::ShowPrompt(int id)
{
    // An id of 0 restores the idle text instead of a command's prompt.
    if (id == 0)
        statusBar_->ShowIdle();
    else
        statusBar_->SetText(CommandPrompt(id));
}

// ---------------------------------------------------------------------------------------
// Languages

void CMainFrame::SetLanguage(int program, int fallback, int help)
{
    // fallback_ is stored as given; only the program language is checked against the language
    // file.
    program_ = program;
    fallback_ = fallback;
    const CLanguageFile* file = GetLanguageFile();
    // Without a language file no check is made and program_ keeps the value given.
    if (file && !file->SetThreadLanguage(program_)) {
        program_ = 1;
        file->SetThreadLanguage(program_);
    }
    // A language with help pages of its own reads them, as the language preferences show.
    help_ = HelpLanguagePlace(program_) >= 0 ? program_ : help;
    AppContext& context = GetAppContext();
    // The context receives the checked program language, not necessarily the one passed in.
    context.programLanguage = program_;
    context.fallbackLanguage = fallback_;
    // Every text the frame shows is then made again, ending with the window title.
    InstallQtTranslations();
    BuildMenu();
    RetranslateToolBars();
    statusBar_->Retranslate();
    UpdateTitle();
    // Links in dialogs may open the pages of the help language only.
    SetHelpFolder(app_.GetHelpFolder());
    update();
}

void CMainFrame::InstallQtTranslations()
{
    // Qt's own windows and buttons (file choosers, print dialogs, Yes/No) in the program
    // language; English needs none.
    if (qtTranslator_) {
        // The old translator is removed and deleted first, so switching to English leaves none
        // installed.
        QCoreApplication::removeTranslator(qtTranslator_.get());
        qtTranslator_.reset();
    }
    const QString code = QString::fromStdString(LanguageIsoCode(program_));
    if (code == QLatin1String("en"))
        return;
    auto translator = std::make_unique<QTranslator>();
    // Looks for qtbase files for the language in Qt's translation folder; if loading or installing
    // fails, the translator is dropped and Qt's texts stay untranslated.
    if (translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        qtTranslator_ = std::move(translator);
}

void CMainFrame::ApplyLanguagePreferences(int program, int fallback, int help)
{
    SetLanguage(program, fallback, help);
    // The warning checks the requested program language, even when SetLanguage fell back from it.
    if (program == 5 || program == 6 || program > 7)
        TranslatedMessageBox(116, MB_ICONINFORMATION);
    // The central widget, either the placeholder or the view set later, is repainted too.
    if (QWidget* view = centralWidget())
        view->update();
}

// ---------------------------------------------------------------------------------------
// Toolbars

void CMainFrame::BuildToolBars()
{
    for (int i = 0; i < kToolBarCount; ++i) {
        const ToolBarInfo& info = MainToolBars()[static_cast<size_t>(i)];
        auto* bar = new QToolBar(this);
        bar->setIconSize(QSize(info.buttonWidth, info.buttonHeight));
        std::vector<QtToolButton> buttons;
        for (int id : info.buttons) {
            QtToolButton button;
            button.id = id;
            // An id of 0 gets no icon or tooltip; what it becomes is left to the binder.
            if (id != 0) {
                button.icon = QIcon(LoadToolbarBitmap(id));
                button.toolTip = Utf8(ToolTipText(id));
            }
            buttons.push_back(button);
        }
        binder_->BuildToolBar(*bar, buttons);
        // The bar's Qt parent is the frame, which owns it; bars_ keeps a plain pointer.
        bars_[static_cast<size_t>(i)].bar = bar;
        if (i == kEphemeridesBar) {
            // It only floats.
            bar->setAllowedAreas(Qt::NoToolBarArea);
            bar->setMovable(false);
        }
    }
    // Titles are set before RestoreToolBars, because FloatToolBar copies the bar's title onto its
    // holder window.
    RetranslateToolBars();
    RestoreToolBars();
    for (int i = 0; i < kToolBarCount; ++i) {
        // The ephemerides bar always starts hidden, whatever wanted_ holds.
        const bool show = i != kEphemeridesBar && wanted_[static_cast<size_t>(i)];
        Bar& b = bars_[static_cast<size_t>(i)];
        if (b.window)
            b.window->hide();  // shown with the frame
        else
            b.bar->setVisible(show);
    }
}

void CMainFrame::RetranslateToolBars()
{
    for (int i = 0; i < kToolBarCount; ++i) {
        Bar& b = bars_[static_cast<size_t>(i)];
        // Bars not built yet are skipped.
        if (!b.bar)
            continue;
        const QString title = Utf8(ToolBarTitle(i));
        b.bar->setWindowTitle(title);
        if (b.window)
            b.window->setWindowTitle(title);
        // Only actions carrying a command id are buttons; each one's tooltip text also serves as
        // its text.
        for (QAction* action : b.bar->actions()) {
            if (!action->data().isValid())
                continue;
            const QString tip = Utf8(ToolTipText(action->data().toInt()));
            action->setText(tip);
            action->setToolTip(tip);
        }
    }
}

void CMainFrame::RestoreToolBars()
{
    struct Docked {
        Qt::ToolBarArea area;
        int line;  // bars on one line share it; bars without a saved place come last, one line each
        int position;
        int index;
    };
    std::vector<Docked> docked;
    // Bars without a saved place get line numbers counting up from INT_MAX - kToolBarCount, above
    // any real coordinate. They therefore sort after the placed bars, one line each, in index
    // order. The counter rises at most kToolBarCount times, so it cannot overflow.
    int unplaced = INT_MAX - kToolBarCount;
    for (int i = 0; i < kToolBarCount; ++i) {
        const ToolBarInfo& info = MainToolBars()[static_cast<size_t>(i)];
        const ToolBarSavedState saved = ReadToolBarState(info.section);
        // The decision is made against the frame's current size, which the constructor has already
        // set.
        const ToolBarPlacement placement = DecideToolBarPlacement(saved, info.defaultSide, width(), height());
        if (placement.side == DockSide::Floating) {
            FloatToolBar(i, placement.rect, placement.vertical);
            continue;
        }
        // For a top or bottom bar the line is its saved top and the position its saved left; for a
        // side bar the two swap.
        const bool across = placement.side == DockSide::Top || placement.side == DockSide::Bottom;
        Docked d{AreaOf(placement.side), unplaced++, 0, i};
        if (placement.atSavedRect) {
            d.line = across ? placement.rect.top : placement.rect.left;
            d.position = across ? placement.rect.left : placement.rect.top;
        }
        docked.push_back(d);
    }
    // The index breaks ties, so bars at equal places keep their bar order.
    std::sort(docked.begin(), docked.end(), [](const Docked& a, const Docked& b) {
        return std::tie(a.area, a.line, a.position, a.index) < std::tie(b.area, b.line, b.position, b.index);
    });
    for (size_t k = 0; k < docked.size(); ++k) {
        const Docked& d = docked[k];
        // A break starts a new row when the next bar in the same area has a different line. E.g.
        // top bars saved at top 0 and top 30 end up on two rows, while two bars at top 0 share one
        // row, ordered by left.
        if (k > 0 && docked[k - 1].area == d.area && docked[k - 1].line != d.line)
            addToolBarBreak(d.area);
        QToolBar* bar = bars_[static_cast<size_t>(d.index)].bar;
        bar->setOrientation(d.area == Qt::LeftToolBarArea || d.area == Qt::RightToolBarArea ? Qt::Vertical
                                                                                            : Qt::Horizontal);
        addToolBar(d.area, bar);
    }
}

void CMainFrame::FloatToolBar(int index, const gdi::Rect& rect, bool vertical)
{
    Bar& b = bars_[static_cast<size_t>(index)];
    // Made unmovable so it cannot be dragged out of its holder window.
    b.bar->setMovable(false);
    b.bar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // b.window owns the holder; the holder's layout reparents the bar into it.
    b.window = std::make_unique<ToolBarHolder>(b.bar, this);
    b.window->setWindowTitle(b.bar->windowTitle());
    // The bar is shown before measuring, so adjustSize and sizeHint include it. Only the saved
    // top-left is used; the size comes from the hint, and the result is fitted onto the screen
    // under that corner.
    b.bar->show();
    b.window->adjustSize();
    const QSize size = b.window->sizeHint();
    const gdi::Rect placed = FitOnScreen({rect.left, rect.top, rect.left + size.width(), rect.top + size.height()},
                                         ScreenArea(QPoint(rect.left, rect.top)));
    b.window->move(placed.left, placed.top);
}

// at() throws std::out_of_range for an index outside the bars.
QToolBar& CMainFrame::ToolBar(int index) const { return *bars_.at(static_cast<size_t>(index)).bar; }

QWidget* CMainFrame::ToolBarWindow(int index) const { return bars_.at(static_cast<size_t>(index)).window.get(); }

bool CMainFrame::IsToolBarFloating(int index) const
{
    const Bar& b = bars_.at(static_cast<size_t>(index));
    // A bar counts as floating when it sits in its holder window or when Qt floats it itself.
    return b.window != nullptr || b.bar->isFloating();
}

void CMainFrame::ShowToolBar(int index, bool show)
{
    // wanted_ always records the request. The bar is visible only when wanted and not in print
    // preview, and for a floating bar the holder window is shown or hidden instead of the bar.
    wanted_[static_cast<size_t>(index)] = show;
    Bar& b = bars_[static_cast<size_t>(index)];
    if (b.window)
        b.window->setVisible(show && !previewing_);
    else
        b.bar->setVisible(show && !previewing_);
}

void CMainFrame::ToggleEphemerisToolBar() { ShowToolBar(kEphemeridesBar, !wanted_[kEphemeridesBar]); }

void CMainFrame::OnSetPreviewMode(bool preview)
{
    previewing_ = preview;
    // Re-applies each bar's recorded choice under the new preview flag.
    for (int i = 0; i < kToolBarCount; ++i)
        ShowToolBar(i, wanted_[static_cast<size_t>(i)]);
}

void CMainFrame::SaveToolBarStates()
{
    // Visibility is written only for the bars that have a toggle command.
    for (int i = 0; i < kEphemeridesBar; ++i)
        WriteToolBarVisible(i, wanted_[static_cast<size_t>(i)]);
    // A place is written for each wanted bar, and always for the ephemerides bar, so its last spot
    // is kept even while it is hidden. A docked bar's rectangle is taken in screen coordinates
    // through mapToGlobal; a floating one's comes from its window position.
    for (int i = 0; i < kToolBarCount; ++i) {
        if (i != kEphemeridesBar && !wanted_[static_cast<size_t>(i)])
            continue;
        const Bar& b = bars_[static_cast<size_t>(i)];
        QRect rect;
        if (b.window)
            rect = QRect(b.window->pos(), b.window->size());
        else if (b.bar->isFloating())
            rect = QRect(b.bar->pos(), b.bar->size());
        else
            rect = QRect(b.bar->mapToGlobal(QPoint(0, 0)), b.bar->size());
        WriteToolBarState(MainToolBars()[static_cast<size_t>(i)].section, ToRect(rect), IsToolBarFloating(i));
    }
}

// ---------------------------------------------------------------------------------------
// Window

void CMainFrame::ShowFrame(bool maximised)
{
    if (maximised)
        showMaximized();
    else
        show();
    // Holder windows are separate top-level windows, so they are shown only once the frame is.
    // Passing false for the ephemerides bar also clears its wanted_ flag.
    for (int i = 0; i < kToolBarCount; ++i)
        if (bars_[static_cast<size_t>(i)].window)
            ShowToolBar(i, wanted_[static_cast<size_t>(i)] && i != kEphemeridesBar);
    // The splash was shown first: it stays in front until it closes.
    if (splash_)
        splash_->raise();
}

void CMainFrame::SavePlacement()
{
    // A minimised window writes nothing, so the last saved place stays.
    if (isMinimized())
        return;
    // A maximised window keeps the place it comes back to.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    WriteWindowPlacement({normal.x(), normal.y(), normal.width(), normal.height(), isMaximized()});
}

void CMainFrame::ShowSplash(const std::string& versionText)
{
    // The language file is loaded by now: the first window and everything after it speak
    // the program language.
    SetLanguage(program_, fallback_, help_);
    // The about box serves as the splash; its Qt parent is the frame, and splash_ owns it until
    // the timer closes it.
    splash_ = std::make_unique<CDlgAPropos>(this);
    splash_->SetSplashMode(true);
    splash_->SetVersion(versionText);
    splash_->CreateModeless();
    SetTimer(kSplashTimer, kSplashDelayMs);
}

void CMainFrame::OnTimer(int id)
{
    switch (id) {
    case kSplashTimer:
        // The splash is closed on the first tick; any later tick only retries the steps below.
        if (splash_) {
            splash_->hide();
            splash_.reset();
        }
        // What start-up found wrong is read first: the start-up screen does not cover it.
        if (QApplication::activeModalWidget()) {
            // While a modal window is open, the timer is set again with the shorter delay, so the
            // start-up screen and the update scheduling wait until it closes.
            SetTimer(kSplashTimer, kStartupScreenRetryMs);
            break;
        }
        // Stopped here, so the start-up screen and the update scheduling happen only once.
        KillTimer(kSplashTimer);
        if (app_.GetStartupOption())
            app_.ShowStartupScreenIfWanted();
        if (updateCheck_)
            ScheduleUpdateCheck(*this);
        break;
    case kUpdateCheckTimer:
        KillTimer(kUpdateCheckTimer);
        // The check is called with interactive set to 0.
        if (updateCheck_)
            updateCheck_(0);
        break;
    default:
        break;
    }
}

void CMainFrame::UpdateTitle() { setWindowTitle(Utf8(app_.GetDocTemplate().FrameTitle())); }

void CMainFrame::SetView(QWidget* view)
{
    setCentralWidget(view);  // the placeholder goes
}

void CMainFrame::SetGroupBoxFont(const QFont& font)
{
    // Only the first font is kept; later calls do nothing.
    if (!groupBoxFont_)
        groupBoxFont_ = font;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CSingleDocTemplate& docs = app_.GetDocTemplate();
    // When the user cancels saving, the close is refused and nothing is torn down.
    if (!docs.SaveModified()) {
        event->ignore();
        return;
    }
    // The document's close saves the bars, then the window its place; the view and the
    // document save their own settings as they go.
    SaveToolBarStates();
    docs.CloseDocument();
    SavePlacement();
    // Both timers are stopped so neither fires into a closing frame.
    KillTimer(kSplashTimer);
    KillTimer(kUpdateCheckTimer);
    splash_.reset();
    for (Bar& b : bars_)
        if (b.window)
            b.window->hide();
    // takeCentralWidget hands the view back without deleting it; it is deleted here, before the
    // document it shows is destroyed.
    delete takeCentralWidget();
    docs.DestroyDocument();
    GetAppContext().document = nullptr;
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is accepted only when it carries at least one local file; otherwise the event stays
    // unaccepted and the drop is refused.
    if (event->mimeData()->hasUrls())
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    if (OpenDroppedFiles(event->mimeData()->urls()))
        event->acceptProposedAction();
}

bool CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    // Non-local addresses are skipped. Only the first local file is opened, and true is returned
    // once it is handed to the document template, whatever the open's outcome.
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        // The name's own bytes, percent-encoded in the address: they need not be UTF-8.
        const QByteArray file = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        app_.GetDocTemplate().OpenDocumentFile(std::filesystem::path(file.toStdString()));
        return true;
    }
    return false;
}
