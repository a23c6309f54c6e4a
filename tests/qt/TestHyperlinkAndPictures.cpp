// Links opened only where they may go, their colours and cursor; pictures by id and the
// picture control over its placeholder.
#include "DialogTestSupport.h"

#include "app/Translation.h"
#include "app/qt/CBitmapCtrl.h"
#include "app/qt/CHyperlinkCtrl.h"
#include "app/qt/CTopDialog.h"
#include "app/qt/DialogControls.h"
#include "app/qt/Pictures.h"
#include "platform/FakeServices.h"

#include <QEnterEvent>
#include <QFile>
#include <QGridLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace dialogtest;
namespace fs = std::filesystem;

namespace {

constexpr gdi::COLORREF kLink = gdi::RGB(0, 0, 238);
constexpr gdi::COLORREF kVisited = gdi::RGB(85, 26, 139);

class LinkDialog : public CTopDialog {
public:
    LinkDialog() : CTopDialog(4126, "Préférences")
    {
        auto* grid = new QGridLayout;
        // Link 1301 shows an address as its text, 1302 has empty text and 1303 has plain words, so
        // the tests below can check each way a link gets its address. Placeholder 1078 sets the
        // column width to 200 pixels, and static 1079 is the loose placeholder that the picture
        // tests pull out of the layout.
        grid->addWidget(AddHyperlink(1301, "http://www.example.org/horavel"), 0, 0);
        grid->addWidget(AddHyperlink(1302, ""), 1, 0);
        grid->addWidget(AddHyperlink(1303, "Écrire à l'auteur"), 2, 0);
        grid->addWidget(AddPlaceholder(1078, QSize(200, 100)), 3, 0);
        grid->addWidget(AddStatic(1079, "placeholder"), 4, 0);
        SetDialogLayout(grid, kOk);
    }
    CHyperlinkCtrl* Link(int id) const { return Control<CHyperlinkCtrl>(id); }
};

class LinkTest : public ::testing::Test {
protected:
    // Both help_ and outside.html are given to the fake desktop as folders it opens from. Any
    // refusal of outside.html below must therefore come from the link control itself.
    void SetUp() override
    {
        fs::create_directories(help_);
        testsupport::WriteFileBytes(help_ / "contents.html", "<html/>");
        testsupport::WriteFileBytes(context_.Dir() / "outside.html", "<html/>");
        SetHelpFolder(help_);
        fake_->SetShellOpenFolders({help_, context_.Dir().path()});
    }
    ScopedDialogContext context_;
    ScopedFakeServices fake_;
    // Initialised after context_, because members are built in declaration order and this line
    // needs context_.Dir().
    fs::path help_ = context_.Dir() / "Help" / "fr";
};

}  // namespace

TEST_F(LinkTest, TakesItsAddressFromItsTextOrShowsTheAddress)
{
    // The URLs are set before Create(), so the control decides its text and tooltip at creation. A
    // link whose text is empty shows its address, and a link with words keeps the words and shows
    // the address as its tooltip.
    LinkDialog dialog;
    dialog.Link(1302)->SetURL("mailto:auteur@example.org");
    dialog.Link(1303)->SetURL("https://www.example.org/contact?a=1&b=2");
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.Link(1301)->GetURL(), "http://www.example.org/horavel");
    EXPECT_EQ(dialog.Link(1302)->text().toStdString(), "mailto:auteur@example.org");
    EXPECT_EQ(dialog.Link(1303)->text().toStdString(), "Écrire à l'auteur");
    EXPECT_EQ(dialog.Link(1303)->toolTip().toStdString(), "https://www.example.org/contact?a=1&b=2");
    EXPECT_EQ(dialog.Link(1301)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(dialog.Link(1301)->font().underline());
    // Sized to its text, not to its column (as wide as the 200-pixel placeholder): a click
    // beside the text is not on the link.
    EXPECT_EQ(dialog.Link(1303)->width(), dialog.Link(1303)->sizeHint().width());
    EXPECT_LT(dialog.Link(1303)->width(), 200);
    EXPECT_EQ(dialog.Link(1303)->x(), dialog.GetDlgItem(1078)->x());

    dialog.Link(1301)->SetUnderline(false);
    EXPECT_FALSE(dialog.Link(1301)->font().underline());
    dialog.Link(1301)->SetLinkCursor(QCursor(Qt::CrossCursor));
    EXPECT_EQ(dialog.Link(1301)->cursor().shape(), Qt::CrossCursor);
    dialog.Link(1301)->SetLinkCursor(std::nullopt);
    EXPECT_EQ(dialog.Link(1301)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LinkTest, OpensWebAddressesAndHelpPagesAndBecomesVisited)
{
    LinkDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CHyperlinkCtrl* link = dialog.Link(1301);
    EXPECT_EQ(link->GetTextColour(), kLink);
    // A click at (2, 2) lands on the text itself, because the control is only as wide as its text.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(fake_->shellOpens.size(), 1u);
    EXPECT_EQ(fake_->shellOpens[0].target, "http://www.example.org/horavel");
    EXPECT_TRUE(link->GetVisited());
    EXPECT_EQ(link->GetTextColour(), kVisited);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(85, 26, 139));

    // Successful opens return a value above 32, as these assertions read it. The refused targets
    // below return 5, and a target that does not exist returns 2.
    EXPECT_GT(CHyperlinkCtrl::GotoURL("mailto:auteur@example.org"), 32);
    EXPECT_GT(CHyperlinkCtrl::GotoURL((help_ / "contents.html").string()), 32);
    EXPECT_TRUE(fake_->messageBoxes.empty());
    EXPECT_EQ(fake_->beeps, 0);

    // A help page the desktop cannot open shows in the program's own help window, as the help does.
    fake_->SetDesktopOpensFiles(false);
    EXPECT_GT(CHyperlinkCtrl::GotoURL((help_ / "contents.html").string()), 32);
    EXPECT_EQ(fake_->helpPagesShown, std::vector<fs::path>{help_ / "contents.html"});
}

TEST_F(LinkTest, RefusesTargetsThatAreNoLinkOrHelpPage)
{
    LinkDialog dialog;
    // Visited is set to true before the click, so the test can show that a refused click clears
    // it.
    dialog.Link(1303)->SetURL("file:///bin/sh");
    ASSERT_TRUE(dialog.Create());
    dialog.Link(1303)->SetVisited(true);
    QTest::mouseClick(dialog.Link(1303), Qt::LeftButton, {}, QPoint(2, 2));
    // Never handed to the desktop.
    EXPECT_TRUE(fake_->shellOpens.empty());
    EXPECT_FALSE(dialog.Link(1303)->GetVisited());
    EXPECT_EQ(fake_->beeps, 1);
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_EQ(fake_->messageBoxes[0].text,
              "Impossible d'ouvrir le lien :\n\nLe système d'exploitation a refusé\nl'accès au fichier indiqué.");
    EXPECT_EQ(fake_->messageBoxes[0].type, MB_OK | MB_ICONEXCLAMATION);

    // Other programs and files, by any spelling, are refused too.
    const std::string outside = (context_.Dir() / "outside.html").string();
    // The ".." components lead out of the help folder to the same outside.html. Spelling the path
    // this way must not get round the folder check.
    const std::string escape = (help_ / ".." / ".." / "outside.html").string();
    EXPECT_EQ(CHyperlinkCtrl::GotoURL("/bin/sh"), 5);
    EXPECT_EQ(CHyperlinkCtrl::GotoURL(outside), 5);
    EXPECT_EQ(CHyperlinkCtrl::GotoURL(escape), 5);
    EXPECT_EQ(CHyperlinkCtrl::GotoURL("javascript:alert(1)"), 5);
    // A bare name with no folder is refused, not looked up inside the help folder.
    EXPECT_EQ(CHyperlinkCtrl::GotoURL("contents.html"), 5);
    EXPECT_EQ(CHyperlinkCtrl::GotoURL((help_ / "missing.html").string()), 2);
    // In the help folder, only its pages: no script or desktop entry that would start a program.
    for (const char* name : {"run.sh", "launch.desktop"}) {
        testsupport::WriteFileBytes(help_ / name, "#!/bin/sh\n");
        EXPECT_EQ(CHyperlinkCtrl::GotoURL((help_ / name).string()), 5) << name;
    }
    EXPECT_EQ(CHyperlinkCtrl::GotoURL(""), 2);
    EXPECT_TRUE(fake_->shellOpens.empty());

    // Without a help folder no local file is a link.
    SetHelpFolder({});
    // The same page that opened earlier is refused once the help folder is unset.
    EXPECT_EQ(CHyperlinkCtrl::GotoURL((help_ / "contents.html").string()), 5);
}

TEST_F(LinkTest, HoverColourWhileTheMouseIsOverTheLink)
{
    LinkDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CHyperlinkCtrl* link = dialog.Link(1301);
    // The three colours are the link, visited and hover colours, in that order. Their distinct
    // values make it clear which one the palette is showing.
    link->SetColours(gdi::RGB(1, 2, 3), gdi::RGB(4, 5, 6), gdi::RGB(7, 8, 9));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->IsHovering());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(7, 8, 9));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->IsHovering());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(1, 2, 3));
    // After a visit, leaving the link falls back to the visited colour, not to the link colour.
    link->SetVisited(true);
    QApplication::sendEvent(link, &enter);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(4, 5, 6));

    // -1 stands for the desktop's highlight colour.
    link->SetColours(kLink, kVisited);
    const QColor highlight = link->palette().color(QPalette::Highlight);
    EXPECT_EQ(link->GetHoverColour(), gdi::RGB(highlight.red(), highlight.green(), highlight.blue()));
}

TEST_F(LinkTest, ErrorMessagesInTheProgramLanguage)
{
    // With no language loaded, the text comes from a built-in French form, with the code placed in
    // it.
    EXPECT_EQ(CHyperlinkCtrl::ErrorText(1234), "Une erreur inconnue (1234) s'est produite.");
    CLanguageFile shipped(testsupport::SourceDir() / "resources" / "data" / "horavel.lang");
    ASSERT_TRUE(shipped.Load());
    // Language 1 of the shipped file is English, as the expected texts show.
    context_.UseLanguage(&shipped, 1);
    EXPECT_EQ(CHyperlinkCtrl::ErrorText(1234), "Unknown Error (1234) occurred.");
    EXPECT_EQ(CHyperlinkCtrl::ErrorText(26), "A sharing violation occurred. ");
    EXPECT_EQ(CHyperlinkCtrl::ErrorText(30),
              "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
    CHyperlinkCtrl::ReportError(31);
    ASSERT_EQ(fake_->messageBoxes.size(), 1u);
    EXPECT_EQ(fake_->messageBoxes[0].text,
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
    // Every code of the table has its own text.
    std::set<std::string> texts;
    // There are 13 codes, so 13 distinct texts prove that no two codes share a message.
    for (int code : {0, 2, 3, 5, 8, 11, 26, 27, 28, 29, 30, 31, 32})
        texts.insert(CHyperlinkCtrl::ErrorText(code));
    EXPECT_EQ(texts.size(), 13u);
}

namespace {

// 100 x 50 pixels, each a colour of its own.
QImage Pattern()
{
    // Red is x * 2 and green is y * 5, so every (x, y) gives its own red-green pair. For example,
    // (99, 49) gives (198, 245, 840 % 256 = 72).
    QImage image(100, 50, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 5, (x * 7 + y * 3) % 256));
    return image;
}

}  // namespace

TEST_F(LinkTest, PictureIsStretchedOverItsPlaceholder)
{
    const fs::path file = context_.Dir() / "pattern.bmp";
    ASSERT_TRUE(Pattern().save(QString::fromStdString(file.string()), "BMP"));
    LinkDialog dialog;
    CBitmapCtrl picture;
    // The control takes id 2003 and stands in for placeholder 1078, taking its 200 x 100
    // rectangle. The last argument is left false here and in every call below.
    ASSERT_TRUE(picture.CreateFromFile(dialog, 2003, 1078, file, false));
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItem(2003), &picture);
    EXPECT_TRUE(dialog.GetDlgItem(1078)->isHidden());
    EXPECT_EQ(picture.size(), QSize(200, 100));
    EXPECT_FALSE(picture.isEnabled());
    EXPECT_EQ(picture.GetPlaceholderId(), 1078);
    int width = 0, height = 0;
    EXPECT_TRUE(picture.GetBitmapSize(width, height));
    EXPECT_EQ(QSize(width, height), QSize(100, 50));

    const QImage shown = picture.grab().toImage();
    const QImage source = Pattern();
    int wrong = 0;
    // The placeholder is exactly twice the picture each way, so a plain stretch maps every shown
    // pixel (x, y) to source (x / 2, y / 2). For example, shown (199, 99) must equal source (99,
    // 49).
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            wrong += shown.pixel(x, y) != source.pixel(x / 2, y / 2);
    EXPECT_EQ(wrong, 0);
}

TEST_F(LinkTest, AProgramPictureShownLargerIsDrawnAnewNotPixelDoubled)
{
    // As on a screen of pixel ratio 2: the start-up screen's lamp (48 x 48) over 96 x 96.
    LinkDialog dialog;
    QLabel* loose = dialog.Control<QLabel>(1079);
    // The grid sits inside the first item of the dialog's layout. Once the static is taken out,
    // its 96 x 96 geometry is not reset by the layout.
    dialog.layout()->itemAt(0)->layout()->removeWidget(loose);
    loose->setGeometry(0, 0, 96, 96);
    CBitmapCtrl lamp;
    ASSERT_TRUE(lamp.CreateFromResource(dialog, 2004, 1079, 107, false));
    const QImage shown = lamp.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(96, 96));
    // A doubled bitmap is made of uniform 2 x 2 blocks; a drawing has edges between them.
    int mixed = 0;
    // The image has 48 x 48 = 2304 blocks of 2 x 2 pixels. More than 100 of them must hold two or
    // more colours.
    for (int y = 0; y < 96; y += 2)
        for (int x = 0; x < 96; x += 2) {
            const QRgb c = shown.pixel(x, y);
            mixed += c != shown.pixel(x + 1, y) || c != shown.pixel(x, y + 1) || c != shown.pixel(x + 1, y + 1);
        }
    EXPECT_GT(mixed, 100);
}

TEST_F(LinkTest, PictureFailuresLeaveAnEmptyControl)
{
    LinkDialog dialog;
    CBitmapCtrl noPlace;
    // There is no control 4444 to replace, so creation fails before the control is given a parent.
    EXPECT_FALSE(noPlace.CreateFromResource(dialog, 2003, 4444, 152, false));
    EXPECT_EQ(noPlace.parent(), nullptr);

    // A static as placeholder, outside any layout.
    QLabel* loose = dialog.Control<QLabel>(1079);
    dialog.layout()->itemAt(0)->layout()->removeWidget(loose);
    loose->setGeometry(10, 20, 30, 40);
    CBitmapCtrl missing;
    // The file is missing, yet the control is still parented to the dialog and placed over the
    // placeholder's rectangle. Only the bitmap is absent.
    EXPECT_FALSE(missing.CreateFromFile(dialog, 2004, 1079, context_.Dir() / "none.bmp", false));
    EXPECT_EQ(missing.parentWidget(), &dialog);
    EXPECT_EQ(missing.geometry(), QRect(10, 20, 30, 40));
    int width = -1, height = -1;
    // A failed size query writes 0 to both outputs, overwriting the -1 start values.
    EXPECT_FALSE(missing.GetBitmapSize(width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    CBitmapCtrl unknown;
    EXPECT_FALSE(unknown.CreateFromResource(dialog, 2005, 1078, 9999, false));
    // The unknown resource id is kept even though nothing loaded.
    EXPECT_EQ(unknown.GetResourceId(), 9999);
    EXPECT_FALSE(unknown.HasBitmap());
}

TEST(Pictures, EveryListedPictureAndToolbarIconLoadsAtItsSize)
{
    // The lambda skips the header line and keeps at most four comma-separated fields per row. It
    // does no unquoting.
    const auto rows = [](const fs::path& csv) {
        std::vector<std::vector<std::string>> out;
        std::ifstream in(csv);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::stringstream ss(line);
            for (std::string f; fields.size() < 4 && std::getline(ss, f, ',');)
                fields.push_back(f);
            out.push_back(fields);
        }
        return out;
    };
    const fs::path images = testsupport::SourceDir() / "resources" / "images";
    const auto pictures = rows(images / "pictures.csv");
    ASSERT_GE(pictures.size(), 6u);
    for (const auto& row : pictures) {
        // In pictures.csv the columns are id, name, width and height.
        const QPixmap pixmap = LoadBitmapResource(std::stoi(row[0]));
        EXPECT_EQ(pixmap.size(), QSize(std::stoi(row[2]), std::stoi(row[3]))) << row[1];
    }
    const auto icons = rows(images / "toolbar" / "index.csv");
    ASSERT_GE(icons.size(), 30u);
    for (const auto& row : icons) {
        // Column 2 of the toolbar index holds the size as "WxH". For example, "16x15" splits at
        // the 'x' into 16 and 15.
        const auto x = row[2].find('x');
        const QSize size(std::stoi(row[2].substr(0, x)), std::stoi(row[2].substr(x + 1)));
        EXPECT_EQ(LoadToolbarBitmap(std::stoi(row[1])).size(), size) << row[1];
    }
    EXPECT_EQ(LoadApplicationIcon().size(), QSize(256, 256));
    EXPECT_TRUE(LoadBitmapResource(9999).isNull());  // no such picture
    EXPECT_TRUE(LoadToolbarBitmap(128).isNull());
}

TEST(Pictures, TransparentPicturesTakeTheDialogColours)
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 255));
    image.setPixel(1, 0, qRgb(192, 192, 192));
    image.setPixel(2, 0, qRgb(255, 0, 255));
    image.setPixel(3, 0, qRgb(10, 20, 30));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(1, 1, 1));
    palette.setColor(QPalette::Button, QColor(2, 2, 2));
    // Pure magenta becomes the palette's Window colour and the 192 grey becomes its Button colour.
    // Every other colour passes through unchanged.
    const QImage mapped = MapToDialogColours(image, palette);
    EXPECT_EQ(mapped.pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_EQ(mapped.pixel(1, 0), qRgb(2, 2, 2));
    EXPECT_EQ(mapped.pixel(2, 0), qRgb(1, 1, 1));
    EXPECT_EQ(mapped.pixel(3, 0), qRgb(10, 20, 30));
}
