/*
 * Runs the program's life: the constructor records the executable, install folder and kernel
 * release and registers the commands, InitInstance runs start-up, and the destructor tears down
 * and saves the settings. Start-up order matters: the trace header and recent files come first,
 * then ProcessShellCommand creates the main frame, loads the language file and opens or empties
 * the document, and only once the main window is shown are the languages applied and start-up
 * problems told. The object publishes itself and its language file through the shared AppContext,
 * which the destructor clears only while they still point here. Each use of the AppWindows pointer
 * checks it or follows a check.
 */
#include "app/CHoravelApp.h"

#include "app/Accessors.h"
#include "app/BuildNumber.h"
#include "app/CLanguageFile.h"
#include "app/CommandLineInfo.h"
#include "app/HelpPages.h"
#include "app/Languages.h"
#include "app/MainMenu.h"
#include "app/ProfileValues.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "app/TextHelpers.h"
#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Services.h"

#include <algorithm>
#include <cstdio>
#include <sys/utsname.h>

namespace {

// The three parts GetVersionString joins with dots, giving "2.0.1".
constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 1;

// Frames the summary InitInstance traces at its end.
constexpr const char* kRule = "----------------------------------------------------------------";

// The uname release field, or an empty string when uname fails; it becomes osVersion_.
std::string KernelRelease()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return {};
    return name.release;
}

}  // namespace

// Commands are bound before anything can dispatch them, and the app registers itself in the
// AppContext; the language file is loaded later, in ProcessShellCommand.
CHoravelApp::CHoravelApp(CSingleDocTemplate::Factory documentFactory)
    : docTemplate_(std::move(documentFactory)),
      programPath_(paths::ExecutablePath()),
      // Whatever the program file is called, its folder is the install folder.
      installFolder_(paths::InstallFolder()),
      osVersion_(KernelRelease())
{
    InstallCommands();
    GetAppContext().app = this;
}

CHoravelApp::~CHoravelApp()
{
    // The document goes first: what it says at exit is said in the user's language, which the
    // main frame, gone by now, has left in the settings.
    if (languageFile_) {
        // The user's languages go into the context so that messages raised while the document is
        // destroyed and the settings are flushed are translated; negative settings are clamped to
        // 0.
        int program = 0;
        int fallback = 0;
        int help = 0;
        ReadLanguageSettings(program, fallback, help);
        GetAppContext().programLanguage = std::max(program, 0);
        GetAppContext().fallbackLanguage = std::max(fallback, 0);
    }
    // Destroyed while the language file is still alive, before the settings are flushed.
    docTemplate_.DestroyDocument();
    SaveSettings();
    // The help entry captures this object, so it is cleared before the object goes.
    SetHelpEntry({});
    SetHelpFolder({});
    AppContext& context = GetAppContext();
    // The context entries are cleared only if they still refer to this object, so a replacement
    // set elsewhere is left alone.
    if (context.languageFile == languageFile_.get())
        context.languageFile = nullptr;
    if (context.app == this)
        context.app = nullptr;
}

std::string CHoravelApp::GetVersionString()
{
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

std::filesystem::path CHoravelApp::GetHelpFolder() const
{
    // Without windows the code of language 0 is used; an existing folder matched
    // case-insensitively is preferred, otherwise the plain joined path is returned even if it does
    // not exist.
    const std::string relative = "Help/" + GetLanguageCode(windows_ ? windows_->GetHelpLanguage() : 0);
    if (auto found = paths::FindCaseInsensitive(installFolder_, relative))
        return *found;
    return paths::join(installFolder_, relative);
}

double CHoravelApp::GetProfileDouble(std::string_view section, std::string_view entry, double defaultValue) const
{
    // The global qualifier is needed because the member of the same name hides the free function;
    // the other three wrappers do the same.
    return ::GetProfileDouble(section, entry, defaultValue);
}

bool CHoravelApp::WriteProfileDouble(std::string_view section, std::string_view entry, double value)
{
    return ::WriteProfileDouble(section, entry, value);
}

gdi::COLORREF CHoravelApp::GetProfileColor(std::string_view section, std::string_view entry,
                                           gdi::COLORREF defaultColor) const
{
    return ::GetProfileColor(section, entry, defaultColor);
}

bool CHoravelApp::WriteProfileColor(std::string_view section, std::string_view entry, gdi::COLORREF color)
{
    return ::WriteProfileColor(section, entry, color);
}

// Only data selects the page; the command is ignored.
void CHoravelApp::WinHelp(unsigned long data, unsigned /*command*/) { OpenHelpPage(GetHelpFolder(), data); }

// ---------------------------------------------------------------------------------------
// Start-up and end

bool CHoravelApp::InitInstance(const std::vector<std::string>& args)
{
    // Kept for ProcessShellCommand and ShowStartupScreenIfWanted, which each parse it again.
    args_ = args;
    // The settings store and its name ("Orlune Software", "Horavel 2.0") are the program
    // entry's: nothing is read before them.
    WriteTraceHeader();
    docTemplate_.RecentFiles().ReadList();
    // Defaults to 1 when the setting is absent.
    startupOption_ = GetProfile().GetInt("Options", "Startup", 1);

    GetServices().SetShellOpenFolders({paths::join(installFolder_, "Help"), paths::DataFolder()});
    // Dialogs, pages and links reach the help pages through this entry.
    SetHelpEntry([this](unsigned long data, unsigned command) { WinHelp(data, command); });

    // While set, File > New during the command line takes the plain path without the wizard; every
    // return below clears it again.
    starting_ = true;
    if (!ProcessShellCommand()) {
        starting_ = false;
        return false;
    }

    const ScreenInfo screen = GetServices().GetScreen();
    // Only warns when a screen is reported and it has 8 bits per pixel or fewer.
    if (screen.present && screen.bitsPerPixel <= 8)
        TranslatedMessageBox(205, MB_ICONEXCLAMATION);

    // Stays 0 when the creation time is unavailable, and the summary trace then omits the build.
    if (const auto created = FileCreationTime(programPath_))
        buildNumber_ = BuildNumberFromTime(*created);

    Trace("Launching Splash Window.");
    if (!windows_ || !windows_->HasMainWindow()) {
        starting_ = false;
        return false;
    }
    windows_->ShowSplash(GetVersionString());
    starting_ = false;

    windows_->AcceptDroppedFiles();
    // Any nonzero stored value shows the window maximised.
    windows_->ShowMainWindow(GetProfile().GetInt("Options\\Window", "IsZoomed", 0) != 0);

    int program = 0;
    int fallback = 0;
    int help = 0;
    // Applied before the help folder is computed, since GetHelpFolder reads the main frame's help
    // language.
    ReadLanguageSettings(program, fallback, help);
    windows_->SetLanguage(program, fallback, help);
    SetHelpFolder(GetHelpFolder());
    // Comes after the languages are set, so its messages are translated.
    TellStartupProblems();

    Trace("%s", kRule);
    Trace("Initialisation Phase Complete.");
    if (buildNumber_ >= 1)
        Trace("%s %s (build %d)", kTitle, GetVersionString().c_str(), buildNumber_);
    else
        Trace("%s %s", kTitle, GetVersionString().c_str());
    Trace("%s", kRule);
    return true;
}

bool CHoravelApp::LoadLanguageFile()
{
    // Falls back to the plain path when no case-insensitive match exists, so the failure message
    // still names a file.
    const std::filesystem::path languagePath =
        paths::FindCaseInsensitive(installFolder_, "horavel.lang").value_or(installFolder_ / "horavel.lang");
    languageFile_ = std::make_unique<CLanguageFile>(languagePath);
    // On failure the pointer is reset, so GetLanguageFile returns null and the context is never
    // given the file.
    if (!languageFile_->Load()) {
        // Said in English and built in: the texts of every other message are what failed.
        GetServices().MessageBox("The language file " + languagePath.string() + " cannot be used: " +
                                     languageFile_->GetLoadError() +
                                     ".\n\nHoravel cannot start without it. Installing Horavel again restores it.",
                                 "", MB_OK | MB_ICONSTOP);
        languageFile_.reset();
        Trace("[ERROR] Failing to load Resources File!");
        return false;
    }
    GetAppContext().languageFile = languageFile_.get();
    // The main frame applies the languages once it is shown; until then messages use them too
    // (a language the file lacks is English there as well).
    int program = 0;
    int fallback = 0;
    int help = 0;
    ReadLanguageSettings(program, fallback, help);
    // A program language outside the file's columns becomes 1: with 3 columns a stored 5 gives 1,
    // a stored 2 stays 2.
    GetAppContext().programLanguage = program >= 0 && program < languageFile_->GetLanguageCount() ? program : 1;
    GetAppContext().fallbackLanguage = std::max(fallback, 0);
    return true;
}

bool CHoravelApp::ProcessShellCommand()
{
    // The main frame must exist first; without it start-up stops before the language file is read.
    if (!windows_ || !windows_->CreateMainFrame())
        return false;
    // The document named on the command line may already have something to say (a file that
    // does not exist): in the user's language, so the language file is read before it opens.
    if (!LoadLanguageFile())
        return false;
    // Forwards document changes to the windows, checked again at each call.
    docTemplate_.SetChangedCallback([this] {
        if (windows_)
            windows_->DocumentChanged();
    });
    const CommandLineInfo info = ParseCommandLine(args_);
    // Kept so TellStartupProblems can report them once the user's language is known.
    unknownOptions_ = info.unknownOptions;
    // With starting_ set, OnFileNew here empties the document without the wizard; a named file
    // that cannot be opened stops start-up.
    if (info.fileName.empty())
        OnFileNew();
    else if (!docTemplate_.OpenDocumentFile(info.fileName))
        return false;
    return windows_->HasMainWindow();
}

// Writes back the list read at the start of InitInstance.
void CHoravelApp::ExitInstance() { docTemplate_.RecentFiles().WriteList(); }

void CHoravelApp::TellStartupProblems()
{
    // Every problem is shown in the same exclamation box with its reason appended by WithReason.
    const auto tell = [](const std::string& text, const std::string& reason) {
        GetServices().MessageBox(WithReason(text, reason), "", MB_OK | MB_ICONEXCLAMATION);
    };
    if (const auto refusal = paths::DataFolderRefused()) {
        Trace("[ERROR] Data folder %s refused (%s): files written in %s", refusal->refused.c_str(),
              refusal->reason.c_str(), refusal->used.c_str());
        tell(FillFormat(GetTranslatedString(231), {refusal->refused.string(), refusal->used.string()}),
             refusal->reason);
    }
    // Only an IniFileProfile reports a load error; message 233 names the set-aside copy as well,
    // 234 only the file.
    if (const auto* settings = dynamic_cast<const IniFileProfile*>(&GetProfile());
        settings && !settings->LoadError().empty()) {
        Trace("[ERROR] Settings file %s cannot be read: %s", settings->File().c_str(), settings->LoadError().c_str());
        const std::string file = enc::ReadableText(settings->File().string());
        if (settings->SetAsidePath().empty())
            tell(FillFormat(GetTranslatedString(234), {file}), settings->LoadError());
        else
            tell(FillFormat(GetTranslatedString(233), {file, enc::ReadableText(settings->SetAsidePath().string())}),
                 settings->LoadError());
    }
    // languageFile_ is set here, since start-up stops when it cannot be loaded; the file is
    // checked against the built-in lines and reports missing and total counts.
    if (const auto gaps = languageFile_->CountMissing(BuiltinLanguageLines()); gaps.missing > 0) {
        Trace("[ERROR] Resources File lacks %d of %d texts", gaps.missing, gaps.total);
        tell(FillFormat(GetTranslatedString(236), {enc::ReadableText(languageFile_->GetPath().string()),
                                                  std::to_string(gaps.missing), std::to_string(gaps.total)}),
             {});
    }
    // Each unknown option is traced, written to stderr and shown in its own box.
    for (const std::string& option : unknownOptions_) {
        Trace("[ERROR] Unknown command-line option: %s", option.c_str());
        std::fprintf(stderr, "horavel: unknown option %s\n", option.c_str());
        tell(FillFormat(GetTranslatedString(232), {enc::ReadableText(option)}), {});
    }
}

void CHoravelApp::SaveSettings()
{
    Profile& profile = GetProfile();
    // A successful flush is silent; on failure the file and reason come only from an
    // IniFileProfile and are empty otherwise.
    if (profile.Flush())
        return;
    const auto* settings = dynamic_cast<const IniFileProfile*>(&profile);
    const std::string file = settings ? enc::ReadableText(settings->File().string()) : std::string();
    const std::string reason = settings ? settings->LastError() : std::string();
    Trace("[ERROR] Settings not saved to %s: %s", file.c_str(), reason.c_str());
    GetServices().MessageBox(WithReason(FillFormat(GetTranslatedString(235), {file}), reason), "",
                             MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------------------
// Commands

void CHoravelApp::InstallCommands()
{
    commands_.OnCommand(57600, [this] { OnFileNew(); });
    commands_.OnCommand(57601, [this] { OnFileOpen(); });
    // starting_ is set for the call so OnFileNew takes the plain path, then its previous value is
    // restored, so this also works during start-up.
    commands_.OnCommand(57602, [this] {
        // Closing empties the document without the wizard.
        const bool was = starting_;
        starting_ = true;
        OnFileNew();
        starting_ = was;
    });
    commands_.OnCommand(57603, [this] { docTemplate_.OnFileSave(); });
    commands_.OnCommand(57604, [this] { docTemplate_.OnFileSaveAs(); });
    commands_.OnCommand(57606, [this] { OnFilePrintSetup(); });
    // The index is the id minus the first id, so the first id opens entry 0.
    commands_.OnCommandRange(CRecentFileList::kFirstCommandId, CRecentFileList::kFirstCommandId + 7,
                             [this](int id) { docTemplate_.OpenRecentFile(id - CRecentFileList::kFirstCommandId); });
    commands_.OnUpdateRange(CRecentFileList::kFirstCommandId, CRecentFileList::kFirstCommandId + 7, [this](CmdUI& ui) {
        const int index = ui.Id() - CRecentFileList::kFirstCommandId;
        const CRecentFileList& recent = docTemplate_.RecentFiles();
        // Only ids within the current count are enabled and get the entry's menu text.
        ui.Enable(index < recent.GetCount());
        if (index < recent.GetCount()) {
            ui.SetText(recent.MenuText(index));
            return;
        }
        // An empty list shows the item's own text again, disabled.
        std::string text;
        // The language file's text in the current language comes first, then the built menu's own
        // text; when both are empty the item's text is left unchanged.
        if (languageFile_)
            text = languageFile_->GetMenuText(std::max(GetLanguageIndex(), 0), ui.Id(), "");
        if (text.empty())
            if (const MenuItem* item = FindMenuCommand(BuildMainMenu(), ui.Id()))
                text = item->text;
        if (!text.empty())
            ui.SetText(text);
    });
    commands_.OnCommand(57664, [this] { OnAppAbout(); });
    // Both help commands open the page for data 0; WinHelp ignores the command.
    commands_.OnCommand(57666, [this] { WinHelp(0, HELP_CONTEXT); });
    commands_.OnCommand(57670, [this] { WinHelp(0, HELP_CONTEXT); });
    commands_.OnCommand(109, [this] { OnStartupScreen(); });
}

void CHoravelApp::OnFileNew()
{
    // A cancelled "save changes?" or a document that could not empty itself stops the
    // command before the wizard: it must not run over the old document.
    if (!windows_ || !windows_->HasMainWindow() || starting_ || !wizard_)
        docTemplate_.OnFileNew();
    else
        docTemplate_.OnFileNew(wizard_);
}

void CHoravelApp::OnFileOpen() { docTemplate_.OnFileOpen(); }

void CHoravelApp::OnFilePrintSetup()
{
    // The handler runs only when print setup returns true and a handler is set.
    if (GetServices().PrintSetup() && printerChanged_)
        printerChanged_();
}

void CHoravelApp::OnAppAbout()
{
    if (windows_)
        windows_->RunAboutBox(GetVersionString());
}

void CHoravelApp::OnStartupScreen()
{
    if (!windows_)
        return;
    const StartupScreenResult screen = windows_->RunStartupScreen();
    // A result other than IDOK leaves the stored option unchanged.
    if (screen.result != IDOK)
        return;
    // Only the three chosen commands are dispatched; any other value does nothing.
    switch (screen.command) {
    case 57600:
        OnFileNew();
        break;
    case 57601:
        OnFileOpen();
        break;
    case 57667:
        WinHelp(0, HELP_FINDER);
        break;
    default:
        break;
    }
    // Saved under Options/Startup, which InitInstance reads at the next start.
    startupOption_ = screen.showAtStartup ? 1 : 0;
    GetProfile().WriteInt("Options", "Startup", startupOption_);
}

void CHoravelApp::ShowStartupScreenIfWanted()
{
    // Parses the arguments again; only their showSplash flag decides.
    if (ParseCommandLine(args_).showSplash)
        OnStartupScreen();
}
