/*
 * Builds the start-up window at a fixed 560 by 330 pixels: a picture, three large buttons, a white
 * tip frame, a "show at next start" check box, and Next tip and Close buttons. The constructor
 * makes a tips reader from the current language index. That reader feeds the tip label at build,
 * at initialisation and on each Next tip. The buttons leave through OnOK, which saves the check
 * box in the profile's Tips/IntStartup entry and ends the dialog with IDOK. A large button first
 * records its command number in command_.
 */
#include "dialogs/qt/CDlgDemarrage.h"

#include "app/Accessors.h"
#include "app/Translation.h"
#include "app/qt/CBitmapCtrl.h"
#include "app/qt/DialogControls.h"
#include "app/qt/Pictures.h"
#include "dialogs/GeneralPreferences.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 330;

// Converts using the string's byte length, so the whole std::string is read as UTF-8 text rather
// than stopping at a null byte.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The white frame of the tip (static 1076): picture 107 at its top-left corner and
// "Le saviez-vous ?" beside it.
class TipFrame : public QWidget {
public:
    explicit TipFrame(QWidget* parent) : QWidget(parent) { SetControlId(*this, 1076); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture is reloaded only when none is cached or the widget's device pixel ratio
        // differs from the cached one's, as when the window moves to a screen with another scale.
        // Otherwise each repaint reuses it.
        if (lamp_.isNull() || lamp_.devicePixelRatio() != devicePixelRatioF())
            lamp_ = LoadBitmapResource(107, devicePixelRatioF());
        // Size in logical pixels, matching the rectangle coordinates used below whatever the
        // screen's scale.
        const QSize lamp = lamp_.deviceIndependentSize().toSize();
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawPixmap(0, 0, lamp_);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(16);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 128));
        // From the picture's right edge, 20 pixels above the frame's top, to the picture's bottom.
        const QRect heading(lamp.width() + 8, -20, width() - lamp.width() - 8, lamp.height() + 20);
        // The text is centred vertically in that rectangle. For a picture 48 pixels high, the
        // rectangle spans −20 to 48, so the heading's middle falls at 14, above the picture's own
        // middle. Painting is clipped to the frame.
        painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         Utf8(GetTranslatedString(111)));
    }

private:
    // Picture 107 at the ratio it was loaded for; null until the first paint.
    QPixmap lamp_;
};

}  // namespace

// A negative language index is clamped to 0 before the reader is made. The second constructor does
// the same with a given tips file.
CDlgDemarrage::CDlgDemarrage(QWidget* parent)
    : CTopDialog(kTemplateId, "Bienvenue dans Horavel", parent),
      reader_(std::make_unique<CTipsReader>(std::max(GetLanguageIndex(), 0)))
{
    Build();
}

CDlgDemarrage::CDlgDemarrage(QWidget* parent, const std::filesystem::path& tipsFile)
    : CTopDialog(kTemplateId, "Bienvenue dans Horavel", parent),
      reader_(std::make_unique<CTipsReader>(std::max(GetLanguageIndex(), 0), tipsFile))
{
    Build();
}

CDlgDemarrage::~CDlgDemarrage() = default;

void CDlgDemarrage::Build()
{
    // Fixed size, because every control below is placed by absolute coordinates inside 560 by 330.
    setFixedSize(kWidth, kHeight);

    // Picture 236 over its placeholder, as high as it is wide (the sun stays round), in the
    // middle of the column beside the buttons.
    AddPlaceholder(1061, QSize(192, 192))->setGeometry(12, 48, 192, 192);
    picture_ = std::make_unique<CBitmapCtrl>();
    picture_->CreateFromResource(*this, 2002, 1061, 236, false);

    // Each large button is 108 by 100 at y 12. At x 216, 328 and 440 they sit 4 pixels apart and
    // end at 548, 12 pixels from the right edge. A click hands the command number to
    // OnCommandButton.
    auto addLarge = [this](int id, const char* text, int bitmap, int x, int command) {
        // The picture above the text.
        auto* button = new QToolButton(this);
        SetControlId(*button, id);
        button->setText(QString::fromUtf8(text));
        button->setIcon(LoadBitmapIcon(bitmap));
        button->setIconSize(QSize(64, 64));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setGeometry(x, 12, 108, 100);
        OnClicked(id, [this, command] { OnCommandButton(command); });
    };
    addLarge(1037, "Nouveau Cadran", 177, 216, 57600);
    addLarge(1056, "Ouvrir un cadran", 179, 328, 57601);
    addLarge(1057, "Aide", 178, 440, 57667);

    // The frame spans x 216 to 548, under the large buttons and aligned with them.
    auto* frame = new TipFrame(this);
    frame->setGeometry(216, 136, 332, 140);
    // The tip label is made under id 1004, then moved into the frame. At (8, 52) and 316 wide it
    // keeps 8 pixels on either side (8 + 316 + 8 = 332) and starts below the heading.
    QLabel* tip = AddStatic(1004, reader_->Tip());
    tip->setParent(frame);
    tip->setGeometry(8, 52, 316, 84);
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetNoPrefix(*tip);

    AddCheck(1001, "A&fficher cet écran au prochain démarrage")->setGeometry(12, 292, 300, 24);
    AddButton(1002, "&Astuce suivante")->setGeometry(328, 290, 108, 28);
    QPushButton* close = AddButton(IDOK, "&Fermer");
    close->setGeometry(440, 290, 108, 28);
    close->setDefault(true);
    OnClicked(1002, [this] { OnNextTip(); });
    OnClicked(IDOK, [this] { OnOK(); });

    // Shown at the next start unless the user asked otherwise.
    showAtStartup_ = GetProfile().GetInt("Tips", "IntStartup", kIntStartupDefault) == 0;
    // A stored 0 means shown, so the box starts checked then; OnOK writes the inverse mapping
    // back.
    CheckDlgButton(1001, showAtStartup_ ? 1 : 0);
    // Next tip stays disabled when the reader has no tips file open.
    EnableControl(1002, reader_->IsOpen());
    SetDlgItemText(1004, reader_->Tip());
}

void CDlgDemarrage::OnInitDialog()
{
    CTopDialog::OnInitDialog();
    // Set again after the base initialisation, so the label shows the reader's current tip once
    // the dialog is ready.
    SetDlgItemText(1004, reader_->Tip());
}

void CDlgDemarrage::OnNextTip()
{
    reader_->NextTip();
    SetDlgItemText(1004, reader_->Tip());
}

void CDlgDemarrage::OnCommandButton(int command)
{
    // Recorded before closing so the caller can tell which large button ended the dialog. The
    // Close button leaves it untouched.
    command_ = command;
    OnOK();
}

void CDlgDemarrage::OnOK()
{
    // Checked gives showAtStartup_ true and writes 0; unchecked writes 1, the inverse of the
    // reading in Build.
    showAtStartup_ = IsDlgButtonChecked(1001) != 0;
    GetProfile().WriteInt("Tips", "IntStartup", showAtStartup_ ? 0 : 1);
    EndDialog(IDOK);
}
