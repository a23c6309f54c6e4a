/*
 * Builds the Qt widgets of a dialog on the host widget `self_`, tags each with an integer id, and
 * then reaches them again by that id. Text, enabled state, visibility, check state and signal
 * connections all go through `GetDlgItem`. Radio buttons are put into groups by the order of
 * `AddRadio` calls. Each group keeps a `QButtonGroup` and the buttons in order in `radioGroups_`.
 * `GroupOf` finds a button's group and its position there, which the index functions count from.
 * `UpdateData` runs `DoDataExchange`, and a `DataExchangeFailure` becomes a `false` result. A
 * lookup that finds no control is logged by `MissingControl` with the dialog's template id.
 */
#include "app/qt/ControlHost.h"

#include "app/Trace.h"
#include "app/qt/CHyperlinkCtrl.h"
#include "app/qt/DataExchange.h"
#include "app/qt/DialogControls.h"
#include "app/qt/Pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Tags the control with its id and sets its text only when a text is given, since a null `text`
// leaves the control's text alone. It returns the same pointer, so each `Add` function can build,
// tag and return in one expression.
template <typename Widget>
Widget* Made(Widget* control, int id, const std::string* text = nullptr)
{
    SetControlId(*control, id);
    if (text)
        SetControlText(*control, *text);
    return control;
}

// Tab enters a radio group at its checked button, from which the arrow keys move the choice,
// as in any desktop dialog. Qt enters at the first button of the focus chain until one of the
// group has had the focus, and its arrow keys then move the focus without the choice.
void MakeCheckedTheTabStop(const std::vector<QPointer<QRadioButton>>& radios)
{
    // Looks for the first live, checked button. With none checked, every focus policy is left as
    // it is.
    const auto checked = std::find_if(radios.begin(), radios.end(), [](const auto& r) { return r && r->isChecked(); });
    if (checked == radios.end())
        return;
    // The checked button gains `TabFocus` and every other live button loses it, while the other
    // focus bits such as click focus are kept. For example, with three radios and the second
    // checked, Tab reaches only the second.
    for (const auto& radio : radios)
        if (radio)
            radio->setFocusPolicy(Qt::FocusPolicy(radio == *checked ? radio->focusPolicy() | Qt::TabFocus
                                                                    : radio->focusPolicy() & ~Qt::TabFocus));
}

}  // namespace

ControlHost::ControlHost(QWidget& self, int templateId) : self_(self), templateId_(templateId) {}

ControlHost::~ControlHost() = default;

QLabel* ControlHost::AddStatic(int id, const std::string& text)
{
    // Parenting to `self_` gives Qt ownership, so the label is deleted with the host widget.
    auto* label = new QLabel(&self_);
    // Plain text, so a string that looks like markup is shown as written.
    label->setTextFormat(Qt::PlainText);
    return Made(label, id, &text);
}

QLabel* ControlHost::AddPicture(int id, int bitmapId)
{
    auto* label = new QLabel(&self_);
    // Uses the application's pixel ratio, so a high-density screen gets the picture drawn again at
    // its own pixels.
    label->setPixmap(LoadBitmapResource(bitmapId, qApp->devicePixelRatio()));
    return Made(label, id);
}

QLineEdit* ControlHost::AddEdit(int id) { return Made(new QLineEdit(&self_), id); }

QPlainTextEdit* ControlHost::AddMultiLineEdit(int id) { return Made(new QPlainTextEdit(&self_), id); }

QPushButton* ControlHost::AddButton(int id, const std::string& text)
{
    auto* button = new QPushButton(&self_);
    // Only the dialog's default button answers Enter.
    button->setAutoDefault(false);
    return Made(button, id, &text);
}

QCheckBox* ControlHost::AddCheck(int id, const std::string& text) { return Made(new QCheckBox(&self_), id, &text); }

QRadioButton* ControlHost::AddRadio(int id, const std::string& text, RadioStart start)
{
    auto* radio = Made(new QRadioButton(&self_), id, &text);
    // A new group starts when the caller asks for one or when there is none yet; otherwise the
    // radio joins the last group. For example, ids 1 (`kNewGroup`), 2 (any other start) and 3
    // (`kNewGroup`) give the groups {1, 2} and {3}.
    if (start == kNewGroup || radioGroups_.empty()) {
        RadioGroup group;
        // A fresh `QButtonGroup` is exclusive, so checking one of its buttons unchecks the rest.
        group.buttons = new QButtonGroup(&self_);
        radioGroups_.push_back(std::move(group));
    }
    RadioGroup& group = radioGroups_.back();
    group.buttons->addButton(radio);
    // The button is also kept in creation order, and that order is what `GroupOf`, `GetRadioIndex`
    // and `SetRadioIndex` count positions by.
    group.radios.emplace_back(radio);
    return radio;
}

QGroupBox* ControlHost::AddGroupBox(int id, const std::string& title) { return Made(new QGroupBox(&self_), id, &title); }

QComboBox* ControlHost::AddComboList(int id) { return Made(new QComboBox(&self_), id); }

QComboBox* ControlHost::AddComboEdit(int id)
{
    auto* combo = new QComboBox(&self_);
    // `NoInsert` keeps Enter from adding the typed text to the items.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return Made(combo, id);
}

QListWidget* ControlHost::AddListBox(int id) { return Made(new QListWidget(&self_), id); }

QTreeWidget* ControlHost::AddTree(int id)
{
    auto* tree = new QTreeWidget(&self_);
    tree->setHeaderHidden(true);
    return Made(tree, id);
}

QTreeWidget* ControlHost::AddReportList(int id)
{
    auto* list = new QTreeWidget(&self_);
    // A flat, single-selection list of rows: no expand marks, whole-row focus and clickable column
    // headers.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->header()->setSectionsClickable(true);
    return Made(list, id);
}

CHyperlinkCtrl* ControlHost::AddHyperlink(int id, const std::string& text)
{
    return Made(new CHyperlinkCtrl(&self_), id, &text);
}

QWidget* ControlHost::AddPlaceholder(int id, QSize size)
{
    auto* placeholder = new QWidget(&self_);
    placeholder->setFixedSize(size);
    return Made(placeholder, id);
}

bool ControlHost::ReplacePlaceholder(int placeholderId, QWidget& child, int childId)
{
    // Finds the placeholder by id, so any control made by `AddPlaceholder` or otherwise can be
    // replaced.
    QWidget* placeholder = GetDlgItem(placeholderId);
    if (!placeholder) {
        MissingControl(placeholderId);
        return false;
    }
    QWidget* parent = placeholder->parentWidget();
    SetControlId(child, childId);
    // The child's minimum is the larger of the placeholder's minimum and its hint. A plain
    // `QWidget` without a layout has an invalid hint, so the minimum that `setFixedSize` set is
    // used alone.
    const QSize hint = placeholder->sizeHint();
    const QSize minimum = hint.isValid() ? placeholder->minimumSize().expandedTo(hint) : placeholder->minimumSize();
    // `replaceWidget` returns the removed layout item, which the caller owns and deletes here. The
    // child then takes the placeholder's size rules. Without a layout, the child is simply given
    // the placeholder's geometry.
    if (QLayoutItem* old = parent->layout() ? parent->layout()->replaceWidget(placeholder, &child) : nullptr) {
        delete old;
        child.setMinimumSize(minimum);
        child.setMaximumSize(placeholder->maximumSize());
        child.setSizePolicy(placeholder->sizePolicy());
    } else {
        child.setParent(parent);
        child.setGeometry(placeholder->geometry());
    }
    // The placeholder is hidden, not deleted, so `GetDlgItem(placeholderId)` still finds it.
    placeholder->hide();
    // Shown explicitly, because a widget given a new parent stays hidden until shown.
    child.setVisible(true);
    return true;
}

QWidget* ControlHost::GetDlgItem(int id) const { return FindControl(self_, id); }

std::string ControlHost::GetDlgItemText(int id) const
{
    const QWidget* control = GetDlgItem(id);
    // Returns an empty string for a missing control without tracing it, unlike the setters below.
    return control ? GetControlText(*control) : std::string();
}

void ControlHost::SetDlgItemText(int id, const std::string& text)
{
    if (QWidget* control = GetDlgItem(id))
        SetControlText(*control, text);
    else
        MissingControl(id);
}

void ControlHost::EnableControl(int id, bool enable)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enable);
    else
        MissingControl(id);
}

void ControlHost::ShowControl(int id, bool show)
{
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(show);
    else
        MissingControl(id);
}

// Returns 0 for unchecked, 1 for checked and 2 for a partially checked check box. A missing id, or
// a control that is not a button, also returns 0.
int ControlHost::IsDlgButtonChecked(int id) const
{
    const auto* button = Control<QAbstractButton>(id);
    if (!button)
        return 0;
    if (const auto* box = qobject_cast<const QCheckBox*>(button); box && box->checkState() == Qt::PartiallyChecked)
        return 2;
    return button->isChecked() ? 1 : 0;
}

void ControlHost::CheckDlgButton(int id, int check)
{
    auto* button = Control<QAbstractButton>(id);
    if (!button) {
        MissingControl(id);
        return;
    }
    // Asking a check box for 2 makes it tristate first. For any other button, 2 is simply treated
    // as checked at the last line.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && check == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    auto* group = button->group();
    // Only unchecking the checked member of an exclusive group needs this detour; any other change
    // goes straight to `setChecked`.
    if (!check && group && group->exclusive() && button->isChecked()) {
        // An exclusive group keeps one button checked unless told otherwise for a moment.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(check != 0);
}

const ControlHost::RadioGroup* ControlHost::GroupOf(int id, std::size_t& position) const
{
    // Searches the groups in creation order and stops at the first live button with that id.
    // `position` is written only on success.
    for (const RadioGroup& group : radioGroups_) {
        for (std::size_t i = 0; i < group.radios.size(); ++i) {
            if (group.radios[i] && GetControlId(*group.radios[i]) == id) {
                position = i;
                return &group;
            }
        }
    }
    return nullptr;
}

std::vector<QRadioButton*> ControlHost::RadioGroupOf(int id) const
{
    std::size_t position = 0;
    std::vector<QRadioButton*> buttons;
    // Returns every live button of the group, from its first button, not from the one asked for;
    // an unknown id gives an empty vector.
    if (const RadioGroup* group = GroupOf(id, position))
        for (const auto& radio : group->radios)
            if (radio)
                buttons.push_back(radio);
    return buttons;
}

int ControlHost::GetRadioIndex(int firstId) const
{
    std::size_t first = 0;
    const RadioGroup* group = GroupOf(firstId, first);
    if (!group)
        return -1;
    // Counts from the position of `firstId`, so earlier buttons are ignored. For example, with ids
    // 10, 11 and 12 in one group and 12 checked, `GetRadioIndex(11)` returns 1 and
    // `GetRadioIndex(10)` returns 2. The result is -1 when nothing from there on is checked.
    for (std::size_t i = first; i < group->radios.size(); ++i)
        if (group->radios[i] && group->radios[i]->isChecked())
            return static_cast<int>(i - first);
    return -1;
}

void ControlHost::SetRadioIndex(int firstId, int index)
{
    std::size_t first = 0;
    const RadioGroup* group = GroupOf(firstId, first);
    if (!group) {
        MissingControl(firstId);
        return;
    }
    // With exclusivity off, every button can be set independently, so an index of -1 or past the
    // end leaves them all unchecked. For example, `SetRadioIndex(10, 5)` with three buttons clears
    // all three. Buttons before `firstId` are left untouched.
    group->buttons->setExclusive(false);
    for (std::size_t i = first; i < group->radios.size(); ++i)
        if (group->radios[i])
            group->radios[i]->setChecked(index >= 0 && i - first == static_cast<std::size_t>(index));
    group->buttons->setExclusive(true);
    // Moves the Tab stop to the newly checked button; with none checked, the focus policies stay
    // as they were.
    MakeCheckedTheTabStop(group->radios);
}

bool ControlHost::UpdateData(bool saveAndValidate)
{
    // `saveAndValidate` tells the exchange which way data moves between the controls and their
    // values.
    DataExchange dx(*this, saveAndValidate);
    try {
        DoDataExchange(dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

// The base exchange moves no data, so `UpdateData` on it returns true.
void ControlHost::DoDataExchange(DataExchange&) {}

void ControlHost::OnClicked(int id, std::function<void()> handler)
{
    // Using `self_` as the context ends the connection when the host widget is destroyed. The
    // lambda drops the `bool` that `clicked` carries.
    if (auto* button = Control<QAbstractButton>(id))
        QObject::connect(button, &QAbstractButton::clicked, &self_, [handler = std::move(handler)] { handler(); });
    else
        MissingControl(id);
}

void ControlHost::OnEditChange(int id, std::function<void()> handler)
{
    QWidget* control = GetDlgItem(id);
    // Line edits and editable combos pass the new text, which the lambdas drop. The plain text
    // edit's signal carries nothing, so the handler connects directly. A non-editable combo is
    // traced as missing even though it exists.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        QObject::connect(edit, &QLineEdit::textChanged, &self_, [handler = std::move(handler)] { handler(); });
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
        QObject::connect(multi, &QPlainTextEdit::textChanged, &self_, std::move(handler));
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        QObject::connect(combo, &QComboBox::editTextChanged, &self_, [handler = std::move(handler)] { handler(); });
    else
        MissingControl(id);
}

void ControlHost::OnSelChange(int id, std::function<void()> handler)
{
    QWidget* control = GetDlgItem(id);
    // `activated` fires on the user's choice and not on a programmatic index change. For list
    // widgets, any change of the current row counts.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        QObject::connect(combo, &QComboBox::activated, &self_, [handler = std::move(handler)] { handler(); });
    else if (auto* list = qobject_cast<QListWidget*>(control))
        QObject::connect(list, &QListWidget::currentRowChanged, &self_, [handler = std::move(handler)] { handler(); });
    else if (auto* tree = qobject_cast<QTreeWidget*>(control))
        // A click makes the item current before it selects it: the handler waits for the
        // selection, which every way of choosing an item moves.
        QObject::connect(tree, &QTreeWidget::itemSelectionChanged, &self_, std::move(handler));
    else
        MissingControl(id);
}

void ControlHost::MissingControl(int id) const
{
    // Traces both the dialog's template id and the control id.
    Trace("[ERROR] Dialog %d has no control %d", templateId_, id);
}
