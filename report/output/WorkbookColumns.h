#pragma once

#include <QList>
#include <QStringList>

class TppComponent;

// The headings of workbook columns that hold the saved texts of a record:
// each text's column label, else its name (none for a missing text). A
// column label is the label (or the labels stacked over each other, read
// top down) at the bottom of the nearest band above the records, column
// header first, then page header, group headers (innermost first) and
// title, that stands over the text and over no other text of the record:
// the two overlap across at least half the narrower one's width.
QStringList columnHeadings(const QList<const TppComponent*>& texts);
