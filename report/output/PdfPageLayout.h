#pragma once

#include <QSizeF>

class QPdfWriter;

// Sets the paper of the next PDF page: the size as fed in millimetres (the
// portrait size for a landscape page), used edge to edge, since report pages
// carry their own margins and the painter's origin is the paper's corner as
// on every other device. Every writer of PDF pages through QPdfWriter sets
// its pages here. Before the painter begins for the first page, and before
// newPage() for every later one.
void setPdfPageLayout(QPdfWriter& writer, const QSizeF& paperMillimetres, bool landscape);
