/*
 * Finds the text commands on one page that contain a search string, and steps from a current hit
 * to the next or previous one. A preview search can then move through a page's hits before it
 * turns to another page.
 */
#include "PageTextSearch.h"

#include "TppDrawText.h"
#include "TppPage.h"

QList<int> textHits(const TppPage& page, const QString& text) {
    QList<int> hits;
    if (text.isEmpty())
        return hits;
    for (int index = 0; index < page.DrawCommandCount(); ++index) {
        const auto* command = dynamic_cast<const TppDrawText*>(page.DrawCommand(index));
        if (!command)
            continue;
        // A memo's wrapped lines are joined with newlines, so a search text holding a newline can
        // match across two lines. A command matching in both Text and WrappedText is listed once.
        if (command->Text.contains(text, Qt::CaseInsensitive) ||
            command->WrappedText.join(QLatin1Char('\n')).contains(text, Qt::CaseInsensitive))
            hits << index;
    }
    return hits;
}

int nextHitOnPage(const QList<int>& hits, int page, const TextHit& from, bool forward) {
    if (hits.isEmpty())
        return -1;
    // With no hit yet, or a hit on another page, the search starts at the page's first hit going
    // forward or at its last hit going back.
    if (from.page != page || from.command < 0)
        return forward ? hits.first() : hits.last();
    if (forward) {
        // The hits are ascending, as textHits adds indexes in order. For example, with hits {2, 5,
        // 9} and the current hit at 5, forward gives 9 and backward gives 2.
        for (int hit : hits)
            if (hit > from.command)
                return hit;
    } else {
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit)
            if (*hit < from.command)
                return *hit;
    }
    return -1;
}
