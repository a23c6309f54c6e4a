/*
 * Wizard page for bifilar dials: three kinds of dial, the north-south wire height, and a wall
 * declination with an east or west side. DisableChoicesNotDrawn disables the kinds with no
 * drawing, and the declination fields are enabled only for the vertical declining kind. Edit 1355
 * is read-only; it is rewritten from edit 1354 and the document's latitude on every change and
 * never read back. OnSetActive loads the values from the profile section each time the page is
 * shown. OnWizardFinish validates them, builds and installs the dial, then saves them back, taking
 * the east-west height from the built dial.
 */
#include "dialogs/qt/CWizardTypeBifilaire.h"

#include "app/Formatting.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "app/qt/CWizardSheet.h"
#include "app/qt/DataExchange.h"
#include "app/qt/DialogControls.h"
#include "dialogs/DialTypeChoices.h"
#include "dialogs/NewDialCommand.h"
#include "dialogs/qt/WizardFields.h"
#include "model/CCadranBifilaire.h"
#include "platform/Profile.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>

namespace {

constexpr const char* kSection = "Dialogues\\TypeBifilaire";
// Radio ids in group order: position i is choice number i for DisableChoicesNotDrawn.
constexpr int kChoiceIds[] = {1178, 1179, 1356};
constexpr int kSecondWireComputedString = 542;

}  // namespace

CWizardTypeBifilaire::CWizardTypeBifilaire(CHoravelDoc& document)
    : CTopPropertyPage(kTemplateId, "Créer un nouveau cadran solaire : choix du type ( cadran bifilaire )"),
      document_(document)
{
    // Only the first radio starts a group, so the three form one group whose index is m_choice.
    // The Est radio starts a second group.
    QRadioButton* choices[] = {
        AddRadio(1178, "Horizontal à fils équiangulaires", kNewGroup),
        AddRadio(1179, "Vertical déclinant à fils équiangulaires"),
        AddRadio(1356, "Horizontal à fils d'angle quelconque"),
    };
    QRadioButton* east = AddRadio(1050, "&Est", kNewGroup);
    QRadioButton* west = AddRadio(1072, "&Ouest");

    // Five columns: labels span all five, the edits and unit signs use the first four, and column
    // 4 stretches to keep the fields narrow at the left.
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i)
        grid->addWidget(choices[i], i, 0, 1, 5);
    grid->addWidget(AddStatic(1401, "Hauteur des fils au-dessus de la table du cadran :"), 3, 0, 1, 5);
    grid->addWidget(AddStatic(1402, "Fil Nord-Sud :"), 4, 0);
    grid->addWidget(AddEdit(1354), 4, 1);
    grid->addWidget(AddStatic(IDC_STATIC, "mm"), 4, 2);
    grid->addWidget(AddStatic(1403, "Fil Est-Ouest :"), 5, 0);
    grid->addWidget(AddEdit(1355), 5, 1);
    grid->addWidget(AddStatic(IDC_STATIC, "mm"), 5, 2);
    grid->addWidget(AddStatic(1404, "Déclinaison gnomonique du mur :"), 6, 0, 1, 5);
    grid->addWidget(AddEdit(1031), 7, 0);
    grid->addWidget(AddStatic(IDC_STATIC, "°"), 7, 1);
    grid->addWidget(AddEdit(1033), 7, 2);
    grid->addWidget(AddStatic(IDC_STATIC, "'"), 7, 3);
    grid->addWidget(east, 8, 0);
    grid->addWidget(west, 8, 1);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(4, 1);

    for (int id : {1354, 1355, 1031, 1033})
        Control<QLineEdit>(id)->setMaximumWidth(70);
    // Shown, not entered: read-only, on the page's colour, saying where it comes from.
    auto* eastWest = Control<QLineEdit>(1355);
    eastWest->setReadOnly(true);
    QPalette computed = eastWest->palette();
    computed.setColor(QPalette::Base, computed.color(QPalette::Window));
    eastWest->setPalette(computed);
    eastWest->setToolTip(QString::fromStdString(GetTranslatedString(kSecondWireComputedString)));
    // Each edit of the north-south height recomputes the shown east-west height.
    OnEditChange(1354, [this] { ShowSecondWire(); });

    // Puts picture 253 beside the grid and sets the tab order from the layout.
    PlaceBesidePicture(*this, 1131, 253, grid);

    // Disabling is done once here; each choice click then updates which fields are enabled.
    DisableChoicesNotDrawn(*this, kChoiceIds, BifilarChoiceAvailable);
    for (int id : kChoiceIds)
        OnClicked(id, [this] { UpdateEnabling(); });
}

CWizardTypeBifilaire::~CWizardTypeBifilaire() = default;

void CWizardTypeBifilaire::DoDataExchange(DataExchange& dx)
{
    dx.Radio(1178, m_choice);
    // The wires cast the shadows: a wire lying on the table would draw nothing.
    dx.Text(1354, m_northSouthHeight);
    // Out of range, the exchange fails and the page does not finish.
    dx.Range(m_northSouthHeight, kMinWireHeight, kMaxWireHeight);
    dx.Text(1031, m_declinationDegrees);
    dx.Text(1033, m_declinationMinutes);
    dx.Radio(1050, m_west);
}

void CWizardTypeBifilaire::ShowSecondWire()
{
    // Reads the edit's text, not m_northSouthHeight, so the shown height follows what is typed
    // before any data exchange.
    SetDlgItemText(1355, BifilarSecondWireText(StringToInt(GetDlgItemText(1354)), CurrentLatitude(document_)));
}

void CWizardTypeBifilaire::UpdateEnabling()
{
    // The wall declination belongs to the vertical declining dial.
    const bool wall = GetRadioIndex(1178) == kBifilarVerticalDeclining;
    for (int id : {1031, 1033, 1050, 1072})
        EnableControl(id, wall);
}

bool CWizardTypeBifilaire::OnSetActive()
{
    // Back and Finish only: this page ends the wizard.
    GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    const Profile& profile = GetProfile();
    // Members are reloaded from the profile every time the page becomes active, replacing what
    // they held. The defaults apply when the section lacks an entry.
    m_choice = profile.GetInt(kSection, "Type", 0);
    // A choice that can no longer be taken is not offered again.
    if (!BifilarChoiceAvailable(m_choice))
        m_choice = kBifilarHorizontal;
    m_northSouthHeight = profile.GetInt(kSection, "HauteurFil1", 10);
    m_declinationDegrees = profile.GetInt(kSection, "Azimut", 0);
    m_declinationMinutes = profile.GetInt(kSection, "MnAzimut", 0);
    m_west = profile.GetInt(kSection, "Est", 0);
    // Controls are filled before ShowSecondWire and UpdateEnabling, which read them.
    UpdateData(false);
    ShowSecondWire();
    UpdateEnabling();
    return CTopPropertyPage::OnSetActive();
}

bool CWizardTypeBifilaire::OnWizardFinish()
{
    // A validation failure, including a height outside the allowed range, keeps the wizard open.
    if (!UpdateData(true))
        return false;
    BifilarChoiceValues values;
    values.choice = m_choice;
    values.northSouthHeight = m_northSouthHeight;
    values.declinationDegrees = m_declinationDegrees;
    values.declinationMinutes = m_declinationMinutes;
    values.side = m_west;
    std::unique_ptr<CCadran> dial = BuildBifilarDial(values, CurrentLatitude(document_));
    // With no dial built, the wizard stays open and nothing is saved.
    if (!dial)
        return false;
    // Read before the dial is moved into the document, after which dial is empty. The cast relies
    // on BuildBifilarDial making a CCadranBifilaire.
    const int eastWest = static_cast<const CCadranBifilaire&>(*dial).secondWireDistance;
    InstallNewDial(document_, std::move(dial));
    // Values are stored only after a successful build, so the next opening starts from them.
    Profile& profile = GetProfile();
    profile.WriteInt(kSection, "Type", m_choice);
    profile.WriteInt(kSection, "HauteurFil1", m_northSouthHeight);
    // The east-west height saved is the one the built dial holds, not the text of the read-only
    // edit.
    profile.WriteInt(kSection, "HauteurFil2", eastWest);
    profile.WriteInt(kSection, "Azimut", m_declinationDegrees);
    profile.WriteInt(kSection, "MnAzimut", m_declinationMinutes);
    profile.WriteInt(kSection, "Est", m_west);
    Trace("Selected Bifilar Sundial: %d", m_choice);
    return CTopPropertyPage::OnWizardFinish();
}

