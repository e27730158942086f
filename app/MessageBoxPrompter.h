#pragma once

#include "Prompter.h"

#include <QPointer>
#include <QWidget>

// Shows each message in a plain modal message box over the window that
// asks: the modal dialog on top, else the active window, else the given one.
class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void showMessage(const QString& text) override;
    // The window a message box opens over now.
    QWidget* asker() const;

private:
    QPointer<QWidget> parent_;
};
