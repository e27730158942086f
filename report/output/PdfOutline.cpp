/*
 * Turns the report's outline tree into PDF outline items in three passes. keptEntries copies the
 * tree and drops entries that lead to no page of this file. number then reserves an object for
 * each kept entry, and write emits each item with links to its parent, siblings and children.
 * Reserving comes before writing because an item names its next sibling and its children before
 * they exist. The root object is reserved before the entries and written before them.
 */
#include "PdfOutline.h"

#include "PdfObjectWriter.h"
#include "TppOutlineNode.h"

#include <vector>

namespace {

// An entry that stays, with the page it leads to and the entries it holds.
struct Entry {
    QString caption;
    int page = 0; // the page object
    std::vector<Entry> children;
    int object = 0;

    // Counts all entries below this one at any depth; written positive as /Count, it shows them
    // open. Example: two children, one holding three, give 5.
    int descendants() const {
        int count = 0;
        for (const Entry& child : children)
            count += 1 + child.descendants();
        return count;
    }
};

std::vector<Entry> keptEntries(const TppOutlineNode& node, const QHash<int, int>& pageObjects) {
    std::vector<Entry> kept;
    for (int i = 0; i < node.ChildCount(); ++i) {
        const TppOutlineNode& child = *node.ChildNode(i);
        Entry entry;
        entry.caption = child.Caption;
        entry.children = keptEntries(child, pageObjects);
        // value() answers 0 for a report page the file does not hold.
        entry.page = pageObjects.value(child.PageReference);
        // An entry with no page of its own leads to its first kept child's page. That page is
        // nonzero, because only entries with pages are kept.
        if (entry.page == 0 && !entry.children.empty())
            entry.page = entry.children.front().page;
        if (entry.page != 0)
            kept.push_back(std::move(entry));
    }
    return kept;
}

void number(std::vector<Entry>& entries, PdfObjectWriter& writer) {
    for (Entry& entry : entries) {
        // Numbers are reserved depth-first, in the same order write emits the items.
        entry.object = writer.reserve();
        number(entry.children, writer);
    }
}

void write(const std::vector<Entry>& entries, int parent, PdfObjectWriter& writer) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        QByteArray body = "<< /Title " + pdfTextString(entry.caption) + " /Parent " + pdfReference(parent);
        // Siblings are linked both ways by their reserved numbers; the first has no /Prev and the
        // last no /Next.
        if (i > 0)
            body += " /Prev " + pdfReference(entries[i - 1].object);
        if (i + 1 < entries.size())
            body += " /Next " + pdfReference(entries[i + 1].object);
        if (!entry.children.empty())
            body += " /First " + pdfReference(entry.children.front().object) + " /Last " +
                    pdfReference(entry.children.back().object) + " /Count " +
                    QByteArray::number(entry.descendants());
        // /XYZ with null left, top and zoom changes only the page and keeps the reader's position
        // and zoom.
        body += " /Dest [" + pdfReference(entry.page) + " /XYZ null null null] >>";
        writer.write(entry.object, body);
        write(entry.children, entry.object, writer);
    }
}

} // namespace

int writePdfOutline(PdfObjectWriter& writer, const TppOutlineNode& root, const QHash<int, int>& pageObjects) {
    Entry top;
    top.children = keptEntries(root, pageObjects);
    // With no kept entry, nothing is reserved or written and 0 is returned.
    if (top.children.empty())
        return 0;
    const int outlines = writer.reserve();
    number(top.children, writer);
    writer.write(outlines, "<< /Type /Outlines /First " + pdfReference(top.children.front().object) +
                               " /Last " + pdfReference(top.children.back().object) + " /Count " +
                               QByteArray::number(top.descendants()) + " >>");
    write(top.children, outlines, writer);
    return outlines;
}
