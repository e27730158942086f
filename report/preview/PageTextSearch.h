#pragma once

#include <QList>
#include <QString>

class TppPage;

// The text commands of a page whose text (a memo's wrapped lines too) holds
// `text`, compared without regard to case, by their index among the page's
// draw commands in drawing order. An empty text is found nowhere.
QList<int> textHits(const TppPage& page, const QString& text);

// Where a search stands: the page of the last hit and its place in that
// page's hits (-1: none yet).
struct TextHit {
    int page = 0;
    int command = -1;
    friend bool operator==(const TextHit&, const TextHit&) = default;
};

// The hit after (or before) `from` among `hits` on page `page`: the first
// (last) of the page when `from` lies on another page; none (-1) when the
// page has no further hit in that direction.
int nextHitOnPage(const QList<int>& hits, int page, const TextHit& from, bool forward);
