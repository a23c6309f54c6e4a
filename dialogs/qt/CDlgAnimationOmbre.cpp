/*
 * Drives the shadow animation tool window. animation_ holds the animated step, and the controls
 * turn into its calls: the buttons into Forward and Back, the slider into SetSliderPosition, the
 * radios into SetDayMode. After each change UpdateShadow lets it update the dial, shows or clears
 * the unlit text, repaints through repaint_ and shows the date and time. The dial comes from
 * dialSource_ when set, else from GetDial. Play arms a timer again after each tick, and Stop and
 * Cancel both go through Finish, which clears the dial's shadow flags.
 */
#include "dialogs/qt/CDlgAnimationOmbre.h"

#include "app/Accessors.h"
#include "app/Translation.h"
#include "app/qt/DataExchange.h"
#include "app/qt/DialogControls.h"
#include "app/qt/Pictures.h"
#include "model/CCadran.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int kYearRadio = 1263;
constexpr int kDayRadio = 1264;
constexpr int kSlider = 1171;
constexpr int kBackButton = 1170;
constexpr int kForwardButton = 1172;
constexpr int kStopButton = 1168;
constexpr int kPlayButton = 1169;
constexpr int kDateText = 1077;
constexpr int kUnlitText = 1079;  // says why no shadow is drawn
constexpr int kTimeText = 1078;
constexpr int kFastCheck = 1176;

constexpr int kPlayPicture = 202;
constexpr int kPausePicture = 210;

constexpr int kFastPeriodMs = 100;
constexpr int kSlowPeriodMs = 500;

void SetPicture(QAbstractButton* button, int bitmapId)
{
    const QPixmap picture = LoadBitmapResource(bitmapId);
    // The icon takes the bitmap's own size so it is not shrunk; a null bitmap keeps the default
    // size.
    button->setIcon(LoadBitmapIcon(bitmapId));
    if (!picture.isNull())
        button->setIconSize(picture.size());
}

}  // namespace

// Titled, so that the window list names it in the program's language rather than by the
// program's file name.
CDlgAnimationOmbre::CDlgAnimationOmbre(QWidget* parent) : CTopDialog(kTemplateId, "Animation de l'ombre", parent)
{
    setWindowFlags(Qt::Tool);
    auto* body = new QVBoxLayout;

    auto* modes = new QHBoxLayout;
    // kNewGroup starts the radio group with day first, so an m_mode of 0 means day mode.
    QRadioButton* day = AddRadio(kDayRadio, "", kNewGroup);
    QRadioButton* year = AddRadio(kYearRadio, "");
    SetPicture(day, 212);
    SetPicture(year, 213);
    modes->addWidget(day);
    modes->addWidget(year);
    modes->addStretch(1);
    modes->addWidget(AddCheck(kFastCheck, "Rapide"));
    body->addLayout(modes);

    auto* texts = new QHBoxLayout;
    QLabel* date = AddStatic(kDateText, "");
    QLabel* time = AddStatic(kTimeText, "");
    date->setMinimumWidth(110);
    time->setMinimumWidth(90);
    texts->addWidget(date);
    texts->addStretch(1);
    texts->addWidget(time);
    body->addLayout(texts);
    // In the window rather than in its narrow title, where it would be cut.
    QLabel* unlit = AddStatic(kUnlitText, "");
    unlit->setWordWrap(true);
    unlit->setAlignment(Qt::AlignCenter);
    SetControlColor(kUnlitText, gdi::RGB(160, 0, 0));
    body->addWidget(unlit);

    slider_ = new QSlider(Qt::Horizontal, this);
    SetControlId(*slider_, kSlider);
    // Only a starting range; SetSliderFromState replaces it with the animation's SliderMax.
    slider_->setRange(0, ShadowAnimation::kLastStep);
    body->addWidget(slider_);

    auto* buttons = new QHBoxLayout;
    const std::pair<int, int> pictures[] = {
        {kStopButton, 203}, {kBackButton, 206}, {kPlayButton, kPlayPicture}, {kForwardButton, 207}};
    // Index-aligned with pictures above, which gives each button its bitmap.
    QPushButton* made[4] = {AddButton(kStopButton, "Stop"), AddButton(kBackButton, "avant"),
                            AddButton(kPlayButton, ""), AddButton(kForwardButton, "après")};
    for (size_t i = 0; i < 4; ++i) {
        QPushButton* button = made[i];
        // Pictures, not words: the text stays for screen readers only.
        button->setAccessibleName(button->text());
        button->setText(QString());
        SetPicture(button, pictures[i].second);
        buttons->addWidget(button);
    }
    // Checkable, so the play button looks pressed while playing.
    made[2]->setCheckable(true);
    body->addLayout(buttons);
    SetDialogLayout(body, 0);

    OnClicked(kForwardButton, [this] { OnForward(); });
    OnClicked(kBackButton, [this] { OnBack(); });
    OnClicked(kStopButton, [this] { OnStop(); });
    OnClicked(kPlayButton, [this] { OnPlay(); });
    OnClicked(kFastCheck, [this] { OnFastChange(); });
    OnClicked(kDayRadio, [this] { OnModeChange(); });
    OnClicked(kYearRadio, [this] { OnModeChange(); });
    // A programmatic setValue would also emit valueChanged; SetSliderFromState blocks that so a
    // step is not applied twice.
    QObject::connect(slider_, &QSlider::valueChanged, this, [this](int pos) { OnSliderMoved(pos); });
}

// Killed so no tick reaches a destroyed dialog.
CDlgAnimationOmbre::~CDlgAnimationOmbre() { KillTimer(kTimerId); }

CCadran* CDlgAnimationOmbre::Dial() const { return dialSource_ ? dialSource_() : GetDial(); }

void CDlgAnimationOmbre::DoDataExchange(DataExchange& dx)
{
    dx.Text(kDateText, m_dateText);
    dx.Text(kTimeText, m_timeText);
    dx.Check(kFastCheck, m_fast);
    dx.Radio(kDayRadio, m_mode);
}

void CDlgAnimationOmbre::OnInitDialog()
{
    CTopDialog::OnInitDialog();
    // Started at the current time before the mode is set, which may change the slider's range.
    animation_.Start(Dial(), GetServices().Now());
    animation_.SetDayMode(m_mode == 0);
    SetSliderFromState();
    const std::pair<int, int> tips[] = {{kStopButton, 1001}, {kPlayButton, 1002}, {kBackButton, 1003},
                                        {kForwardButton, 1004}, {kDayRadio, 1005}, {kYearRadio, 1006}};
    for (const auto& [id, string] : tips)
        if (QWidget* control = GetDlgItem(id))
            control->setToolTip(QString::fromStdString(GetTranslatedString(string)));
    UpdateShadow();
}

void CDlgAnimationOmbre::SetSliderFromState()
{
    const QSignalBlocker quiet(slider_);
    // Range before value, so a position beyond the old maximum is not clamped.
    slider_->setRange(0, animation_.SliderMax());
    slider_->setValue(animation_.SliderPosition());
}

void CDlgAnimationOmbre::UpdateShadow()
{
    CCadran* dial = Dial();
    if (!dial)
        return;
    // Update reports whether the dial is lit; when it is lit the warning text is emptied.
    const bool lit = animation_.Update(dial);
    SetDlgItemText(kUnlitText, lit ? std::string() : GetTranslatedString(ShadowAnimation::kUnlitTitleString));
    if (repaint_)
        repaint_();
    m_dateText = animation_.DateText();
    m_timeText = animation_.TimeText();
    // Pushes the new date and time members into their labels.
    UpdateData(false);
}

void CDlgAnimationOmbre::OnForward()
{
    animation_.Forward();
    SetSliderFromState();
    UpdateShadow();
}

void CDlgAnimationOmbre::OnBack()
{
    animation_.Back();
    SetSliderFromState();
    UpdateShadow();
}

void CDlgAnimationOmbre::OnSliderMoved(int pos)
{
    animation_.SetSliderPosition(pos);
    UpdateShadow();
}

void CDlgAnimationOmbre::OnModeChange()
{
    // Reads the radios into m_mode before it is used.
    UpdateData(true);
    animation_.SetDayMode(m_mode == 0);
    SetSliderFromState();
}

void CDlgAnimationOmbre::OnFastChange()
{
    UpdateData(true);
    // The new period applies from the next time the timer is armed, since each tick re-arms it
    // with m_periodMs.
    m_periodMs = m_fast ? kFastPeriodMs : kSlowPeriodMs;
}

void CDlgAnimationOmbre::ShowPlayPicture()
{
    auto* play = Control<QPushButton>(kPlayButton);
    if (!play)
        return;
    play->setChecked(m_playing != 0);
    SetPicture(play, m_playing ? kPausePicture : kPlayPicture);
}

void CDlgAnimationOmbre::OnPlay()
{
    m_playing = m_playing ? 0 : 1;
    ShowPlayPicture();
    if (!m_playing) {
        KillTimer(kTimerId);
        return;
    }
    UpdateShadow();
    // The current step is drawn at once, without waiting for the first tick.
    SetTimer(kTimerId, m_periodMs);
}

void CDlgAnimationOmbre::OnTimer(int id)
{
    if (id != kTimerId)
        return;
    // Used as a one-shot timer: a tick that arrives after play is turned off does not arm it
    // again.
    KillTimer(kTimerId);
    animation_.Forward();
    UpdateShadow();
    SetSliderFromState();
    if (m_playing)
        SetTimer(kTimerId, m_periodMs);
}

void CDlgAnimationOmbre::Finish(int result)
{
    KillTimer(kTimerId);
    m_playing = 0;
    if (CCadran* dial = Dial()) {
        // Both flags are set to 0 before the dialog ends, so the repaint_ after EndDialog runs
        // with them cleared.
        dial->castShadow = 0;
        dial->shadowAnimation = 0;
    }
    EndDialog(result);
    if (repaint_)
        repaint_();
}

void CDlgAnimationOmbre::OnStop() { Finish(IDOK); }

void CDlgAnimationOmbre::OnCancel() { Finish(IDCANCEL); }
