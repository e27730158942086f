/*
 * Shows the rows that propertyRows builds for one object in a two-column table and turns each edit
 * back into a call on the controller. refresh rebuilds every cell with filling_ set, so the
 * cellChanged signals it causes are not taken as edits. Typed cells reach editProperty through
 * cellEdited, combo boxes through their own signals, and set flags through setFlag. Each edit
 * queues a refresh instead of running one, because the widget that sent the edit is one of those a
 * refresh deletes. The object is kept by name as well as by pointer, so that an undo can replace
 * it.
 */
#include "PropertyPanel.h"

#include "DesignerCommands.h"
#include "DesignerController.h"
#include "DisplayFormatChoices.h"
#include "OwnedComponent.h"
#include "TppComponent.h"
#include "TppCustomReport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

// Two columns and no rows until setObject. fitNameColumn sizes the name column and the value
// column takes what is left.
PropertyPanel::PropertyPanel(DesignerController& controller, QWidget* parent)
    : QTableWidget(0, 2, parent), controller_(controller) {
    setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    // Room for a name such as "PrinterSetup.mmMarginBottom" beside its value.
    setMinimumWidth(220);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::cellChanged, this, &PropertyPanel::cellEdited);
}

// An object without a name is kept only as a pointer, because refresh looks an object up again
// only when objectName_ is not empty.
void PropertyPanel::setObject(OwnedComponent* object) {
    object_ = object;
    objectName_ = object ? object->Name() : QString();
    refresh();
}

void PropertyPanel::refresh() {
    // The object may have been freed and read back by an undo: find it by name.
    if (!objectName_.isEmpty())
        object_ = controller_.findByName(objectName_);
    // filling_ stays set until every cell is in place, because each setItem below emits
    // cellChanged and cellEdited must ignore it.
    filling_ = true;
    clearContents();
    // With no object the row list is empty, and setRowCount(0) then empties the table.
    rows_ = object_ ? propertyRows(*object_, &controller_.scope()) : QList<PropertyRow>();
    // Single-precision values are the lengths in the report's units.
    const int decimals = lengthDecimals(controller_.report().Units());
    for (PropertyRow& row : rows_)
        if (row.kind == PropertyKind::Single)
            row.decimals = decimals;
    setRowCount(int(rows_.size()));
    for (int index = 0; index < rows_.size(); ++index) {
        const PropertyRow& row = rows_.at(index);
        auto* name = new QTableWidgetItem(row.path);
        name->setFlags(Qt::ItemIsEnabled);
        QFont font = name->font();
        font.setBold(row.changed);
        name->setFont(font);
        name->setToolTip(row.path);
        setItem(index, 0, name);
        auto* value = new QTableWidgetItem(propertyText(row));
        value->setFont(font);
        value->setToolTip(propertyText(row));
        // Sets and references can change only through their widgets, so their text cell cannot be
        // typed into.
        const bool editable =
            !row.readOnly && row.kind != PropertyKind::Set && row.kind != PropertyKind::Reference;
        value->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                 : Qt::ItemIsEnabled);
        setItem(index, 1, value);
        const QString path = row.path;
        // These widgets lie over the value cell. A reference list starts with an empty entry,
        // which propertyValue takes as clearing the reference.
        if (!row.readOnly && (row.kind == PropertyKind::Enumeration || row.kind == PropertyKind::Boolean ||
                              row.kind == PropertyKind::Reference)) {
            auto* choice = new QComboBox(this);
            if (row.kind == PropertyKind::Boolean)
                choice->addItems({QStringLiteral("False"), QStringLiteral("True")});
            else if (row.kind == PropertyKind::Reference)
                choice->addItems(QStringList{QString()} + row.candidates);
            else
                choice->addItems(row.enumNames);
            choice->setCurrentText(propertyText(row));
            // textActivated fires only on a choice the user makes, so the setCurrentText above
            // does not count as an edit.
            connect(choice, &QComboBox::textActivated, this,
                    [this, path](const QString& text) { editProperty(path, text); });
            setCellWidget(index, 1, choice);
        }
        if (!row.readOnly && row.kind == PropertyKind::String && path == QLatin1String("DisplayFormat"))
            addDisplayFormatChoice(index, row);
        if (!row.readOnly && row.kind == PropertyKind::Set) {
            // One checkable flag per element; each toggle is one edit.
            auto* flags = new QToolButton(this);
            flags->setText(propertyText(row));
            flags->setPopupMode(QToolButton::InstantPopup);
            auto* menu = new QMenu(flags);
            // Each toggle works from the bits captured here. Since every edit queues a refresh
            // that rebuilds the menu, the next toggle starts from the new value. With bits 0b101,
            // checking bit 1 sends 0b111.
            const unsigned bits = row.value.toUInt();
            for (int bit = 0; bit < row.enumNames.size(); ++bit) {
                QAction* element = menu->addAction(row.enumNames.at(bit));
                element->setCheckable(true);
                element->setChecked(bits & (1u << bit));
                connect(element, &QAction::toggled, this, [this, path, bits, bit](bool on) {
                    setFlag(path, on ? bits | (1u << bit) : bits & ~(1u << bit));
                });
            }
            flags->setMenu(menu);
            setCellWidget(index, 1, flags);
        }
    }
    // Called after the rows are filled, so resizeColumnToContents measures the new names.
    fitNameColumn();
    filling_ = false;
}

void PropertyPanel::fitNameColumn() {
    // Whole names where the panel allows it, yet never the value column pushed out of sight.
    resizeColumnToContents(0);
    // With a viewport 400 wide the name column is capped at 240; with one 133 wide or narrower the
    // cap stays at 80.
    const int most = std::max(80, viewport()->width() * 3 / 5);
    if (columnWidth(0) > most)
        setColumnWidth(0, most);
}

void PropertyPanel::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    fitNameColumn();
}

void PropertyPanel::addDisplayFormatChoice(int index, const PropertyRow& row) {
    auto* component = dynamic_cast<TppComponent*>(object_);
    // For other objects the row keeps its plain text cell.
    if (!component)
        return;
    auto* choice = new QComboBox(this);
    choice->setEditable(true);
    choice->addItems(displayFormatChoices(*component, controller_.events().OnGetDisplayFormats));
    choice->setCurrentText(row.value.toString());
    const QString path = row.path;
    connect(choice, &QComboBox::textActivated, this,
            [this, path](const QString& text) { editProperty(path, text); });
    // A picture typed by hand counts once the box is left, as in the other cells.
    connect(choice->lineEdit(), &QLineEdit::editingFinished, this, [this, path, choice] {
        if (object_ && PropertyCommand::read(*object_, path).toString() != choice->currentText())
            editProperty(path, choice->currentText());
    });
    setCellWidget(index, 1, choice);
}

int PropertyPanel::rowOf(const QString& path) const {
    // Matching ignores case and the first match wins.
    for (int index = 0; index < rows_.size(); ++index)
        if (rows_.at(index).path.compare(path, Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}

void PropertyPanel::cellEdited(int row, int column) {
    // Rows outside rows_ can only come from a table that no longer matches it, and those are
    // ignored.
    if (filling_ || column != 1 || row < 0 || row >= rows_.size())
        return;
    editProperty(rows_.at(row).path, item(row, 1)->text());
}

void PropertyPanel::editProperty(const QString& path, const QString& text) {
    const int row = rowOf(path);
    // A path that is not shown is ignored, even when the object has such a property.
    if (!object_ || row < 0)
        return;
    try {
        // Text that means nothing for the kind sets nothing. The queued refresh then puts the
        // stored value back into the cell.
        if (const auto value = propertyValue(rows_.at(row), text))
            controller_.setProperty(*object_, rows_.at(row).path, *value);
    } catch (const std::exception& error) {
        // An error goes to onError when one is set, and is otherwise dropped.
        if (controller_.onError)
            controller_.onError(QString::fromUtf8(error.what()));
    }
    // Deferred: the edit came from one of the cells that a refresh replaces.
    QMetaObject::invokeMethod(this, &PropertyPanel::refresh, Qt::QueuedConnection);
}

void PropertyPanel::setFlag(const QString& path, unsigned bits) {
    if (!object_)
        return;
    try {
        // The bits are already a value, so propertyValue is not needed here.
        controller_.setProperty(*object_, path, QVariant(bits));
    } catch (const std::exception& error) {
        if (controller_.onError)
            controller_.onError(QString::fromUtf8(error.what()));
    }
    QMetaObject::invokeMethod(this, &PropertyPanel::refresh, Qt::QueuedConnection);
}
