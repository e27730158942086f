#pragma once

#include <QHash>

class PdfObjectWriter;
class TppOutlineNode;

// Writes the report's outline as the file's bookmarks and answers the
// number of the outline object, 0 when no entry is left. `pageObjects`
// gives the page object of each report page number the file holds. Only
// entries that lead to such a page are kept, and those that hold kept
// entries: these lead to the first page their kept entries lead to, so a
// file of some pages never points at a page it does not have. Every entry
// is shown open, as in the preview's outline.
int writePdfOutline(PdfObjectWriter& writer, const TppOutlineNode& root, const QHash<int, int>& pageObjects);
