/*
 * Helpers shared by wizard pages: reading and writing integer fields, and disabling choices that
 * have no drawing. They also lay fields beside a picture, with a tab order that follows the
 * layout's reading order rather than creation order.
 */
#include "dialogs/qt/WizardFields.h"

#include "app/qt/CPropertyPageBase.h"
#include "app/qt/ControlHost.h"
#include "app/Translation.h"
#include "app/qt/DataExchange.h"
#include "app/qt/DialogControls.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int kNotDrawnString = 61931;

// The widgets of a layout in reading order: a grid's by row then column, a box's in its own
// order, a nested layout's all together where it stands.
void CollectInReadingOrder(QLayout& layout, std::vector<QWidget*>& widgets)
{
    struct Placed {
        int row;
        int column;
        QLayoutItem* item;
    };
    std::vector<Placed> items;
    auto* grid = qobject_cast<QGridLayout*>(&layout);
    for (int i = 0; i < layout.count(); ++i) {
        // Outside a grid every item gets row 0 and its index as column, so the sort keeps the
        // box's own order.
        int row = 0, column = i, rowSpan = 1, columnSpan = 1;
        if (grid)
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        items.push_back({row, column, layout.itemAt(i)});
    }
    // Stable, so items in the same cell keep their insertion order. A radio added at row 8 before
    // an edit at row 7 comes out after it.
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const Placed& placed : items) {
        if (QWidget* widget = placed.item->widget())
            widgets.push_back(widget);
        else if (QLayout* inner = placed.item->layout())
            CollectInReadingOrder(*inner, widgets);
    }
}

}  // namespace

bool ReadIntField(const ControlHost& host, int id, int& value)
{
    int parsed = 0;
    // On a parse failure, value keeps what it held.
    if (!DataExchange::ParseInt(host.GetDlgItemText(id), parsed))
        return false;
    value = parsed;
    return true;
}

void WriteIntField(ControlHost& host, int id, int value)
{
    int current = 0;
    // Text that already reads as the value is left as typed, so the field is not rewritten under
    // the user.
    if (ReadIntField(host, id, current) && current == value)
        return;
    host.SetDlgItemText(id, std::to_string(value));
}

void DisableChoicesNotDrawn(ControlHost& host, std::span<const int> radioIds, bool (*available)(int choice))
{
    // The choice number is the position in radioIds. Each choice the callback rejects is disabled
    // and given the not-drawn tip.
    for (int choice = 0; choice < static_cast<int>(radioIds.size()); ++choice) {
        if (available(choice))
            continue;
        host.EnableControl(radioIds[choice], false);
        if (QWidget* radio = host.GetDlgItem(radioIds[choice]))
            radio->setToolTip(QString::fromStdString(GetTranslatedString(kNotDrawnString)));
    }
}

void PlaceBesidePicture(CPropertyPageBase& page, int pictureId, int bitmapId, QLayout* fields)
{
    // The row layout is made on the page itself, so the page must not already have a layout.
    auto* row = new QHBoxLayout(&page);
    row->addWidget(page.AddPicture(pictureId, bitmapId), 0, Qt::AlignTop);
    row->addLayout(fields, 1);
    // Tab goes through the fields as they are laid out, not as they were made (radio groups
    // are made in template order, before the edits they stand among).
    std::vector<QWidget*> widgets;
    CollectInReadingOrder(*fields, widgets);
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // Widgets that take no Tab focus, such as labels, are left out of the chain.
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void AddStyleDeclinationRows(ControlHost& host, QGridLayout& grid, int row)
{
    grid.addWidget(host.AddStatic(1401, "Déclinaison gnomonique du style ( 0° au sud ) :"), row, 0, 1, 5);
    grid.addWidget(host.AddEdit(1197), row + 1, 0);
    grid.addWidget(host.AddStatic(IDC_STATIC, "°"), row + 1, 1);
}
