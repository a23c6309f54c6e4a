/*
 * Lets the user pick a motto from the mottoes file, one language at a time, and add, edit or
 * delete mottoes in memory. All records live in mottoes_. The language combo shows each language's
 * name and keeps its code as item data. The list shows the records whose language equals the
 * selected code, each item holding its record's index in mottoes_. Every change to mottoes_ is
 * followed by a rebuild of the list, because those indices go stale when the vector changes. OK
 * saves the whole vector, remembers the shown language in the profile and copies the chosen motto
 * out.
 */
#include "dialogs/qt/CDlgSelectionDevise.h"

#include "app/Translation.h"
#include "app/qt/DialogControls.h"
#include "dialogs/qt/CDlgSaisieDevise.h"
#include "platform/Profile.h"
#include "platform/Services.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

constexpr int kLanguageCombo = 1151;
constexpr int kMottoList = 1152;
constexpr int kTextStatic = 1156;
constexpr int kCommentStatic = 1157;
constexpr const char* kSection = "Dialogues\\Devises";
constexpr const char* kLanguageEntry = "LangueDevise";
// The role under which each list item stores the index of its record in mottoes_.
constexpr int kRecordRole = Qt::UserRole;

// Returns the label it was given so it can be shaped inside the addWidget call.
QLabel* MakeShownText(QLabel* label)
{
    SetNoPrefix(*label);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(40);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

CDlgSelectionDevise::CDlgSelectionDevise(QWidget* parent) : CTopDialog(kTemplateId, "Sélection d'une devise", parent)
{
    // The list spans rows 1 to 4 beside the three buttons, and row 4 stretches so the buttons stay
    // at the top.
    auto* grid = new QGridLayout;
    auto* language = new QHBoxLayout;
    language->addWidget(AddStatic(1741, "Langue :"));
    language->addWidget(AddComboList(kLanguageCombo), 1);
    grid->addLayout(language, 0, 0);
    QListWidget* list = AddListBox(kMottoList);
    list->setMinimumSize(380, 160);
    grid->addWidget(list, 1, 0, 4, 1);
    grid->addWidget(AddButton(1158, "Ajouter une nouvelle devise..."), 1, 1);
    grid->addWidget(AddButton(1159, "Editer..."), 2, 1);
    grid->addWidget(AddButton(1160, "Supprimer..."), 3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(AddStatic(1742, "Texte de la devise :"), 5, 0, 1, 2);
    grid->addWidget(MakeShownText(AddStatic(kTextStatic, {})), 6, 0, 1, 2);
    grid->addWidget(AddStatic(1743, "Commentaire associé :"), 7, 0, 1, 2);
    grid->addWidget(MakeShownText(AddStatic(kCommentStatic, {})), 8, 0, 1, 2);
    SetDialogLayout(grid);

    // A list selection shows that motto below; a language change rebuilds the list.
    OnSelChange(kMottoList, [this] { ShowSelected(); });
    OnSelChange(kLanguageCombo, [this] { FillList(); });
    OnClicked(1158, [this] { OnAdd(); });
    OnClicked(1159, [this] { OnEdit(); });
    OnClicked(1160, [this] { OnDelete(); });
}

CDlgSelectionDevise::~CDlgSelectionDevise() = default;

std::vector<std::string> CDlgSelectionDevise::ComboEntries() const
{
    // Item data holds the code, so these are codes in combo order, the form FindLanguage searches.
    const QComboBox* combo = Control<QComboBox>(kLanguageCombo);
    std::vector<std::string> entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.push_back(combo->itemData(i).toString().toStdString());
    return entries;
}

std::string CDlgSelectionDevise::SelectedLanguage() const
{
    const QComboBox* combo = Control<QComboBox>(kLanguageCombo);
    // Empty when the combo has no current row.
    return combo->currentIndex() < 0 ? std::string() : combo->currentData().toString().toStdString();
}

void CDlgSelectionDevise::OnInitDialog()
{
    CTopDialog::OnInitDialog();
    // State is cleared after the base initialisation, so a reopened dialog starts from the file
    // again.
    mottoes_.clear();
    QComboBox* combo = Control<QComboBox>(kLanguageCombo);
    combo->clear();
    Control<QListWidget>(kMottoList)->clear();
    // On a failed load, warning 209 is shown and the dialog stays open with an empty combo and
    // list. ShowSelected then empties both text fields.
    if (!mottoes::LoadMottoes(mottoes::FileToRead(), mottoes_)) {
        TranslatedMessageBox(209, MB_OK | MB_ICONEXCLAMATION);
        ShowSelected();
        return;
    }
    for (const std::string& language : mottoes::Languages(mottoes_))
        AddLanguage(language);
    // The first language is chosen by default. The language remembered at the last OK replaces it
    // when its code is in the combo.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    const std::string remembered = GetProfile().GetString(kSection, kLanguageEntry, "");
    if (const int found = mottoes::FindLanguage(ComboEntries(), remembered); found >= 0)
        combo->setCurrentIndex(found);
    FillList();
}

CMottoRecord* CDlgSelectionDevise::SelectedRecord()
{
    const QListWidgetItem* item = Control<QListWidget>(kMottoList)->currentItem();
    if (!item)
        return nullptr;
    // The stored index is checked against the vector's size before use. The pointer returned stays
    // valid only until mottoes_ changes.
    const int index = item->data(kRecordRole).toInt();
    return index >= 0 && index < static_cast<int>(mottoes_.size()) ? &mottoes_[index] : nullptr;
}

void CDlgSelectionDevise::FillList(const CMottoRecord* select)
{
    QListWidget* list = Control<QListWidget>(kMottoList);
    // List signals are blocked while items are removed and added, so ShowSelected runs once at the
    // end instead of on each intermediate selection.
    const QSignalBlocker quiet(list);
    list->clear();
    const std::string language = SelectedLanguage();
    int selectRow = 0;
    for (std::size_t i = 0; i < mottoes_.size(); ++i) {
        if (mottoes_[i].language != language)
            continue;
        // The row the record is about to get is the current count. With matching records at
        // indices 2, 5 and 9 and select pointing at record 5, selectRow is 1; if select is not
        // shown, row 0 stays.
        if (&mottoes_[i] == select)
            selectRow = list->count();
        auto* item = new QListWidgetItem(QString::fromStdString(mottoes_[i].text));
        item->setData(kRecordRole, static_cast<int>(i));
        list->addItem(item);
    }
    // −1 clears the selection when the language has no mottoes.
    list->setCurrentRow(list->count() > 0 ? selectRow : -1);
    ShowSelected();
}

void CDlgSelectionDevise::ShowLanguage(const std::string& language, const CMottoRecord* select)
{
    QComboBox* combo = Control<QComboBox>(kLanguageCombo);
    // The code is matched exactly and case-sensitively against the item data. An unknown code is
    // appended, so its row is the last.
    int index = combo->findData(QString::fromStdString(language), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        AddLanguage(language);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
    FillList(select);
}

void CDlgSelectionDevise::AddLanguage(const std::string& language)
{
    // The list shows the language's name and keeps its code, which the mottoes file holds.
    Control<QComboBox>(kLanguageCombo)
        ->addItem(QString::fromStdString(mottoes::LanguageName(language)), QString::fromStdString(language));
}

void CDlgSelectionDevise::ShowSelected()
{
    const CMottoRecord* record = SelectedRecord();
    // With no selection both fields are emptied.
    SetDlgItemText(kTextStatic, record ? record->text : std::string());
    SetDlgItemText(kCommentStatic, record ? record->comment : std::string());
}

void CDlgSelectionDevise::OnAdd()
{
    CDlgSaisieDevise entry(this);
    // The entry starts on the shown language; the user may type another.
    entry.m_language = SelectedLanguage();
    if (entry.DoModal() != IDOK)
        return;
    // Appended at the end, and the pointer to the new record is taken after push_back, once any
    // reallocation has happened.
    mottoes_.push_back({entry.m_language, entry.m_text, entry.m_comment});
    // Shows the record's language, adding it to the combo when new, with the new record selected.
    ShowLanguage(mottoes_.back().language, &mottoes_.back());
}

void CDlgSelectionDevise::OnEdit()
{
    CDlgSaisieDevise entry(this);
    // With nothing selected the entry opens empty.
    if (const CMottoRecord* record = SelectedRecord()) {
        entry.m_text = record->text;
        entry.m_comment = record->comment;
        entry.m_language = record->language;
    }
    if (entry.DoModal() != IDOK)
        return;
    // Looked up again after the modal entry. If nothing is selected, the entered values are
    // dropped.
    CMottoRecord* record = SelectedRecord();
    if (!record)
        return;
    *record = {entry.m_language, entry.m_text, entry.m_comment};
    // A changed language moves the motto to that language's list.
    ShowLanguage(record->language, record);
}

void CDlgSelectionDevise::OnDelete()
{
    // Confirmation comes first, even when nothing is selected. With no record, only the two text
    // fields are then cleared.
    if (TranslatedMessageBox(158, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CMottoRecord* record = SelectedRecord();
    if (!record) {
        SetDlgItemText(kTextStatic, {});
        SetDlgItemText(kCommentStatic, {});
        return;
    }
    // The index is the record's distance from the vector's start. After the erase, later records
    // move down, so the list is rebuilt with its first row selected.
    mottoes_.erase(mottoes_.begin() + (record - mottoes_.data()));
    FillList();
}

void CDlgSelectionDevise::OnOK()
{
    // A failed data exchange keeps the dialog open.
    if (!UpdateData(true))
        return;
    const CMottoRecord* record = SelectedRecord();
    m_text = record ? record->text : std::string();
    m_comment = record ? record->comment : std::string();
    // The language is remembered only when one is shown.
    if (const std::string language = SelectedLanguage(); !language.empty())
        GetProfile().WriteString(kSection, kLanguageEntry, language);
    // A failed save shows message 210 with the reason. The dialog still closes with IDOK after it,
    // keeping the chosen motto.
    if (std::string error; !mottoes::SaveMottoes(mottoes::FileToWrite(), mottoes_, &error))
        GetServices().MessageBox(WithReason(GetTranslatedString(210), error), "", MB_YESNO | MB_ICONEXCLAMATION);
    EndDialog(IDOK);
}

std::optional<std::string> ChooseMotto(QWidget* parent)
{
    CDlgSelectionDevise dialog(parent);
    // An OK with no motto selected leaves m_text empty and so also gives nothing.
    if (dialog.DoModal() != IDOK || dialog.m_text.empty())
        return std::nullopt;
    return dialog.m_text;
}
