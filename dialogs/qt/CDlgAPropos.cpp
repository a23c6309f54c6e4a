#include "dialogs/qt/CDlgAPropos.h"

#include "app/Accessors.h"
#include "app/CHoravelApp.h"
#include "app/GraphicsHelpers.h"
#include "app/HelpPages.h"
#include "app/Translation.h"
#include "app/qt/CMainFrame.h"
#include "app/qt/DialogControls.h"
#include "app/qt/Pictures.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 312;
constexpr int kLineTop = 268;  // top of static 1306: the splash ends there
constexpr int kButtonTop = 278;
constexpr int kPictureSize = 112;
constexpr int kPictureTop = 54;

// Texts of the program itself, not translated.
constexpr const char* kTitle = "Horavel";
constexpr const char* kCopyright = "\xC2\xA9 Orlune Software";

}  // namespace

CDlgAPropos::CDlgAPropos(QWidget* parent) : CTopDialog(kTemplateId, "A propos de Horavel", parent)
{
    setFixedSize(kWidth, kHeight);
    // Controls without text: the picture and the line above the buttons.
    picture_ = new QLabel(this);
    SetControlId(*picture_, 1055);
    // Horizontally centred: (520 - 112) / 2 = 204 from the left.
    picture_->setGeometry((kWidth - kPictureSize) / 2, kPictureTop, kPictureSize, kPictureSize);
    // Scaled to device pixels with the ratio then set on the pixmap, so the icon keeps 112 logical
    // pixels and stays sharp on high-density screens.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture = LoadApplicationIcon().scaled(QSize(kPictureSize, kPictureSize) * ratio, Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    picture_->setPixmap(picture);
    auto* line = new QLabel(this);
    SetControlId(*line, 1306);
    // A one-pixel line with 12-pixel margins, 496 pixels wide.
    line->setGeometry(12, kLineTop, kWidth - 24, 1);
    line->setStyleSheet(QStringLiteral("background: rgb(150, 170, 185);"));

    QPushButton* ok = AddButton(IDOK, "OK");
    ok->setGeometry(kWidth - 112, kButtonTop, 100, 26);
    ok->setDefault(true);
    AddButton(1304, "Site Web Horavel...")->setGeometry(12, kButtonTop, 160, 26);
    AddButton(1305, "Remerciements...")->setGeometry(180, kButtonTop, 140, 26);
    OnClicked(IDOK, [this] { OnOK(); });
    OnClicked(1304, [this] { OnWebSite(); });
    OnClicked(1305, [this] { OnCredits(); });
}

CDlgAPropos::~CDlgAPropos() = default;

bool CDlgAPropos::CreateModeless()
{
    // Above the main window, which is shown after it.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (parentWidget())
        move(parentWidget()->geometry().center() - QPoint(kWidth / 2, kLineTop / 2));
    return Create();
}

void CDlgAPropos::OnInitDialog()
{
    CTopDialog::OnInitDialog();
    // The dialogs' group titles take a bold copy of this box's button font (made once).
    if (CMainFrame* frame = GetMainFrame()) {
        QFont bold = GetDlgItem(IDOK)->font();
        bold.setWeight(QFont::Bold);
        frame->SetGroupBoxFont(bold);
    }
    ShowControl(1306, false);
    if (splash_) {
        for (int id : {int{IDOK}, 1304, 1305})
            ShowControl(id, false);
        // Cutting the height at the line leaves the hidden buttons outside the window.
        setFixedSize(kWidth, kLineTop);
    }
}

void CDlgAPropos::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    gdi::QtDC dc(painter);
    // The whole background is filled first, so the text drawn after needs no background of its
    // own.
    dc.FillSolidRect({0, 0, width(), height()}, gdi::RGB(208, 224, 232));

    gdi::LogFont big;
    gdi::LogFont medium;
    gdi::LogFont small;
    FillLogFont(32, big, kFontArial, true, 0);
    FillLogFont(18, medium, kFontArial, true, 0);
    FillLogFont(13, small, kFontArial, true, 0);
    // The saved state is restored at the end, undoing the font, colour, alignment and background
    // mode chosen here.
    const int saved = dc.SaveDC();
    dc.SetBkMode(gdi::TRANSPARENT);
    dc.SetTextColor(gdi::RGB(0, 0, 128));
    dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
    const int middle = width() / 2;

    dc.SelectFont(big);
    dc.TextOut(middle, 10, std::string(kTitle) + " " + version_);
    // With the picture at 54 and 112 high, y0 is 181, and the lines fall at 181, 211, 229 and 251.
    // Without a picture they start at 250.
    const int y0 = picture_ ? picture_->geometry().top() + picture_->height() + 15 : 250;
    dc.SelectFont(medium);
    dc.TextOut(middle, y0, GetTranslatedString(202));
    dc.SelectFont(small);
    dc.TextOut(middle, y0 + 30, GetTranslatedString(203));
    dc.TextOut(middle, y0 + 48, GetTranslatedString(204));
    dc.TextOut(middle, y0 + 70, kCopyright);
    dc.RestoreDC(saved);
}

void CDlgAPropos::OnWebSite() { OpenAddress(CHoravelApp::kMakerWebSite, CHoravelApp::kMakerWebSite); }

// The credits open as a help page, not a dialog.
void CDlgAPropos::OnCredits() { CallHelpEntry(kDialogHelpBase + 32974, HELP_CONTEXT); }
