/*
 * Lets the user choose the program's language, the language for untranslated text (French or
 * English) and the help language. The combos are filled from the language file when the dialog
 * initialises. Every program-language change goes through ChooseProgramLanguage, which may alter
 * the fallback and help choice and decides whether those stay enabled. The help language comes in
 * as a language index and is held as a place in kHelpLanguages while the dialog is open. It goes
 * back out as an index through GetHelpLanguage, and RunLanguagePreferences wraps the whole round
 * trip.
 */
#include "dialogs/qt/CDlgPreferencesLangue.h"

#include "app/Accessors.h"
#include "app/CLanguageFile.h"
#include "app/HelpEntry.h"
#include "app/qt/DataExchange.h"
#include "dialogs/LanguageChoice.h"
#include "dialogs/qt/GroupBoxFont.h"
#include "platform/Paths.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

constexpr int kHelpCombo = 1252;
constexpr int kProgramCombo = 1251;
constexpr int kFrenchRadio = 1253;
constexpr int kEnglishRadio = 1254;
constexpr int kLink = 1134;

// Whether a font of the system writes the language's own name (Latin letters always).
bool OwnNameShown(int language)
{
    // Only the listed language indices need a font check. Indices 7 and 17 share the Cyrillic
    // check, and any other index returns true at once without asking the font database.
    QFontDatabase::WritingSystem writing = QFontDatabase::Latin;
    switch (language) {
    case 7:
    case 17: writing = QFontDatabase::Cyrillic; break;
    case 9: writing = QFontDatabase::Japanese; break;
    case 10: writing = QFontDatabase::SimplifiedChinese; break;
    case 14: writing = QFontDatabase::Greek; break;
    case 19: writing = QFontDatabase::Hebrew; break;
    case 20: writing = QFontDatabase::Korean; break;
    default: return true;
    }
    // True when the system has at least one font family for that writing system.
    return !QFontDatabase::families(writing).isEmpty();
}

QString LanguageLabel(const CLanguageFile& file, int language)
{
    // The English name, the local name and whether its script has a font all go to
    // LanguageListLabel, which gives the combo text.
    return QString::fromStdString(
        LanguageListLabel(file.GetEnglishName(language), file.GetLocalName(language), OwnNameShown(language)));
}

}  // namespace

// Two group boxes are stacked in a vertical layout with the link below. The French and English
// radios form one group started by kNewGroup, so the fallback is an index within it. The program
// combo's selection change is the only handler wired.
CDlgPreferencesLangue::CDlgPreferencesLangue(QWidget* parent) : CTopDialog(kTemplateId, "Préférences de langue", parent)
{
    auto* body = new QVBoxLayout;
    QGroupBox* program = AddGroupBox(1130, "Langue du logiciel");
    auto* programGrid = new QGridLayout(program);
    programGrid->addWidget(AddStatic(1135, "Langue des menus et des dialogues :"), 0, 0);
    programGrid->addWidget(AddComboList(kProgramCombo), 0, 1);
    programGrid->addWidget(AddStatic(1136, "Textes non traduits en :"), 1, 0);
    auto* radios = new QHBoxLayout;
    radios->addWidget(AddRadio(kFrenchRadio, "Français", kNewGroup));
    radios->addWidget(AddRadio(kEnglishRadio, "Anglais"));
    radios->addStretch(1);
    programGrid->addLayout(radios, 1, 1);
    body->addWidget(program);

    QGroupBox* help = AddGroupBox(1132, "Langue de l'aide en ligne");
    auto* helpGrid = new QGridLayout(help);
    helpGrid->addWidget(AddStatic(1137, "Pages d'aide en :"), 0, 0);
    helpGrid->addWidget(AddComboList(kHelpCombo), 0, 1);
    body->addWidget(help);
    body->addWidget(AddHyperlink(kLink, "En savoir plus sur les traductions..."), 0, Qt::AlignLeft);
    SetDialogLayout(body);
    OnSelChange(kProgramCombo, [this] { OnProgramLanguageChange(); });
}

CDlgPreferencesLangue::~CDlgPreferencesLangue() = default;

void CDlgPreferencesLangue::DoDataExchange(DataExchange& dx)
{
    // Both combos exchange a row index. The fallback is the radio's index within the group
    // starting at the French radio: 0 for French, 1 for English.
    dx.ComboIndex(kHelpCombo, m_help);
    dx.ComboIndex(kProgramCombo, m_program);
    dx.Radio(kFrenchRadio, m_fallback);
}

void CDlgPreferencesLangue::OnInitDialog()
{
    // Kept before m_help is turned into a place, so GetHelpLanguage can still return the index
    // given when no place is selected.
    helpLanguageGiven_ = m_help;
    auto* programCombo = Control<QComboBox>(kProgramCombo);
    auto* helpCombo = Control<QComboBox>(kHelpCombo);
    // Cleared first so a second initialisation does not add the languages twice.
    programCombo->clear();
    helpCombo->clear();
    if (const CLanguageFile* file = GetLanguageFile()) {
        // One program row per language index, in index order.
        for (int language = 0; language < file->GetLanguageCount(); ++language)
            programCombo->addItem(LanguageLabel(*file, language));
        // Help rows follow the order of kHelpLanguages, skipping any language the file does not
        // have. With no language file both combos stay empty.
        for (int language : kHelpLanguages)
            if (language < file->GetLanguageCount())
                helpCombo->addItem(LanguageLabel(*file, language));
    }
    // The frame gives the help language as a language index; the combo shows its place.
    m_help = HelpLanguagePlace(m_help);
    CTopDialog::OnInitDialog();
    ApplyGroupBoxFont(*this, 1130);
    ApplyGroupBoxFont(*this, 1132);
    // Run once at start so the enabled state of the radios and the help combo matches the initial
    // program language.
    OnProgramLanguageChange();
    // Set only when control 1134 is found; it points at trad.html in the help folder.
    if (auto* link = Control<CHyperlinkCtrl>(kLink))
        link->SetURL(paths::join(GetHelpFolderPath(), "trad.html").string());
}

void CDlgPreferencesLangue::OnProgramLanguageChange()
{
    // Reads the controls into the members first, so the fallback and help place passed on are what
    // the user currently sees.
    UpdateData(true);
    auto* programCombo = Control<QComboBox>(kProgramCombo);
    // Nothing to do with no combo or no row selected, as when no language file filled it.
    if (!programCombo || programCombo->currentIndex() < 0)
        return;
    LanguageChoice choice;
    choice.fallback = m_fallback;
    choice.helpPlace = m_help;
    // Given the current fallback, the help place and the chosen row, ChooseProgramLanguage returns
    // the program value, a possibly changed fallback and help place, and whether those controls
    // may be used.
    choice = ChooseProgramLanguage(choice, programCombo->currentIndex());
    m_program = choice.program;
    m_fallback = choice.fallback;
    m_help = choice.helpPlace;
    EnableControl(kFrenchRadio, choice.fallbackEnabled);
    EnableControl(kEnglishRadio, choice.fallbackEnabled);
    EnableControl(kHelpCombo, choice.helpEnabled);
    // Writes the possibly changed values back to the controls.
    UpdateData(false);
}

int CDlgPreferencesLangue::GetHelpLanguage() const
{
    // m_help is a place in kHelpLanguages, so place 0 returns kHelpLanguages[0]. A place outside
    // the table, such as −1 with no help row selected, returns the language index the dialog was
    // given.
    if (m_help >= 0 && m_help < static_cast<int>(kHelpLanguages.size()))
        return kHelpLanguages[static_cast<size_t>(m_help)];
    return helpLanguageGiven_;
}

bool RunLanguagePreferences(int& program, int& fallback, int& help, QWidget* parent)
{
    CDlgPreferencesLangue dialog(parent);
    // Members are set before DoModal so OnInitDialog starts from the caller's values.
    dialog.m_program = program;
    dialog.m_fallback = fallback;
    dialog.m_help = help;
    // On anything but IDOK the three arguments are left as they were.
    if (dialog.DoModal() != IDOK)
        return false;
    program = dialog.m_program;
    fallback = dialog.m_fallback;
    // The help value goes back as a language index, not a combo place.
    help = dialog.GetHelpLanguage();
    return true;
}
