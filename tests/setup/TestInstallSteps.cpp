// The installation over a temporary destination and data home: the files copied, the file
// types, the uninstall entry and the shortcuts, and how failures stop it.
#include "SetupTestSupport.h"

#include "setup/DesktopEntry.h"
#include "setup/Uninstall.h"
#include "platform/FakeServices.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <signal.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>

// Drives the setup installation and uninstallation end to end against a sandboxed archive,
// destination and data home. Message boxes are answered from a queue held by fake services, and
// each step and pause is captured by a recording progress object. Each test writes an archive,
// runs an installation through the fixture's Install or directly, and then checks the files, the
// uninstall record, the desktop entries and the messages shown. Several tests fork children to
// kill a run during the copy or to run two at once. They coordinate through a pipe written from a
// Pause override and report results in the child's exit status. environ is declared so posix_spawn
// can hand the test's own environment to a spawned program.
extern char** environ;

namespace fs = std::filesystem;
using namespace setuptest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Every test gets a fresh sandbox, fake services and progress recorder; members are built in
// declaration order, so the sandbox exists before the fakes and both before any run.
class InstallStepsTest : public ::testing::Test {
protected:
    Sandbox box;
    ScopedFakeServices fake;
    RecordingProgress progress;

    // Builds a new installation on each call but shares the fixture's recorder, so a test that
    // installs twice sees both runs' progress unless it resets it; skipCopy lets a run go on with
    // no archive to read.
    bool Install(bool skipCopy = false)
    {
        setup::CInstallation installation(box.archive(), box.dest(), box.locations(), progress);
        installation.skipCopy = skipCopy;
        return installation.Run();
    }
    // The uninstall record's file is the sign that a run registered; after a failed run it must be
    // absent, whether registration was never reached or was taken back.
    bool Registered() const { return fs::exists(box.locations().uninstallRecord); }
};

}  // namespace

TEST_F(InstallStepsTest, EveryFileIsCopiedWithItsBytes)
{
    const auto entries = SmallInstallation();
    box.WriteArchive(entries);
    ASSERT_TRUE(Install());
    for (const auto& entry : entries) {
        std::vector<std::string> parts;
        // Splitting the backslash-separated entry name the way the installer does maps nested
        // entries onto nested folders; asserting success keeps the check off a name the installer
        // would refuse.
        ASSERT_TRUE(setup::SplitEntryName(entry.name, parts));
        fs::path file = box.dest();
        for (const auto& part : parts)
            file /= part;
        EXPECT_EQ(ReadFileBytes(file), entry.data) << entry.name;
    }
    EXPECT_TRUE(fake->messageBoxes.empty());
}

TEST_F(InstallStepsTest, ProgressStandsAt90ThenAt96ThenAt100)
{
    box.WriteArchive({Entry("a", "1"), Entry("b", ""), Entry("c", "3")});
    ASSERT_TRUE(Install());
    // The expected values trace three files sharing the copy's 90 points: 0, 30, 60 before each
    // copy, 90 once copying ends, 96 for registration, 100 at the end.
    EXPECT_EQ(progress.progress, (std::vector<int>{0, 30, 60, 90, 96, 100}));
    ASSERT_GE(progress.statuses.size(), 5u);
    EXPECT_EQ(progress.statuses[0], "Copie de a...");
    EXPECT_EQ(progress.statuses[3], "Mise à jour du registre Windows...");
    EXPECT_EQ(progress.statuses[4], "Création du raccourcis vers l'application...");
    EXPECT_EQ(progress.statuses.back(), "");
    // Each of the three files pauses 100 ms and each of the two later steps 500 ms, 800 ms in all.
    EXPECT_EQ(progress.pausedMs, 3 * 100 + 500 + 500);

    // A large package does not make its user wait half a minute.
    std::vector<setup::SetupEntry> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(Entry("f" + std::to_string(i), "x"));
    box.WriteArchive(many);
    // Resetting the shared recorder keeps the first run's pauses out of the second run's bound.
    progress = {};
    ASSERT_TRUE(Install());
    // At 100 ms a file, 300 files would pause 30 s; the bound leaves at most 5 s for the copy, so
    // the per-file pause must shrink as the count grows.
    EXPECT_LE(progress.pausedMs, 5000 + 500 + 500);
}

TEST_F(InstallStepsTest, RefusingToGoOnAfterAFailedCopyStopsBeforeAnyRegistration)
{
    box.WriteArchive({Entry("a.txt", "a"), Entry("blocked.txt", "b"), Entry("c.txt", "c")});
    // Opening a folder for writing fails with EISDIR, which is the reason quoted in the expected
    // message.
    fs::create_directories(box.dest() / "blocked.txt");  // a folder where the file should go
    // Queued answers are used by message boxes in order; IDNO declines to continue after the
    // failed copy, so c.txt is never reached.
    fake->QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(Install());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_EQ(fake->messageBoxes[0].text, "Erreur ! Le fichier " + (box.dest() / "blocked.txt").string() + " (" +
                                              std::strerror(EISDIR) +
                                              ") n'a pu être copié. Souhaitez-vous poursuivre l'installation ?");
    EXPECT_EQ(fake->messageBoxes[0].type, unsigned(MB_YESNO | MB_ICONWARNING));
    EXPECT_FALSE(fs::exists(box.dest() / "c.txt"));
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(fs::exists(setup::HandlerEntryPath(box.locations(), setup::kDocumentProgId)));
    // A finished run ends on 100, so progress here either never started or stopped short of it.
    EXPECT_TRUE(progress.progress.empty() || progress.progress.back() != 100);
}

TEST_F(InstallStepsTest, GoingOnAfterAFailedCopyInstallsTheRestButIsNoSuccess)
{
    box.WriteArchive({Entry("blocked.txt", "b"), Entry("c.txt", "c")});
    fs::create_directories(box.dest() / "blocked.txt");
    // IDYES goes on after the failure, so the run copies c.txt yet still reports failure.
    fake->QueueMessageBoxAnswer(IDYES);
    EXPECT_FALSE(Install());
    EXPECT_EQ(ReadFileBytes(box.dest() / "c.txt"), "c");
    // The user is told what is missing and why, at the end as well.
    ASSERT_EQ(fake->messageBoxes.size(), 2u);
    EXPECT_EQ(fake->messageBoxes[1].text, "Attention ! L'installation dans " + box.dest().string() +
                                              " est incomplète : ces fichiers n'ont pas pu être copiés :\nblocked.txt (" +
                                              std::strerror(EISDIR) + ")");
    // The last status names the incomplete state instead of the empty status a complete run ends
    // with.
    EXPECT_EQ(progress.statuses.back(), "Installation incomplète : des fichiers manquent.");
    // Registered, so that it can be uninstalled; the file that was not written is not the
    // installation's to delete.
    EXPECT_EQ(setup::UninstallRecord::Read(box.locations().uninstallRecord)->Files(), std::vector<std::string>{"c.txt"});
}

TEST_F(InstallStepsTest, AnInstallationKilledDuringTheCopyIsFinishedOrUndoneByTheNextRun)
{
    box.WriteArchive(SmallInstallation());
    // An installation killed after its third file.
    const auto killed = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            // The child's progress object kills its own process with SIGKILL on the third pause,
            // so no destructor or cleanup runs and the record and files stay as a killed installer
            // leaves them.
            struct Killer : RecordingProgress {
                void Pause(int) override
                {
                    if (++pauses == 3)
                        raise(SIGKILL);
                }
            } killer;
            setup::CInstallation(box.archive(), box.dest(), box.locations(), killer).Run();
            // _exit is reached only if the run ended before a third pause; it skips the inherited
            // gtest state and atexit handlers.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A kill counts only if the child died of SIGKILL after the program file had been copied,
        // so the interruption fell during the copy.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && fs::exists(box.dest() / "horavel");
    };
    const auto uninstall = [&] {
        setup::CUninstallation uninstallation(box.locations(), progress);
        return uninstallation.Run();
    };
    // The uninstallation takes back what it left.
    ASSERT_TRUE(killed());
    // The uninstallation must remove the destination's parent and the data home, so the killed run
    // must already have recorded enough to find everything it wrote.
    EXPECT_TRUE(uninstall());
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
    EXPECT_FALSE(fs::exists(box.dataHome()));
    // Installing again finishes it: none of its files is taken for the user's.
    ASSERT_TRUE(killed());
    ASSERT_TRUE(Install());
    for (const auto& entry : fs::recursive_directory_iterator(box.dest()))
        EXPECT_NE(entry.path().extension(), ".orig") << entry.path();
    EXPECT_TRUE(uninstall());
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
    EXPECT_FALSE(fs::exists(box.dataHome()));
}

TEST_F(InstallStepsTest, RunsAtOnceWaitForEachOtherAndNeverUndoOneAtWork)
{
    const auto entries = SmallInstallation();
    box.WriteArchive(entries);
    const fs::path other = box.dir() / "other" / "Horavel 2.0";
    using Run = std::function<bool(setup::SetupProgress&)>;
    const Run installHere = [&](setup::SetupProgress& p) {
        return setup::CInstallation(box.archive(), box.dest(), box.locations(), p).Run();
    };
    const Run installThere = [&](setup::SetupProgress& p) {
        return setup::CInstallation(box.archive(), other, box.locations(), p).Run();
    };
    const Run uninstall = [&](setup::SetupProgress& p) { return setup::CUninstallation(box.locations(), p).Run(); };
    // Each run in a process of its own, the second started once the first has paused three
    // times; exit status: 1 for success, plus 2 when it was told of another run at work.
    const auto runsAtOnce = [&](const Run& first, const Run& second) {
        // Each pause sleeps ms milliseconds; on the third it writes one byte to the ready pipe
        // when the child was given one, signalling that this run is at work.
        struct Slow : RecordingProgress {
            int ms = 1;
            int ready = -1;
            void Pause(int) override
            {
                usleep(static_cast<useconds_t>(ms) * 1000);
                if (++pauses == 3 && ready >= 0)
                    (void)!write(ready, "x", 1);
            }
        };
        // The child's exit status carries its result: bit 1 for a successful run, bit 2 when any
        // message box in that child began with the notice of another run at work.
        const auto start = [&](const Run& run, int ms, int ready) {
            const pid_t pid = fork();
            if (pid == 0) {
                Slow slow;
                slow.ms = ms;
                slow.ready = ready;
                const bool done = run(slow);
                bool told = false;
                for (const auto& shown : fake->messageBoxes)
                    told = told || shown.text.starts_with("Une autre installation ou désinstallation");
                // 1 | 2 gives 3 for a run that was told to wait and then succeeded; 2 alone is a
                // run that was told and failed.
                _exit((done ? 1 : 0) | (told ? 2 : 0));
            }
            return pid;
        };
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t a = start(first, 20, ready[1]);
        // The parent closes its copy of the write end, so the read returns at end of file if the
        // first child exits without writing, instead of blocking forever.
        close(ready[1]);
        char c = 0;
        (void)!read(ready[0], &c, 1);
        close(ready[0]);
        // The second run starts only after the first has paused three times, with 1 ms pauses and
        // no pipe.
        const pid_t b = start(second, 1, -1);
        int sa = 0, sb = 0;
        waitpid(a, &sa, 0);
        waitpid(b, &sb, 0);
        // Both children are reaped before returning, so the next call starts with neither still
        // running.
        return std::pair{WEXITSTATUS(sa), WEXITSTATUS(sb)};
    };
    const auto everyFileInPlace = [&] {
        for (const auto& entry : entries) {
            std::string name = entry.name;
            // Entry names use backslashes; replacing them maps each name onto the destination, and
            // a missing file compares as "(missing)" so the failure names it.
            std::replace(name.begin(), name.end(), '\\', '/');
            const fs::path file = box.dest() / name;
            EXPECT_EQ(fs::exists(file) ? ReadFileBytes(file) : "(missing)", entry.data) << name;
        }
        for (const auto& entry : fs::recursive_directory_iterator(box.dest()))
            EXPECT_NE(entry.path().extension(), ".orig") << entry.path();
        const auto record = setup::UninstallRecord::Read(box.locations().uninstallRecord);
        ASSERT_TRUE(record);
        // The record must name the first destination, never the folder of a run that lost.
        EXPECT_EQ(record->folder, box.dest());
    };
    const auto uninstallLeavesNothing = [&] {
        EXPECT_TRUE(setup::CUninstallation(box.locations(), progress).Run());
        EXPECT_FALSE(fs::exists(box.dest().parent_path()));
        EXPECT_FALSE(fs::exists(box.dataHome()));
    };

    // Two folders: the second says so, waits, and then finds the first installed there.
    EXPECT_EQ(runsAtOnce(installHere, installThere), std::pair(1, 2));
    // The pair (1, 2) means the second installation, aimed at another folder, was told and then
    // failed, because the record by then named the first folder; other is never created.
    everyFileInPlace();
    EXPECT_FALSE(fs::exists(other));
    uninstallLeavesNothing();
    // One folder: the second installs over the first, once it has ended.
    EXPECT_EQ(runsAtOnce(installHere, installHere), std::pair(1, 3));
    // The pair (1, 3) here: the second waited and then installed over the same folder, and its
    // files still match the archive.
    everyFileInPlace();
    uninstallLeavesNothing();
    // An installation while an uninstallation runs: it installs once that one has ended.
    ASSERT_TRUE(Install());
    // The first Install gives the uninstallation something to remove; the installation then waits
    // for it and installs again, ending with (1, 3).
    EXPECT_EQ(runsAtOnce(uninstall, installHere), std::pair(1, 3));
    everyFileInPlace();
}

TEST_F(InstallStepsTest, ADamagedOrMissingArchiveIsNoInstallation)
{
    // Truncated in the middle of the second entry.
    std::string bytes = ArchiveBytes({Entry("a.txt", "a"), Entry("b.txt", "bbbbbbbb")});
    // Dropping the last three bytes cuts the second entry's eight data bytes to five, so reading
    // fails after the first entry.
    testsupport::WriteFileBytes(box.archive(), bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(Install());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_EQ(fake->messageBoxes[0].text, "Erreur ! Le fichier de données setup.dat est endommagé. L'installation est interrompue.");
    EXPECT_FALSE(Registered());

    // What the stopped installation had copied is gone again, folders it made too.
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));

    // An entry that would leave the destination stops it the same way.
    box.WriteArchive({Entry("..\\..\\evil.txt", "x")});
    // An entry name climbing two levels above the destination must be refused before anything is
    // written outside, and fails like a damaged archive.
    EXPECT_FALSE(Install());
    EXPECT_FALSE(fs::exists(box.dest().parent_path().parent_path() / "evil.txt"));
    EXPECT_FALSE(Registered());

    fs::remove(box.archive());
    EXPECT_FALSE(Install());
    // Earlier boxes stay in the fake, so the missing-archive message is checked as the last one
    // shown.
    EXPECT_EQ(fake->messageBoxes.back().text, "Impossible d'ouvrir le fichier de données " + box.archive().string() + ".");
    EXPECT_FALSE(Registered());
}

TEST_F(InstallStepsTest, FoldersMadeForAnEntryThatFailedGoWithTheRest)
{
    // The folder is made, then the file's name is too long for the file system.
    box.WriteArchive({Entry("a.txt", "a"), Entry("d\\" + std::string(256, 'x'), "b")});
    fake->QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(Install());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
}

TEST_F(InstallStepsTest, AnInstallationInAnotherFolderMustBeUninstalledFirst)
{
    box.WriteArchive({Entry("horavel", "p"), Entry("a.txt", "a")});
    ASSERT_TRUE(Install());
    const std::string record = ReadFileBytes(box.locations().uninstallRecord);
    const fs::path other = box.dir() / "elsewhere";
    setup::CInstallation second(box.archive(), other, box.locations(), progress);
    EXPECT_FALSE(second.Run());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_EQ(fake->messageBoxes[0].text, "Horavel 2.0 est déjà installé dans le dossier " + box.dest().string() +
                                              ". Désinstallez-le d'abord, ou choisissez ce dossier pour le mettre "
                                              "à jour.");
    EXPECT_FALSE(fs::exists(other));
    // The refused run leaves the record untouched, byte for byte.
    EXPECT_EQ(ReadFileBytes(box.locations().uninstallRecord), record);
    // A folder removed by hand holds nothing to lose: the new one takes its place.
    fs::remove_all(box.dest());
    // The same object runs again once the first folder is gone by hand; it succeeds, and the
    // record now names the new folder.
    ASSERT_TRUE(second.Run());
    EXPECT_EQ(setup::UninstallRecord::Read(box.locations().uninstallRecord)->folder, other);
}

TEST_F(InstallStepsTest, ShortcutsThatCannotBeWrittenAreAFailedInstallation)
{
    box.WriteArchive({Entry("horavel", "p")});
    // A folder where the manual's shortcut should go: the program's is made first.
    const fs::path menu = box.locations().ProgramsFolder();
    // A directory at the manual shortcut's path makes that write fail after the program's shortcut
    // is written, so the absence of the program's shortcut checks that it is taken back.
    fs::create_directories(menu / "Manuel du logiciel Horavel.desktop");
    EXPECT_FALSE(Install());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_EQ(fake->messageBoxes[0].text,
              "Erreur ! Les raccourcis du menu Programmes n'ont pas pu être créés. L'installation est interrompue.");
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(fs::exists(menu / "Horavel 2.0.desktop"));
    EXPECT_FALSE(fs::exists(setup::HandlerEntryPath(box.locations(), setup::kDocumentProgId)));
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
}

TEST_F(InstallStepsTest, AFolderLinkedOutsideIsRefusedBeforeAnythingIsCreatedThrough)
{
    fs::create_directories(box.dest());
    fs::create_directories(box.dir() / "outside");
    // help in the destination links to outside, so any entry written under help would land there;
    // outside must stay empty.
    fs::create_directory_symlink(box.dir() / "outside", box.dest() / "help");
    box.WriteArchive(SmallInstallation());
    EXPECT_FALSE(Install());
    EXPECT_TRUE(fs::is_empty(box.dir() / "outside"));
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    // The message names the destination as fs::canonical resolves it, with help appended.
    EXPECT_EQ(fake->messageBoxes[0].text, "Erreur ! Le dossier " + (fs::canonical(box.dest()) / "help").string() +
                                              " est un lien vers un autre dossier ; rien n'est installé au "
                                              "travers d'un lien. L'installation est interrompue.");
    EXPECT_FALSE(Registered());
}

TEST_F(InstallStepsTest, ARunningProgramIsReplaced)
{
    // A file being run cannot be opened for writing ("text file busy"): it is replaced.
    fs::create_directories(box.dest());
    // A copy of /bin/sleep runs from the destination, so the kernel refuses to open it for writing
    // with ETXTBSY while it is running.
    fs::copy_file("/bin/sleep", box.dest() / "horavel");
    const std::string program = (box.dest() / "horavel").string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    box.WriteArchive({Entry("horavel", "\x7f" "ELF new program")});
    // The IDNO answers a copy failure if one comes; the empty messageBoxes check shows no question
    // was asked.
    fake->QueueMessageBoxAnswer(IDNO);
    const bool installed = Install();
    // The spawned program is killed and reaped whatever Install returned, so it never outlives the
    // test.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(installed);
    EXPECT_TRUE(fake->messageBoxes.empty());
    EXPECT_EQ(ReadFileBytes(box.dest() / "horavel"), "\x7f" "ELF new program");
}

TEST_F(InstallStepsTest, RegistrationThatCannotBeWrittenIsAFailedInstallation)
{
    box.WriteArchive({Entry("a.txt", "a")});
    // A file where the uninstall entry's folder should be.
    fs::create_directories(box.dataHome());
    // A file at the record's parent path makes creating that folder fail during registration.
    WriteFileBytes(box.locations().uninstallRecord.parent_path(), "in the way");
    EXPECT_FALSE(Install());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_EQ(fake->messageBoxes[0].text, "Erreur ! Les types de fichiers et les informations de désinstallation "
                                          "n'ont pas pu être enregistrés. L'installation est interrompue.");
    // Nothing is left that could not be uninstalled.
    EXPECT_FALSE(fs::exists(box.dest().parent_path()));
    // The file-type handler written in the same step is taken back too, along with the copied
    // files.
    EXPECT_FALSE(fs::exists(setup::HandlerEntryPath(box.locations(), setup::kDocumentProgId)));
    EXPECT_TRUE(progress.progress.empty() || progress.progress.back() != 100);
}

TEST_F(InstallStepsTest, AnEntryThatCannotBeWrittenAgainAtTheEndIsStillACompleteInstallation)
{
    // The end of the run is appended, but the shorter entry cannot replace the file.
    struct ProtectingProgress : RecordingProgress {
        fs::path entry;
        void SetProgress(int percent) override
        {
            RecordingProgress::SetProgress(percent);
            if (percent == 96) {
                // Root may append to a file without write permission but replaces none.
                if (::geteuid() == 0)
                    fs::permissions(entry, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                else
                    fs::permissions(entry.parent_path(), fs::perms::owner_write, fs::perm_options::remove);
            }
        }
    } protecting;
    protecting.entry = box.locations().uninstallRecord;
    box.WriteArchive({Entry("horavel", "p"), Entry("a.txt", "a")});
    const bool done = setup::CInstallation(box.archive(), box.dest(), box.locations(), protecting).Run();
    // Permissions are restored before any expectation, so a failed check cannot leave the sandbox
    // undeletable.
    fs::permissions(protecting.entry.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(protecting.entry, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(done);
    EXPECT_TRUE(fake->messageBoxes.empty());
    EXPECT_TRUE(fs::exists(box.dest() / "a.txt"));
    const auto record = setup::UninstallRecord::Parse(ReadFileBytes(protecting.entry));
    ASSERT_TRUE(record);
    // Not interrupted means the appended end of run reached the record even though replacing it
    // failed.
    EXPECT_FALSE(record->Interrupted());
}

TEST_F(InstallStepsTest, FileTypesOpenWithTheInstalledProgram)
{
    box.WriteArchive(SmallInstallation());
    ASSERT_TRUE(Install());
    const auto loc = box.locations();
    const auto document = setup::HandlerEntryPath(loc, setup::kDocumentProgId);
    EXPECT_EQ(setup::ReadDesktopValue(document, "MimeType"), "application/x-horavel-document;");
    EXPECT_EQ(setup::ReadDesktopValue(document, "Name"), "Fichier cadran solaire Horavel");
    EXPECT_EQ(setup::ReadDesktopValue(document, "NoDisplay"), "true");
    const auto exec = setup::ReadDesktopValue(document, "Exec");
    ASSERT_TRUE(exec);
    // The program path is quoted and the document is passed as %f; FolderOfOpenCommand must read
    // the destination back from that line.
    EXPECT_EQ(*exec, "\"" + (box.dest() / "horavel").string() + "\" %f");
    EXPECT_EQ(setup::FolderOfOpenCommand(*exec), box.dest());
    // The database type opens the program without the file.
    EXPECT_EQ(setup::ReadDesktopValue(setup::HandlerEntryPath(loc, setup::kDatabaseProgId), "Exec"),
              "\"" + (box.dest() / "horavel").string() + "\"");
    // The database type also gets a MIME package whose XML declares the type, its *.dbl glob and
    // its comment.
    const std::string xml = ReadFileBytes(setup::MimePackagePath(loc, setup::kDatabaseProgId));
    EXPECT_NE(xml.find("<mime-type type=\"application/x-horavel-database\">"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.dbl\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<comment>Base des lieux Horavel</comment>"), std::string::npos);
}

TEST_F(InstallStepsTest, UninstallEntryNamesTheCommandAndEveryInstalledFile)
{
    // The entry named missing has empty data; the expected Files leaves it out, and the backslash
    // name is listed with slashes.
    box.WriteArchive({Entry("horavel", "p"), Entry("missing", ""), Entry("help\\fr\\contents.html", "h")});
    ASSERT_TRUE(Install());
    const auto record = setup::UninstallRecord::Read(box.locations().uninstallRecord);
    ASSERT_TRUE(record);
    std::vector<std::string> keys;
    for (const auto& [key, value] : record->values)
        keys.push_back(key);
    // The keys are compared as a sequence, so the record must keep them in this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"DisplayName", "UninstallString", "DisplayVersion", "Publisher",
                                              "URLInfoAbout", "URLUpdateInfo", "HelpLink", "Comments"}));
    EXPECT_EQ(record->Value("DisplayName"), "Horavel 2.0");
    // The uninstall command is the setup program in the destination, quoted, with /r.
    EXPECT_EQ(record->Value("UninstallString"), "\"" + (box.dest() / "horavel-setup").string() + "\" /r");
    EXPECT_EQ(record->Value("Comments"), "Veuillez consulter périodiquement le site Internet du logiciel pour vous "
                                         "tenir au courant des évolutions.");
    EXPECT_EQ(record->folder, box.dest());
    EXPECT_EQ(record->Files(), (std::vector<std::string>{"horavel", "help/fr/contents.html"}));
}

TEST_F(InstallStepsTest, ShortcutsOfTheProgramTheManualAndTheSite)
{
    box.WriteArchive({Entry("horavel", "p"), Entry("horavel.png", "icon"), Entry("Help\\fr\\contents.html", "h")});
    ASSERT_TRUE(Install());
    // Shortcuts go in their own folder under the data home's applications folder.
    const fs::path folder = box.dataHome() / "applications" / "Horavel 2.0";
    const fs::path program = folder / "Horavel 2.0.desktop";
    EXPECT_EQ(setup::ReadDesktopValue(program, "Type"), "Application");
    EXPECT_EQ(setup::ReadDesktopValue(program, "Comment"), "Logiciel de création de cadrans solaires");
    EXPECT_EQ(setup::ReadDesktopValue(program, "Path"), box.dest().string());
    EXPECT_EQ(setup::ReadDesktopValue(program, "Icon"), (box.dest() / "horavel.png").string());
    // The manual's folder is found whatever its case. Menus show programs only: the manual and
    // the site are opened by the desktop's opener.
    const fs::path manual = folder / "Manuel du logiciel Horavel.desktop";
    const fs::path site = folder / "Site web du logiciel.desktop";
    EXPECT_EQ(setup::ReadDesktopValue(manual, "Type"), "Application");
    // The manual opens through xdg-open with its path quoted as any Exec argument.
    EXPECT_EQ(setup::ReadDesktopValue(manual, "Exec"),
              "xdg-open " + setup::QuoteExecArgument((box.dest() / "Help/fr/contents.html").string()));
    EXPECT_EQ(setup::ReadDesktopValue(site, "Type"), "Application");
    EXPECT_EQ(setup::ReadDesktopValue(site, "Exec"), "xdg-open \"https://horavel.example.org/\"");
}

TEST_F(InstallStepsTest, InstallingTwiceOverwritesAndKeepsEveryFileKnown)
{
    box.WriteArchive({Entry("a.txt", "first"), Entry("old.txt", "o")});
    ASSERT_TRUE(Install());
    // The second archive drops old.txt and adds new.txt over the same destination.
    box.WriteArchive({Entry("a.txt", "second"), Entry("new.txt", "n")});
    ASSERT_TRUE(Install());
    EXPECT_EQ(ReadFileBytes(box.dest() / "a.txt"), "second");
    // The record keeps the files of both runs, in the order they were first installed.
    EXPECT_EQ(setup::UninstallRecord::Read(box.locations().uninstallRecord)->Files(),
              (std::vector<std::string>{"a.txt", "old.txt", "new.txt"}));
}

TEST_F(InstallStepsTest, SkippingTheCopyStillRegisters)
{
    // No archive exists here; skipCopy set to true still registers without copying anything.
    ASSERT_TRUE(Install(true));  // no archive at all
    EXPECT_TRUE(Registered());
    EXPECT_FALSE(fs::exists(box.dest() / "horavel"));
}

TEST_F(InstallStepsTest, ADestinationThatCannotBeCreatedIsReported)
{
    // A file at dir/opt stands in the path the expected message gives for the destination, so its
    // creation fails.
    WriteFileBytes(box.dir() / "opt", "a file where the folder should be");
    box.WriteArchive({Entry("a", "1")});
    EXPECT_FALSE(Install());
    ASSERT_EQ(fake->messageBoxes.size(), 1u);
    EXPECT_EQ(fake->messageBoxes[0].text,
              "Erreur ! Le dossier d'installation " + box.dest().string() + " n'a pas pu être créé.");
    EXPECT_FALSE(Registered());

    // A level made before a deeper one fails goes with the failed run.
    const fs::path deep = box.dir() / "new" / std::string(256, 'x');
    EXPECT_FALSE(setup::CInstallation(box.archive(), deep, box.locations(), progress).Run());
    EXPECT_EQ(fake->messageBoxes.size(), 2u);
    EXPECT_FALSE(fs::exists(box.dir() / "new"));
}

TEST(DesktopEntryQuoting, ProgramPathsSurviveTheExecLine)
{
    testsupport::TempDir dir;
    // The folders cover a space, a double quote, a dollar sign, backticks, a percent sign and a
    // backslash, each of which must survive writing, reading and parsing the Exec line.
    for (std::string folder : {"/opt/Horavel 2.0", "/home/a\"b/$HOME/`x`/50%/back\\slash", "/plain"}) {
        const std::string exec = setup::QuoteExecArgument(folder + "/horavel") + " %f";
        ASSERT_TRUE(setup::WriteDesktopEntry(dir / "e.desktop", {{"Exec", exec}}));
        const auto read = setup::ReadDesktopValue(dir / "e.desktop", "Exec");
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, exec);
        EXPECT_EQ(setup::FolderOfOpenCommand(*read), fs::path(folder)) << folder;
    }
    // Quoting a$b%c escapes the dollar with a backslash, doubles the percent and wraps the whole
    // in double quotes.
    EXPECT_EQ(setup::QuoteExecArgument("a$b%c"), "\"a\\$b%%c\"");
    // An unclosed quote or a relative program path gives no folder.
    EXPECT_EQ(setup::FolderOfOpenCommand("\"unclosed"), std::nullopt);
    EXPECT_EQ(setup::FolderOfOpenCommand("relative/horavel %f"), std::nullopt);
    // Spaces become %20, and é becomes its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(paths::FileUrl("/a b/é.html"), "file:///a%20b/%C3%A9.html");
}
