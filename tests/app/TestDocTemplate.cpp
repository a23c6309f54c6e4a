/*
 * Tests the single-document template: the save-changes question before New and Open, saving with
 * and without a known name, opening good, bad and missing files, and the recent-file list with its
 * profile storage and menu texts. The fixture points the data folder at a temporary folder, holds
 * a memory profile and fake services, and builds a template whose factory makes NumberDocument. It
 * also counts the template's changed notices. Message-box answers and file-chooser results are
 * queued on the fakes before each command that asks for them. Two standalone tests cover two ini
 * profiles sharing one file, and the shortened menu names.
 */
#include "AppTestSupport.h"
#include "app/CSingleDocTemplate.h"
#include "platform/FakeServices.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using apptest::NumberDocument;

namespace {

class DocTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths::SetDataFolder(dir_.path());
        // The template holds its document as soon as it is built; the cast is valid because its
        // factory makes NumberDocument.
        doc_ = &static_cast<NumberDocument&>(template_.GetDocument());
        // changes_ stays 0 while New is cancelled and goes up once after each New that completes.
        template_.SetChangedCallback([this] { ++changes_; });
    }
    void TearDown() override { paths::SetDataFolder({}); }

    // A modified document holding 5, never saved.
    void MakeModified()
    {
        doc_->value = 5;
        doc_->SetModifiedFlag();
    }

    testsupport::TempDir dir_;
    ScopedMemoryProfile profile_;
    ScopedFakeServices fake_;
    // Declared after profile_ and fake_, so it is destroyed before the services it uses.
    CSingleDocTemplate template_{[] { return std::make_unique<NumberDocument>(); }};
    NumberDocument* doc_ = nullptr;
    int changes_ = 0;
};

}  // namespace

TEST_F(DocTemplate, NewAsksAboutUnsavedChangesAndCancelKeepsTheDocument)
{
    // With no file, the frame title joins the French untitled name and the program name.
    EXPECT_EQ(template_.FrameTitle(), "Cadran solaire sans nom - Horavel");
    MakeModified();

    fake_->QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_FALSE(template_.OnFileNew());
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_EQ(fake_->messageBoxes[0].text, "Enregistrer les modifications de Cadran solaire sans nom ?");
    // The question offers Yes, No and Cancel with a warning icon.
    EXPECT_EQ(fake_->messageBoxes[0].type, unsigned{MB_YESNOCANCEL | MB_ICONEXCLAMATION});
    EXPECT_EQ(doc_->value, 5);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(doc_->newCalls, 0);
    EXPECT_EQ(changes_, 0);

    // No discards the changes: the document's new step empties it, the modified flag clears and
    // one changed notice is sent.
    fake_->QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(template_.OnFileNew());
    EXPECT_EQ(doc_->value, 0);
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(changes_, 1);

    // An unmodified document is not asked about.
    EXPECT_TRUE(template_.OnFileNew());
    // The count stays at 2, so the unmodified document raised no question.
    EXPECT_EQ(fake_->messageBoxes.size(), 2u);
}

TEST_F(DocTemplate, YesSavesFirstAndAFailedOrCancelledSaveStopsTheCommand)
{
    MakeModified();
    // Yes, then the save chooser is cancelled: nothing happens.
    fake_->QueueMessageBoxAnswer(IDYES);
    // nullopt plays the cancelled save chooser, so the command stops with the document untouched.
    fake_->QueueSaveFile(std::nullopt);
    EXPECT_FALSE(template_.OnFileNew());
    EXPECT_EQ(doc_->value, 5);

    // Yes, and a name without extension: saved as .cds, then emptied.
    fake_->QueueMessageBoxAnswer(IDYES);
    // The chooser returns a name with no extension. The save adds .cds and puts that file at the
    // top of the recent list.
    fake_->QueueSaveFile(dir_ / "mine");
    EXPECT_TRUE(template_.OnFileNew());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "mine.cds"));
    EXPECT_EQ(doc_->value, 0);
    ASSERT_EQ(template_.RecentFiles().GetCount(), 1);
    EXPECT_EQ(template_.RecentFiles()[0], dir_ / "mine.cds");

    // A save that fails is reported and the document stays.
    MakeModified();
    fake_->QueueMessageBoxAnswer(IDYES);
    // The folders in this path do not exist, so the write fails with the system's not-found
    // reason.
    fake_->QueueSaveFile(dir_ / "no" / "folder" / "x.cds");
    EXPECT_FALSE(template_.OnFileNew());
    EXPECT_EQ(doc_->value, 5);
    EXPECT_EQ(fake_->messageBoxes.back().text.find("Impossible d'enregistrer le document"), 0u);
    // With the system's reason, in the program's language.
    EXPECT_NE(fake_->messageBoxes.back().text.find("Ce fichier ou ce dossier n'existe pas."), std::string::npos)
        << fake_->messageBoxes.back().text;
    // The raw strerror text is absent, so the reason replaces the system's wording rather than
    // being added to it.
    EXPECT_EQ(fake_->messageBoxes.back().text.find(std::strerror(ENOENT)), std::string::npos);
}

TEST_F(DocTemplate, NewThatTheDocumentRefusesIsReportedAsFailed)
{
    doc_->refuseNew = true;
    EXPECT_FALSE(template_.OnFileNew());
    EXPECT_EQ(doc_->newCalls, 1);
}

TEST_F(DocTemplate, OpenReplacesTheDocumentOrLeavesItWhenTheFileIsBad)
{
    apptest::WriteNumberFile(dir_ / "seven.cds", 7);
    // A one-byte file that NumberDocument cannot read as a number file.
    testsupport::WriteFileBytes(dir_ / "bad.cds", "\x01");

    fake_->QueueOpenFile(dir_ / "seven.cds");
    ASSERT_TRUE(template_.OnFileOpen());
    EXPECT_EQ(doc_->value, 7);
    EXPECT_EQ(template_.FrameTitle(), "seven.cds - Horavel");
    // The open chooser's filter uses the bar-separated form that ends with two bars.
    EXPECT_EQ(fake_->fileDialogs.at(0).request.filter, "Fichiers cadrans solaires (*.cds)|*.cds|Tous les fichiers (*.*)|*.*||");

    // A failed open keeps the current document's value and path, and the message names the bad
    // file.
    EXPECT_FALSE(template_.OpenDocumentFile(dir_ / "bad.cds"));
    EXPECT_EQ(doc_->value, 7);
    EXPECT_EQ(doc_->GetPathName(), dir_ / "seven.cds");
    EXPECT_NE(fake_->messageBoxes.back().text.find("bad.cds"), std::string::npos);
    // A file that is not there is not called unreadable.
    EXPECT_FALSE(template_.OpenDocumentFile(dir_ / "gone.cds"));
    EXPECT_EQ(fake_->messageBoxes.back().text,
              "Impossible d'ouvrir le document " + (dir_ / "gone.cds").string() + " : ce fichier n'existe pas.");

    // The open document again: not read a second time (its unsaved changes stay).
    doc_->value = 8;
    doc_->SetModifiedFlag();
    // The path of the open document returns true without reading the file again, so the unsaved 8
    // stays.
    EXPECT_TRUE(template_.OpenDocumentFile(dir_ / "seven.cds"));
    EXPECT_EQ(doc_->value, 8);
}

TEST_F(DocTemplate, SaveUsesTheKnownNameAndSaveAsAlwaysAsks)
{
    doc_->value = 3;
    // With no known name, Save asks, offering the untitled name as the starting name.
    fake_->QueueSaveFile(dir_ / "three.cds");
    ASSERT_TRUE(template_.OnFileSave());
    EXPECT_EQ(fake_->fileDialogs.size(), 1u);
    EXPECT_EQ(fake_->fileDialogs[0].request.initialName, "Cadran solaire sans nom");

    doc_->value = 4;
    // Now that the document has a name, Save writes to it without a chooser, so the dialog count
    // stays 1.
    ASSERT_TRUE(template_.OnFileSave());
    EXPECT_EQ(fake_->fileDialogs.size(), 1u);

    fake_->QueueSaveFile(std::nullopt);
    // Save As always asks, offering the current file name. Cancelling returns false, and the file
    // keeps the 4 saved just before.
    EXPECT_FALSE(template_.OnFileSaveAs());
    EXPECT_EQ(fake_->fileDialogs.size(), 2u);
    EXPECT_EQ(fake_->fileDialogs[1].request.initialName, "three.cds");

    NumberDocument reread;
    ASSERT_TRUE(reread.OnOpenDocument(dir_ / "three.cds"));
    EXPECT_EQ(reread.value, 4);
}

TEST_F(DocTemplate, RecentFilesAreKeptNewestFirstAndADeadEntryLeavesTheList)
{
    // Ten files are opened in order d0 to d9; the list keeps the eight newest, so d9 is first, d2
    // is last, and d0 and d1 drop out.
    for (int i = 0; i < 10; ++i)
        apptest::WriteNumberFile(dir_ / ("d" + std::to_string(i) + ".cds"), i);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(template_.OpenDocumentFile(dir_ / ("d" + std::to_string(i) + ".cds")));
    CRecentFileList& recent = template_.RecentFiles();
    ASSERT_EQ(recent.GetCount(), 8);
    EXPECT_EQ(recent[0], dir_ / "d9.cds");
    EXPECT_EQ(recent[7], dir_ / "d2.cds");

    recent.WriteList();
    // Entries are stored as File1, File2 and so on, with File1 holding the newest.
    EXPECT_EQ(profile_->GetString(CRecentFileList::kSection, "File1", ""), (dir_ / "d9.cds").string());
    // A fresh list read from the same profile gets the same eight entries in the same order.
    CRecentFileList reread;
    reread.ReadList();
    ASSERT_EQ(reread.GetCount(), 8);
    EXPECT_EQ(reread[7], dir_ / "d2.cds");

    // Opening an older entry moves it to the top.
    ASSERT_TRUE(template_.OpenRecentFile(3));
    EXPECT_EQ(recent[0], dir_ / "d6.cds");
    EXPECT_EQ(recent.GetCount(), 8);

    // Cancelled at the question: the entry stays. Unreadable: it goes.
    doc_->SetModifiedFlag();
    fake_->QueueMessageBoxAnswer(IDCANCEL);
    // Index 1 is now d9. Cancelling the save question keeps it; once the file is removed, the
    // failed open drops it, so d8 becomes index 1 and File8 leaves the profile.
    EXPECT_FALSE(template_.OpenRecentFile(1));
    EXPECT_EQ(recent.GetCount(), 8);
    doc_->SetModifiedFlag(false);
    std::filesystem::remove(dir_ / "d9.cds");
    EXPECT_FALSE(template_.OpenRecentFile(1));
    EXPECT_EQ(recent.GetCount(), 7);
    EXPECT_EQ(recent[1], dir_ / "d8.cds");
    recent.WriteList();
    EXPECT_FALSE(profile_->HasValue(CRecentFileList::kSection, "File8"));
}

// Two running copies of the program, each with its settings read at start: the one that
// saves last keeps the other's recent file and the values it did not change itself.
TEST(RecentFileList, TwoRunningCopiesKeepEachOthersEntries)
{
    testsupport::TempDir dir;
    const auto file = dir / "settings.ini";
    testsupport::WriteFileBytes(file, "[Recent File List]\nFile1=/old.cds\n");
    // Both profiles read the file, holding only /old.cds, before either writes, just as two
    // running copies would.
    std::unique_ptr<Profile> first = std::make_unique<IniFileProfile>(file);
    std::unique_ptr<Profile> second = std::make_unique<IniFileProfile>(file);
    std::unique_ptr<Profile> before = SetProfile(std::move(first));
    CRecentFileList listA;
    listA.ReadList();
    first = SetProfile(std::move(second));
    CRecentFileList listB;
    listB.ReadList();
    // The second copy adds /b.cds and flushes first, together with its Startup value.
    listB.Add("/b.cds");
    listB.WriteList();
    GetProfile().WriteInt("Options", "Startup", 0);
    ASSERT_TRUE(GetProfile().Flush());

    second = SetProfile(std::move(first));
    // The first copy flushes last. The saved file still puts its entry first, then the other
    // copy's, then the old one, and keeps both copies' other values.
    listA.Add("/a.cds");
    listA.WriteList();
    GetProfile().WriteInt("Options\\Window", "IsZoomed", 1);
    ASSERT_TRUE(GetProfile().Flush());
    SetProfile(std::move(before));

    const IniFileProfile saved(file);
    EXPECT_EQ(saved.GetString(CRecentFileList::kSection, "File1", ""), "/a.cds");
    EXPECT_EQ(saved.GetString(CRecentFileList::kSection, "File2", ""), "/b.cds");
    EXPECT_EQ(saved.GetString(CRecentFileList::kSection, "File3", ""), "/old.cds");
    EXPECT_EQ(saved.GetInt("Options", "Startup", 1), 0);
    EXPECT_EQ(saved.GetInt("Options\\Window", "IsZoomed", 0), 1);
}

TEST(RecentFileList, MenuTextsShortenLongPathsAndShowAmpersands)
{
    // A short path stays whole. A long path keeps its first folder, "..." and the file name, and
    // when the first folder alone is too long, only the file name is left.
    EXPECT_EQ(CRecentFileList::DisplayName("/home/a/dial.cds"), "/home/a/dial.cds");
    EXPECT_EQ(CRecentFileList::DisplayName("/home/someone/sundials/2024/garden/south wall.cds"),
              "/home/.../south wall.cds");
    EXPECT_EQ(CRecentFileList::DisplayName("/a-very-long-first-folder-name/x/dial.cds"), "dial.cds");
    CRecentFileList list;
    list.Add("/tmp/R&D.cds");
    // MenuText adds a 1-based "&N " prefix and doubles each "&" so it shows as written; an index
    // past the list gives empty text.
    EXPECT_EQ(list.MenuText(0), "&1 /tmp/R&&D.cds");
    EXPECT_EQ(list.MenuText(1), "");
}
