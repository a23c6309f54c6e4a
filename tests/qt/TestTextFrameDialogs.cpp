/*
 * Tests the text-frame dialog and the zodiac-sign dialog against fake services that replay
 * scripted answers to nested dialogs and queued font choices. The fixture gives a frame with text,
 * face and size. DocumentWithDial adds a document with a horizontal dial at a place and registers
 * it in the application context, which the insertion buttons read. Edits in the dialog reach the
 * frame's text only through OK. A zodiac sign or a font choice, by contrast, is written to the
 * frame at once.
 */
#include "DialogTestSupport.h"

#include "dialogs/qt/CDlgCadreTexte.h"
#include "dialogs/qt/CDlgSelectionDevise.h"
#include "dialogs/qt/CDlgZodiacSigns.h"
#include "dialogs/qt/CZodiacSymbolPreview.h"
#include "docview/CHoravelDoc.h"
#include "docview/CObjetTexte.h"
#include "model/CCadranHorizontal.h"
#include "platform/FakeServices.h"
#include "platform/Profile.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class TextFrameDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        paths::SetInstallFolder(context_.Dir().path());
        frame_.text = "Cadran";
        frame_.faceName = "Arial";
        frame_.size = 12;
    }
    void TearDown() override
    {
        // The context's pointer is cleared before the document is destroyed, so it never points at
        // a freed document.
        GetAppContext().document = nullptr;
        document_.reset();
        paths::SetInstallFolder({});
    }
    // A document with a horizontal dial at a place.
    CHoravelDoc& DocumentWithDial()
    {
        document_ = std::make_unique<CHoravelDoc>();
        document_->SetDial(std::make_unique<CCadranHorizontal>());
        CDataBaseElement place;
        place.name = "BESANÇON";
        place.country = "FRANCE";
        place.latitude = 47.25;
        // A negative longitude is printed as east: 6.0333 degrees gives 6° 02' Est, and latitude
        // 47.25 gives 47° 15' Nord.
        place.longitude = -6.0333333333;
        place.zone = 1;
        document_->SetLocation(&place);
        GetAppContext().document = document_.get();
        return *document_;
    }
    void Click(CDlgCadreTexte& dialog, int id) { dialog.Control<QPushButton>(id)->click(); }
    void AnswerZodiac(int sign, int result = IDOK)
    {
        // The fake runs this instead of the zodiac dialog: it sets the sign and returns the given
        // result.
        fake_->SetDialogScript(CDlgZodiacSigns::kTemplateId, [sign, result](ModalDialog& modal) {
            dynamic_cast<CDlgZodiacSigns&>(modal).m_sign = sign;
            return result;
        });
    }

    ScopedMemoryProfile profile_;
    ScopedFakeServices fake_;
    dialogtest::ScopedDialogContext context_;
    std::unique_ptr<CHoravelDoc> document_;
    CObjetTexte frame_;
};

}  // namespace

TEST_F(TextFrameDialog, OkWritesTheTextAndCancelKeepsTheFramesText)
{
    {
        CDlgCadreTexte dialog(frame_);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetDlgItemText(1115), "Cadran");
        dialog.SetDlgItemText(1115, "Cadran solaire\nde la place");
        dialog.OnCancel();
    }
    EXPECT_EQ(frame_.text, "Cadran");
    CDlgCadreTexte dialog(frame_);
    ASSERT_TRUE(dialog.Create());
    dialog.SetDlgItemText(1115, "Cadran solaire\nde la place");
    dialog.OnOK();
    EXPECT_EQ(dialog.GetDialogResult(), IDOK);
    EXPECT_EQ(frame_.text, "Cadran solaire\nde la place");
}

TEST_F(TextFrameDialog, InsertionsNeedADialAndAPlaceAndAppendAfterABlank)
{
    {
        CDlgCadreTexte dialog(frame_);
        ASSERT_TRUE(dialog.Create());
        // Without a document, the place, dial and coordinate buttons change nothing.
        for (int id : {1245, 1246, 1247})
            Click(dialog, id);
        EXPECT_EQ(dialog.GetDlgItemText(1115), "Cadran");
    }
    DocumentWithDial();
    CDlgCadreTexte dialog(frame_);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, 1245);
    Click(dialog, 1245);
    // Each insertion is appended after a blank, so two clicks repeat the place.
    EXPECT_EQ(dialog.GetDlgItemText(1115), "Cadran BESANÇON, FRANCE BESANÇON, FRANCE");
    dialog.SetDlgItemText(1115, "Ici");
    Click(dialog, 1246);
    EXPECT_EQ(dialog.GetDlgItemText(1115), "Ici Cadran solaire horizontal");
    dialog.SetDlgItemText(1115, "");
    Click(dialog, 1247);
    // The blank is added even to empty text, hence the leading space.
    EXPECT_EQ(dialog.GetDlgItemText(1115), " 47° 15' Nord 6° 02' Est");
    // Typed, not yet confirmed: the frame still has its text.
    EXPECT_EQ(frame_.text, "Cadran");
}

TEST_F(TextFrameDialog, AZodiacSignBecomesTheFramesTextInTheSymbolFontAndClosesTheDialog)
{
    AnswerZodiac(3);
    CDlgCadreTexte dialog(frame_);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, 1238);
    // Sign 3 becomes a single character in the symbol face at size 18, and the text dialog closes
    // with IDOK.
    EXPECT_EQ(frame_.text, "^");
    EXPECT_EQ(frame_.faceName, "wingdings");
    EXPECT_EQ(frame_.size, 18);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.GetDialogResult(), IDOK);

    frame_.text = "Cadran";
    AnswerZodiac(0, IDCANCEL);
    CDlgCadreTexte cancelled(frame_);
    ASSERT_TRUE(cancelled.Create());
    Click(cancelled, 1238);
    // A cancelled sign leaves the dialog open and the frame unchanged.
    EXPECT_TRUE(cancelled.IsOpen());
    EXPECT_EQ(frame_.text, "Cadran");
}

TEST_F(TextFrameDialog, AChosenMottoReplacesTheTextAndNoChoiceKeepsIt)
{
    fake_->SetDialogScript(CDlgSelectionDevise::kTemplateId, [](ModalDialog& modal) {
        dynamic_cast<CDlgSelectionDevise&>(modal).m_text = "Carpe diem";
        return IDOK;
    });
    CDlgCadreTexte dialog(frame_);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, 1150);
    EXPECT_EQ(dialog.GetDlgItemText(1115), "Carpe diem");
    // OK in a selection without any motto (the file was missing) leaves the text alone.
    fake_->SetDialogScript(CDlgSelectionDevise::kTemplateId, [](ModalDialog&) { return IDOK; });
    // This script leaves m_text empty, so the text is kept.
    Click(dialog, 1150);
    EXPECT_EQ(dialog.GetDlgItemText(1115), "Carpe diem");
    fake_->SetDialogScript(CDlgSelectionDevise::kTemplateId, [](ModalDialog& modal) {
        dynamic_cast<CDlgSelectionDevise&>(modal).m_text = "Ignored";
        return IDCANCEL;
    });
    // Cancel discards the motto the script set.
    Click(dialog, 1150);
    EXPECT_EQ(dialog.GetDlgItemText(1115), "Carpe diem");
}

TEST_F(TextFrameDialog, TheStyleChosenStaysOnTheFrameWhenTheDialogIsCancelled)
{
    GetAppContext().screenPixelsPerInchY = 96;
    frame_.bold = 1;
    frame_.color = gdi::RGB(1, 2, 3);
    FontChoice chosen;
    chosen.font.faceName = "Times New Roman";
    chosen.font.weight = gdi::FW_NORMAL;
    chosen.font.italic = true;
    chosen.font.underline = true;
    chosen.pointSizeTenths = 240;
    chosen.color = gdi::RGB(200, 0, 0);
    fake_->QueueFont(chosen);
    CDlgCadreTexte dialog(frame_);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, 1116);
    // Button 1116 asks the fake for exactly one font. The request is built from the frame, with
    // bold 1 sent as FW_BOLD.
    ASSERT_EQ(fake_->fontRequests.size(), 1u);
    const FontChoice& asked = fake_->fontRequests[0];
    EXPECT_EQ(asked.font.height, -16);  // 12 points at 96 pixels per inch
    EXPECT_EQ(asked.font.faceName, "Arial");
    EXPECT_EQ(asked.font.weight, gdi::FW_BOLD);
    EXPECT_EQ(asked.color, gdi::RGB(1, 2, 3));
    EXPECT_EQ(asked.title, "Police");
    EXPECT_EQ(asked.colorButton, "&Couleur...");
    dialog.OnCancel();
    // The chosen style was written at once, so Cancel does not undo it: 240 tenths gives size 24
    // and FW_NORMAL gives bold 0, while the text stays.
    EXPECT_EQ(frame_.faceName, "Times New Roman");
    EXPECT_EQ(frame_.size, 24);
    EXPECT_EQ(frame_.bold, 0);
    EXPECT_EQ(frame_.italic, 1);
    EXPECT_EQ(frame_.underline, 1);
    EXPECT_EQ(frame_.strikeOut, 0);
    EXPECT_EQ(frame_.color, gdi::RGB(200, 0, 0));
    EXPECT_EQ(frame_.text, "Cadran");
}

TEST_F(TextFrameDialog, EditingAFrameRunsTheDialogOnceInstalled)
{
    // Installs the edit hooks through which EditProperties runs the dialog. They are cleared at
    // the end so that other tests start without them.
    InstallTextFrameEditor();
    fake_->SetDialogScript(CDlgCadreTexte::kTemplateId, [](ModalDialog& modal) {
        auto& dialog = dynamic_cast<CDlgCadreTexte&>(modal);
        dialog.m_text = "unused";
        return IDOK;
    });
    // EditProperties returns 1 on OK and 0 on Cancel, and the fake records the template id of each
    // run.
    EXPECT_EQ(frame_.EditProperties(), 1);
    fake_->SetDialogScript(CDlgCadreTexte::kTemplateId, [](ModalDialog&) { return IDCANCEL; });
    EXPECT_EQ(frame_.EditProperties(), 0);
    EXPECT_EQ(fake_->dialogsRun, (std::vector<int>{187, 187}));
    CObjetTexte::SetEditHooks({});
}

TEST_F(TextFrameDialog, ZodiacButtonsMoveThePreviewAndOkGivesTheSign)
{
    CDlgZodiacSigns dialog;
    ASSERT_TRUE(dialog.Create());
    // The preview follows the chosen radio button: 1180 is sign 3 and 1188 is sign 11, and OK
    // copies the sign into m_sign.
    ASSERT_NE(dialog.Preview(), nullptr);
    EXPECT_EQ(dialog.Preview()->m_sign, 0);
    EXPECT_EQ(dialog.GetRadioIndex(1239), 0);
    dialog.Control<QRadioButton>(1180)->click();
    EXPECT_EQ(dialog.Preview()->m_sign, 3);
    dialog.Control<QRadioButton>(1188)->click();
    EXPECT_EQ(dialog.Preview()->m_sign, 11);
    dialog.OnOK();
    EXPECT_EQ(dialog.m_sign, 11);

    AnswerZodiac(7);
    // ChooseZodiacSign returns the sign on OK and nullopt on Cancel.
    EXPECT_EQ(ChooseZodiacSign(), 7);
    AnswerZodiac(7, IDCANCEL);
    EXPECT_EQ(ChooseZodiacSign(), std::nullopt);
}
