/*
 * A QLabel that paints its text on one line, with each line break turned into a space and the end
 * cut by an ellipsis at the present width. It gives a zero width hint so its layout sets the
 * width, and it shows the whole text as a tool tip only when the painted text differs from it.
 */
#include "ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // The strip's layout, not the advertisement, decides the width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const {
    // A width of 0 lets the layout shrink the label to nothing; the height still comes from
    // QLabel.
    return {0, QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const {
    return {0, QLabel::sizeHint().height()};
}

QString ElidedLabel::shownText() const {
    // A page's text may hold line breaks; the strip shows one line each.
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // When the joined line fits, it comes back unchanged.
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // A text that holds a line break never equals its shown form, so it gets a tool tip even
        // when it fits.
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // The event is consumed in both branches, so QLabel's own tool tip handling never runs.
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
