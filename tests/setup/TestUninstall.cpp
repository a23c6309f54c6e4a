// The uninstallation after a real installation into a temporary folder: what goes, what
// stays, and the steps it shows.
#include "SetupTestSupport.h"

#include "setup/DesktopEntry.h"
#include "setup/Uninstall.h"
#include "platform/FakeServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace setuptest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Each test starts from a finished installation into the sandbox. The fake services catch message
// boxes instead of showing them, and `progress` records the uninstallation's steps for the tests
// to compare.
class UninstallTest : public ::testing::Test {
protected:
    // Every path the tests touch comes from this sandbox: the archive, the destination, the data
    // home and the locations holding the uninstall record and the menu folder.
    Sandbox box;
    // Message boxes raised by installation or uninstallation land in `fake->messageBoxes`, so a
    // test can count them and read their text and type.
    ScopedFakeServices fake;
    // Only `Uninstall` reports into this recorder. `Install` uses its own, so the expected
    // sequences hold just the uninstallation's 10…100 steps even after reinstalling.
    RecordingProgress progress;

    // Tests may call `Install` again to reinstall over this first installation, or after an
    // uninstallation, so it is kept apart from `SetUp`.
    void SetUp() override { Install(); }
    void Install()
    {
        // The archive is rewritten from `SmallInstallation` on each call, so every reinstall ships
        // the same files, for example the lower-case `mottoes.txt` that the mottoes test compares
        // against.
        box.WriteArchive(SmallInstallation());
        // This is a throwaway recorder, so the installation's own progress never mixes into
        // `progress`.
        RecordingProgress quiet;
        setup::CInstallation installation(box.archive(), box.dest(), box.locations(), quiet);
        // The uninstallation checks only mean something on top of a successful installation.
        ASSERT_TRUE(installation.Run());
    }
    bool Uninstall()
    {
        // A new object is built on each call and finds its work through the locations' uninstall
        // record. A second call therefore sees whatever record the previous run left, or none.
        setup::CUninstallation uninstallation(box.locations(), progress);
        const bool done = uninstallation.Run();
        // The message is read before the object is destroyed. The failure tests expect it to be
        // empty.
        finalMessage = uninstallation.FinalMessage();
        return done;
    }
    // This holds the final message of the most recent `Uninstall` call only.
    std::string finalMessage;
};

}  // namespace

TEST_F(UninstallTest, EverythingInstalledGoesAndTheStepsAreShown)
{
    // A full success removes the destination folder itself, not just its contents.
    ASSERT_TRUE(Uninstall());
    EXPECT_FALSE(fs::exists(box.dest()));
    const auto loc = box.locations();
    EXPECT_FALSE(fs::exists(loc.uninstallRecord));
    EXPECT_FALSE(fs::exists(loc.ProgramsFolder()));
    // Both file types' handler entries and MIME package files must be gone.
    for (const char* progId : {setup::kDocumentProgId, setup::kDatabaseProgId}) {
        EXPECT_FALSE(fs::exists(setup::HandlerEntryPath(loc, progId)));
        EXPECT_FALSE(fs::exists(setup::MimePackagePath(loc, progId)));
    }
    // A success shows no message box; the final message is returned instead.
    EXPECT_TRUE(fake->messageBoxes.empty());
    // There are eight percentages, from 10 at the start to 100 at the end. The same values come
    // back as text with a percent sign.
    EXPECT_EQ(progress.progress, (std::vector<int>{10, 30, 45, 60, 70, 80, 90, 100}));
    EXPECT_EQ(progress.percents, (std::vector<std::string>{"10%", "30%", "45%", "60%", "70%", "80%", "90%", "100%"}));
    // There are four numbered steps, each reported as begun (`->`) and then finished (`OK`), in
    // order 0 to 3.
    EXPECT_EQ(progress.markers, (std::vector<std::string>{"0:->", "0:OK", "1:->", "1:OK", "2:->", "2:OK", "3:->",
                                                          "3:OK"}));
    EXPECT_EQ(finalMessage, "La désinstallation est terminée. Le logiciel Horavel a été supprimé de votre ordinateur.");
}

TEST_F(UninstallTest, UserFilesAndTheirFoldersStay)
{
    // This name is not in the installation, so it belongs to the user.
    WriteFileBytes(box.dest() / "LIEUX2.DBL", "user locations");
    // A user file inside the installed `help/fr` folder keeps that folder alive while its
    // installed neighbour goes.
    WriteFileBytes(box.dest() / "help" / "fr" / "notes.txt", "user notes");
    // An empty folder the installation never made also stays.
    fs::create_directories(box.dest() / "mes cadrans");
    // What the program wrote for itself is not the user's: it goes.
    const char* outputs[] = {"HoravelTraces.txt", "thl.tmp", "thp.tmp", "tdl.tmp", "tdp.tmp",
                             "tdm.tmp", "teot.tmp", "LIEUX2.DBL.lock", "help/fr/SearchResult.html"};
    for (const char* output : outputs)
        WriteFileBytes(box.dest() / output, "output");
    WriteFileBytes(box.locations().uninstallRecord.parent_path() / "HoravelTraces.txt", "output");
    ASSERT_TRUE(Uninstall());
    for (const char* output : outputs)
        EXPECT_FALSE(fs::exists(box.dest() / output)) << output;
    EXPECT_FALSE(fs::exists(box.locations().uninstallRecord.parent_path()));
    EXPECT_EQ(ReadFileBytes(box.dest() / "LIEUX2.DBL"), "user locations");
    EXPECT_EQ(ReadFileBytes(box.dest() / "help" / "fr" / "notes.txt"), "user notes");
    EXPECT_TRUE(fs::is_directory(box.dest() / "mes cadrans"));
    // What the installation wrote is gone, and the folders it emptied.
    EXPECT_FALSE(fs::exists(box.dest() / "horavel"));
    EXPECT_FALSE(fs::exists(box.dest() / "help" / "fr" / "contents.html"));
    // `help/en` held only installed files, so emptying it removes the folder too.
    EXPECT_FALSE(fs::exists(box.dest() / "help" / "en"));
    EXPECT_FALSE(fs::exists(box.dest() / "help" / "style.css"));
    EXPECT_FALSE(fs::exists(box.dest() / "LIEUX.DBL"));
    // Progress still reaches 100 when user files are left behind.
    EXPECT_EQ(progress.progress.back(), 100);
}

TEST_F(UninstallTest, AnInstalledFileTheUserChangedIsHisAndStays)
{
    // The mottoes editor saves over the installed file when it may write there; the same
    // size and the same time as what was installed do not make it the installation's again.
    const fs::path mottoes = box.dest() / "mottoes.txt";
    // The modification time is restored after the edit, so only the contents tell the edited file
    // from the installed one.
    const auto installedTime = fs::last_write_time(mottoes);
    // The only change is upper-case `SERENAS`; the size stays equal to the shipped text.
    const std::string edited = "fr\tHoras non numero nisi SERENAS\n";
    WriteFileBytes(mottoes, edited);
    fs::last_write_time(mottoes, installedTime);
    // Installing again over it leaves it in use, puts the shipped one beside it and says so;
    // the uninstallation takes only the shipped one.
    Install();
    EXPECT_EQ(ReadFileBytes(mottoes), edited);
    // The shipped version, in lower case, is written next to the edited file under a `.new`
    // suffix.
    EXPECT_EQ(ReadFileBytes(box.dest() / "mottoes.txt.new"), "fr\tHoras non numero nisi serenas\n");
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    // The one message names the kept file followed by the name of its shipped copy.
    EXPECT_NE(fake->messageBoxes[0].text.find("\nmottoes.txt (mottoes.txt.new)"), std::string::npos);
    // A second reinstall keeps the edit and makes no `.orig` backup of either the file or its
    // `.new` copy.
    Install();
    EXPECT_EQ(ReadFileBytes(mottoes), edited);
    EXPECT_FALSE(fs::exists(box.dest() / "mottoes.txt.orig"));
    EXPECT_FALSE(fs::exists(box.dest() / "mottoes.txt.new.orig"));
    // The uninstallation removes the `.new` copy and the program, but not the edited file.
    ASSERT_TRUE(Uninstall());
    EXPECT_EQ(ReadFileBytes(mottoes), edited);
    EXPECT_FALSE(fs::exists(box.dest() / "mottoes.txt.new"));
    EXPECT_FALSE(fs::exists(box.dest() / "horavel"));

    // Changed after the installation: it stays, alone in its folder.
    fs::remove(mottoes);
    // This time the edit comes after a fresh installation, with a new write time.
    Install();
    WriteFileBytes(mottoes, edited);
    ASSERT_TRUE(Uninstall());
    EXPECT_EQ(ReadFileBytes(mottoes), edited);
    // Only the edited file is left in the destination, so the folder itself stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(box.dest()), fs::directory_iterator()), 1);
    // The record is removed even though a file stayed, because keeping a changed file is a
    // success.
    EXPECT_FALSE(fs::exists(box.locations().uninstallRecord));

    // An entry of older installers, without the contents: it is trusted with nothing.
    fs::remove(mottoes);
    Install();
    // The record is read back, stripped of its folder identity and file hashes, and rewritten,
    // which imitates an older installer's entry.
    auto record = setup::UninstallRecord::Read(box.locations().uninstallRecord);
    ASSERT_TRUE(record);
    // There is one file entry per archive entry.
    EXPECT_EQ(record->Files().size(), SmallInstallation().size());
    record->folderId.reset();
    for (auto& action : record->actions)
        action.hash.clear();
    ASSERT_TRUE(record->Write(box.locations().uninstallRecord));
    WriteFileBytes(mottoes, edited);
    // Without hashes no installed file can be matched, so the run reports failure and deletes
    // nothing. Even the unchanged `horavel` stays.
    EXPECT_FALSE(Uninstall());
    EXPECT_EQ(ReadFileBytes(mottoes), edited);
    EXPECT_TRUE(fs::exists(box.dest() / "horavel"));
}

TEST_F(UninstallTest, AnIncompleteInstallationWithoutItsInstallerIsStillUninstalled)
{
    // A full disk: the entry names files, the installer among them, that were never written.
    fs::remove(box.dest() / "horavel-setup");
    // Two listed files are now absent, as after a write that never happened.
    fs::remove(box.dest() / "help" / "fr" / "contents.html");
    // Files already missing count as removed, so the run still succeeds.
    EXPECT_TRUE(Uninstall());
    // The folders the installation created, up to the destination's parent, and the data home are
    // all gone.
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
    EXPECT_FALSE(fs::exists(box.dataHome()));
}

TEST_F(UninstallTest, ASecondRunFindsNothingToUninstall)
{
    ASSERT_TRUE(Uninstall());
    // The recorder is cleared, so only the second run's steps are compared.
    progress = RecordingProgress{};
    // With no record left, the run fails after its first step.
    EXPECT_FALSE(Uninstall());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    // The message is resource string 527, shown with an OK button and an error icon.
    EXPECT_EQ(fake->messageBoxes[0].text, setup::Resources().String(527));
    EXPECT_EQ(fake->messageBoxes[0].type, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(progress.progress, std::vector<int>{10});
    EXPECT_TRUE(finalMessage.empty());
}

TEST_F(UninstallTest, AnUninstallationKilledOnceTheFilesAreGoneIsFinishedByTheNextRun)
{
    // Killed as it turns to the menu entries: the program's files, the installer among them,
    // are gone; the entry, the menu and the folders are still there.
    const pid_t pid = fork();
    // The child process runs the uninstallation. Its progress recorder sends itself `SIGKILL` when
    // 80 is reported, which in the full sequence is the step after 70, so nothing in the child can
    // clean up.
    if (pid == 0) {
        // Only `SetProgress` is overridden, and it records nothing. Its sole job is the kill.
        struct Killer : RecordingProgress {
            void SetProgress(int percent) override
            {
                if (percent == 80)
                    raise(SIGKILL);
            }
        } killer;
        setup::CUninstallation(box.locations(), killer).Run();
        // This exit is reached only if 80 is never reported. `_exit` skips the test framework's
        // and the library's exit handlers in the child.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exited normally means the kill point was never reached, so the rest would test
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(fs::exists(box.dest() / "horavel-setup"));
    // The files are gone but the record is still there. The next run must finish from that state.
    ASSERT_TRUE(fs::exists(box.locations().uninstallRecord));
    // The rerun completes everything without a message box, including the folders and the data
    // home.
    EXPECT_TRUE(Uninstall());
    EXPECT_TRUE(fake->messageBoxes.empty());
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
    EXPECT_FALSE(fs::exists(box.dataHome()));
}

TEST_F(UninstallTest, AFileThatCannotBeDeletedKeepsTheEntryForAnotherRun)
{
    // A folder in place of an installed file: it cannot be deleted as a file.
    fs::remove(box.dest() / "help" / "fr" / "contents.html");
    // A non-empty folder now stands where the installed file was, so deleting it as a file fails.
    fs::create_directories(box.dest() / "help" / "fr" / "contents.html");
    WriteFileBytes(box.dest() / "help" / "fr" / "contents.html" / "inside.txt", "x");
    // One failure makes the whole run report false, but the other files are still removed and
    // progress reaches 100.
    EXPECT_FALSE(Uninstall());
    EXPECT_TRUE(fs::exists(box.dest() / "help" / "fr" / "contents.html" / "inside.txt"));
    EXPECT_FALSE(fs::exists(box.dest() / "horavel"));
    EXPECT_FALSE(fs::exists(box.dest() / "help" / "en"));
    EXPECT_EQ(progress.progress.back(), 100);
    // Not a success: the user is told, and the entry lists only what is left.
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_EQ(fake->messageBoxes[0].text, "Erreur ! Des fichiers installés dans " + box.dest().string() +
                                              " n'ont pas pu être supprimés. Les informations de désinstallation "
                                              "sont conservées : relancez la désinstallation une fois le problème "
                                              "réglé.");
    EXPECT_TRUE(finalMessage.empty());
    // The record is rewritten to hold only what failed. The menu files have already gone, so none
    // are listed.
    const auto record = setup::UninstallRecord::Read(box.locations().uninstallRecord);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Files(), std::vector<std::string>{"help/fr/contents.html"});
    EXPECT_TRUE(record->Names(setup::JournalAction::Kind::MenuFile).empty());
    // Once it can go, another run ends the work, the entry with it.
    fs::remove_all(box.dest() / "help" / "fr" / "contents.html");
    EXPECT_TRUE(Uninstall());
    EXPECT_FALSE(fs::exists(box.locations().uninstallRecord));
    EXPECT_FALSE(fs::exists(box.dest()));
}

TEST_F(UninstallTest, ARecordEditedToPointOutsideDeletesNothingThere)
{
    const fs::path home = box.dir() / "home";
    const fs::path elsewhere = box.dir() / "elsewhere";
    const fs::path moved = box.dir() / "moved";
    // HOME is saved and restored at the end. If it was unset, it comes back as an empty string.
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME points inside the sandbox, so the home-folder row writes only there.
    setenv("HOME", home.c_str(), 1);
    // Each row gives a label, an edit of the record text, paths that must survive, and the
    // expected result of `Uninstall`.
    struct Row {
        const char* what;
        std::function<std::string(const std::string& record)> edit;
        std::vector<fs::path> staying;
        bool uninstalled;
    };
    const std::string dest = box.dest().string();
    // This rewrites the install location line. The 16 is the length of `InstallLocation=`: for a
    // 20-character destination, 36 characters are replaced. If the line is missing, `find` gives
    // `npos` and `replace` throws.
    auto withFolder = [&](const std::string& record, const fs::path& folder) {
        std::string edited = record;
        edited.replace(edited.find("InstallLocation=" + dest), 16 + dest.size(), "InstallLocation=" + folder.string());
        return edited;
    };
    // Four of the rows are judged by their surviving paths. The home, elsewhere and moved-folder
    // rows also expect the run to fail.
    const Row rows[] = {
        {"names leaving the folder",
         [&](const std::string& r) { return r + "File=../../precious.txt\nFile=/etc/hostname\n"; },
         {box.dir() / "precious.txt"}, true},
        {"a folder made where the user's file is",
         [&](const std::string& r) {
             // This edit also creates the user file, just before the record gains a `Folder` line
             // with the same name.
             WriteFileBytes(box.dest() / "LIEUX2.DBL", "keep");
             return r + "Folder=LIEUX2.DBL\n";
         },
         {box.dest() / "LIEUX2.DBL"}, true},
        {"the home folder, files without contents",
         [&](const std::string& r) { return withFolder(r, home) + "File=.bashrc\nFile=Documents/precious.cds\n"; },
         {home / ".bashrc", home / "Documents" / "precious.cds"}, false},
        {"an empty folder outside", [&](const std::string& r) { return r + "CreatedFolder=" + (box.dir() / "empty").string() + "\n"; },
         {box.dir() / "empty"}, true},
        {"another folder, the program's outputs there",
         [&](const std::string& r) { return withFolder(r, elsewhere); },
         {elsewhere / "SearchResult.html", elsewhere / "thl.tmp", elsewhere / "HoravelTraces.txt", elsewhere / "horavel"},
         false},
        {"the folder moved away, a link in its place",
         [&](const std::string& r) {
             // The installation is moved away and a directory link takes its place. The record is
             // left unchanged.
             fs::rename(box.dest(), moved);
             fs::create_directory_symlink(moved, box.dest());
             return r;
         },
         {moved / "horavel", moved / "horavel-setup", moved / "help" / "fr" / "contents.html"}, false},
    };
    // Each row starts from scratch: every folder a previous row could have touched is removed and
    // the program is installed again.
    for (const Row& row : rows) {
        for (const fs::path& f : {box.dest(), home, elsewhere, moved, box.dataHome()})
            fs::remove_all(f);
        Install();
        fs::create_directories(home / "Documents");
        WriteFileBytes(box.dir() / "precious.txt", "keep");
        WriteFileBytes(home / ".bashrc", "keep");
        WriteFileBytes(home / "Documents" / "precious.cds", "keep");
        fs::create_directories(box.dir() / "empty");
        // `elsewhere` becomes a full copy of the installation, so its names match the record's,
        // plus three program outputs marked `keep`.
        fs::copy(box.dest(), elsewhere, fs::copy_options::recursive);
        for (const char* output : {"SearchResult.html", "thl.tmp", "HoravelTraces.txt"})
            WriteFileBytes(elsewhere / output, "keep");
        const fs::path file = box.locations().uninstallRecord;
        // The row's edit is applied to the record file on disk before the run.
        WriteFileBytes(file, row.edit(ReadFileBytes(file)));
        EXPECT_EQ(Uninstall(), row.uninstalled) << row.what;
        for (const fs::path& staying : row.staying)
            EXPECT_TRUE(fs::exists(staying)) << row.what << ": " << staying;
    }
    setenv("HOME", homeBefore.c_str(), 1);
}

// The backup copy has the same path and contents but a new file system object, and it must still
// be recognised.
TEST_F(UninstallTest, AFolderCopiedBackInItsPlaceIsStillTheInstallation)
{
    // Restored from a backup: the same path and files, another file system object.
    const fs::path away = box.dir() / "away";
    fs::rename(box.dest(), away);
    fs::copy(away, box.dest(), fs::copy_options::recursive);
    fs::remove_all(away);
    EXPECT_TRUE(Uninstall());
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
}

TEST_F(UninstallTest, ADestinationFolderTheUserMadeStays)
{
    // The first installation is removed so the destination can be recreated by hand, before the
    // next installation.
    ASSERT_TRUE(Uninstall());
    fs::create_directories(box.dest());
    Install();
    ASSERT_TRUE(Uninstall());
    // The folder existed before that installation, so it stays, empty.
    EXPECT_TRUE(fs::is_directory(box.dest()));
    EXPECT_TRUE(fs::is_empty(box.dest()));
}

TEST_F(UninstallTest, ALinkInThePlaceOfAFolderIsNeverFollowed)
{
    // The help folder replaced by a link to a folder holding files of the same names.
    const fs::path outside = box.dir() / "outside";
    // The outside folder mirrors the help folder's installed names, each holding `keep`.
    fs::create_directories(outside / "fr");
    fs::create_directories(outside / "en");
    for (const char* name : {"fr/contents.html", "en/contents.html", "style.css"})
        WriteFileBytes(outside / name, "keep");
    fs::remove_all(box.dest() / "help");
    // The help folder is replaced by a directory link to the outside folder.
    fs::create_directory_symlink(outside, box.dest() / "help");
    // The run succeeds without deleting through the link.
    ASSERT_TRUE(Uninstall());
    for (const char* name : {"fr/contents.html", "en/contents.html", "style.css"})
        EXPECT_EQ(ReadFileBytes(outside / name), "keep") << name;
    // The link itself goes, and with it the last thing that held the folder.
    EXPECT_FALSE(fs::exists(fs::symlink_status(box.dest() / "help")));
    // With the link gone, the destination is empty and is removed.
    EXPECT_FALSE(fs::exists(box.dest()));
}

TEST_F(UninstallTest, OnlyTheMenuEntriesItMadeGo)
{
    const fs::path menu = box.locations().ProgramsFolder();
    // A user's own entry sits in the same menu folder.
    WriteFileBytes(menu / "Mon raccourci.desktop", "[Desktop Entry]\n");
    ASSERT_TRUE(Uninstall());
    EXPECT_EQ(ReadFileBytes(menu / "Mon raccourci.desktop"), "[Desktop Entry]\n");
    // Only entries the installation created are removed.
    EXPECT_FALSE(fs::exists(menu / "Horavel 2.0.desktop"));
    EXPECT_FALSE(fs::exists(menu / "Site web du logiciel.desktop"));
    // No type is opened by what is left: no cache of types stays behind.
    EXPECT_FALSE(fs::exists(box.dataHome() / "applications" / "mimeinfo.cache"));
}

TEST_F(UninstallTest, AMissingOpenCommandDoesNotStopTheUninstallation)
{
    // The entry names the folder: without the document type's open command it is found all
    // the same.
    fs::remove(setup::HandlerEntryPath(box.locations(), setup::kDocumentProgId));
    // The run succeeds with no message box, and removes both the record and the destination.
    EXPECT_TRUE(Uninstall());
    EXPECT_TRUE(fake->messageBoxes.empty());
    EXPECT_FALSE(fs::exists(box.locations().uninstallRecord));
    EXPECT_FALSE(fs::exists(box.dest()));
}

TEST_F(UninstallTest, AFileOfTheUserThatTheInstallationReplacedComesBack)
{
    // The uninstallation removes the first installation, so the user can put a file where an
    // installed one will go.
    ASSERT_TRUE(Uninstall());
    fs::create_directories(box.dest());
    WriteFileBytes(box.dest() / "lisezmoi.html", "mes notes");
    Install();
    // The installation writes its own file over the user's one and keeps the user's copy under an
    // `.orig` suffix.
    EXPECT_EQ(ReadFileBytes(box.dest() / "lisezmoi.html"), "<html>lisez-moi</html>");
    EXPECT_EQ(ReadFileBytes(box.dest() / "lisezmoi.html.orig"), "mes notes");
    ASSERT_TRUE(Uninstall());
    // The uninstallation puts the user's file back and removes the `.orig` backup.
    EXPECT_EQ(ReadFileBytes(box.dest() / "lisezmoi.html"), "mes notes");
    EXPECT_FALSE(fs::exists(box.dest() / "lisezmoi.html.orig"));
    EXPECT_FALSE(fs::exists(box.dest() / "horavel"));
}

TEST_F(UninstallTest, DesktopCachesFollowAndNothingIsLeftBehind)
{
    const fs::path share = box.dataHome();
    // The cache contents are checked only when both probe calls give a nonzero result. The
    // uninstallation checks below always run.
    if (setup::RunQuietly("update-mime-database", {"-v"}) && setup::RunQuietly("update-desktop-database", {"--help"})) {
        // The types take effect at once: the caches name them.
        EXPECT_NE(ReadFileBytes(share / "mime" / "globs2").find("application/x-horavel-document:*.cds"),
                  std::string::npos);
        // The application cache maps the database type to its handler entry.
        EXPECT_NE(ReadFileBytes(share / "applications" / "mimeinfo.cache")
                      .find("application/x-horavel-database=Horavel.database.desktop;"),
                  std::string::npos);
    }
    ASSERT_TRUE(Uninstall());
    // Every folder the installation made, caches and all, is gone.
    EXPECT_FALSE(fs::exists(share));
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
}

TEST_F(UninstallTest, AFileTypeDatabaseThatWasThereBeforeStays)
{
    // The first installation is removed so the MIME folders can be made before the next
    // installation, as if another program owned them.
    ASSERT_TRUE(Uninstall());
    // Another program's: its folders stay, even empty.
    const fs::path mime = box.dataHome() / "mime";
    fs::create_directories(mime / "packages");
    fs::create_directories(mime / "x-other");
    Install();
    ASSERT_TRUE(Uninstall());
    // Folders that existed before the installation stay, even if empty, while the package file the
    // installation added is removed.
    EXPECT_TRUE(fs::is_directory(mime / "packages"));
    EXPECT_TRUE(fs::is_directory(mime / "x-other"));
    EXPECT_FALSE(fs::exists(setup::MimePackagePath(box.locations(), setup::kDocumentProgId)));
}

TEST_F(UninstallTest, DesktopEntriesAreValid)
{
    const auto loc = box.locations();
    // There are five entries: the two type handlers and three menu entries.
    const std::vector<fs::path> entries = {
        setup::HandlerEntryPath(loc, setup::kDocumentProgId), setup::HandlerEntryPath(loc, setup::kDatabaseProgId),
        loc.ProgramsFolder() / "Horavel 2.0.desktop", loc.ProgramsFolder() / "Manuel du logiciel Horavel.desktop",
        loc.ProgramsFolder() / "Site web du logiciel.desktop"};
    // The test is skipped when the validator probe gives a false result.
    if (!setup::RunQuietly("desktop-file-validate", {"--help"}))
        GTEST_SKIP() << "desktop-file-validate is not installed";
    // Each entry must give a result of 0 from the validator.
    for (const fs::path& entry : entries)
        EXPECT_EQ(setup::RunQuietly("desktop-file-validate", {entry.string()}), 0) << entry;
}
