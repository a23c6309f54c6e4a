/*
 * Checks the startup tip screen and the about box. A temporary folder serves as both install and
 * data folder, alongside an in-memory profile and fake services, all set up and reset by the
 * fixture. Tips come from tips_fr.txt. The screen's position in them and its show-at-startup check
 * are kept in the profile, so a second screen built in the same test sees what the first one wrote
 * when it closed.
 */
#include "app/Accessors.h"
#include "dialogs/qt/CDlgAPropos.h"
#include "dialogs/qt/CDlgDemarrage.h"
#include "platform/FakeServices.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class StartupScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders point at the temporary directory so that tips_fr.txt is found there.
        // TearDown clears them so that later tests do not use a deleted folder.
        paths::SetInstallFolder(dir_.path());
        paths::SetDataFolder(dir_.path());
    }
    void TearDown() override
    {
        paths::SetInstallFolder({});
        paths::SetDataFolder({});
    }
    testsupport::TempDir dir_;
    ScopedMemoryProfile profile_;
    ScopedFakeServices fake_;
};

}  // namespace

TEST_F(StartupScreen, NextTipWrapsRoundAndThePositionIsKeptForTheNextRun)
{
    // The line starting with ';' and the blank line are skipped, leaving three tips.
    testsupport::WriteFileBytes(dir_ / "tips_fr.txt", "; les astuces\nUn.\n\nDeux.\nTrois.\n");
    {
        CDlgDemarrage screen(nullptr);
        EXPECT_EQ(screen.TipText(), "Un.");
        auto* next = screen.Control<QAbstractButton>(1002);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isEnabled());
        std::vector<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            next->click();
            seen.push_back(screen.TipText());
        }
        // After the last tip, Next wraps round to the first.
        EXPECT_EQ(seen, (std::vector<std::string>{"Deux.", "Trois.", "Un."}));
        // The tip static shows it.
        EXPECT_EQ(screen.GetDlgItemText(1004), "Un.");
    }
    CDlgDemarrage again(nullptr);
    // The next screen starts at the tip after the one last shown.
    EXPECT_EQ(again.TipText(), "Deux.");
}

TEST_F(StartupScreen, ButtonsChooseTheCommandAndCloseWritesTheCheck)
{
    testsupport::WriteFileBytes(dir_ / "tips_fr.txt", "Un.\n");
    {
        CDlgDemarrage screen(nullptr);
        EXPECT_EQ(screen.IsDlgButtonChecked(1001), 1);  // "IntStartup" absent: shown at the next start
        screen.CheckDlgButton(1001, 0);
        screen.Control<QAbstractButton>(IDOK)->click();
        EXPECT_EQ(screen.GetDialogResult(), IDOK);
        EXPECT_EQ(screen.GetCommand(), 0);
        EXPECT_FALSE(screen.ShowAtStartup());
    }
    // The stored value is the opposite of the check: unchecked writes 1, and checked writes 0.
    EXPECT_EQ(profile_->GetInt("Tips", "IntStartup", -1), 1);
    {
        CDlgDemarrage screen(nullptr);
        EXPECT_EQ(screen.IsDlgButtonChecked(1001), 0);
        screen.CheckDlgButton(1001, 1);
        screen.Control<QAbstractButton>(1056)->click();
        // Besides closing with IDOK, button 1056 sets command 57601, and below, 1037 sets 57600.
        EXPECT_EQ(screen.GetCommand(), 57601);
        EXPECT_EQ(screen.GetDialogResult(), IDOK);
        EXPECT_TRUE(screen.ShowAtStartup());
    }
    EXPECT_EQ(profile_->GetInt("Tips", "IntStartup", -1), 0);
    CDlgDemarrage screen(nullptr);
    screen.Control<QAbstractButton>(1037)->click();
    EXPECT_EQ(screen.GetCommand(), 57600);
}

TEST_F(StartupScreen, WithoutATipsFileTheScreenStillWorks)
{
    CDlgDemarrage screen(nullptr);
    // Its picture keeps its proportions: the sun is round.
    const QWidget* picture = screen.GetDlgItem(2002);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), picture->height());
    EXPECT_EQ(screen.TipText(), "Le fichier des astuces du jour est introuvable !");
    EXPECT_FALSE(screen.GetDlgItem(1002)->isEnabled());
    screen.Control<QAbstractButton>(IDOK)->click();
    // With no tips file, no position is written on closing.
    EXPECT_FALSE(profile_->HasValue("Tips", "tips_fr"));
}

TEST_F(StartupScreen, AboutBoxPaintsItsOwnBackground)
{
    testsupport::WriteFileBytes(dir_ / "tips_fr.txt",
                                "Le style d'un cadran horizontal pointe vers le pôle céleste : son angle avec la "
                                "table est la latitude du lieu.\n");
    CDlgDemarrage screen(nullptr);
    // Even with a long tip, the startup screen renders at its own size.
    const QImage startup = screen.grab().toImage();
    EXPECT_EQ(startup.size(), screen.size());
    CDlgAPropos about(nullptr);
    about.SetVersion("2.0.1");
    about.show();
    const QImage aboutImage = about.grab().toImage();
    // The painted background, not the style's.
    EXPECT_EQ(aboutImage.pixelColor(5, 5), QColor(208, 224, 232));
}
