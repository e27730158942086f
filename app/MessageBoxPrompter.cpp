#include "MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

QWidget* MessageBoxPrompter::asker() const {
    // The dialog that asks (a print dialog, the preview) is the modal window
    // on top; a box over anything else would raise that window between them.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parent_;
}

void MessageBoxPrompter::showMessage(const QString& text) {
    QWidget* owner = asker();
    const QString title = owner ? owner->window()->windowTitle() : QApplication::applicationDisplayName();
    QMessageBox::information(owner, title, text);
}
