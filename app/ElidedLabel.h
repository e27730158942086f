#pragma once

#include <QLabel>

// A one-line label whose text never widens its window: what does not fit is
// cut with an ellipsis, and the whole text is its tool tip while it is cut.
// text() stays the whole text.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The text as it is painted at the label's present width.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
