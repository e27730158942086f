/*
 * Decides, for one data-bound text, whether a repeated field value prints again. Refresh runs
 * after each record and decides whether the value is new, PageStarted runs at each new page, and
 * ShouldPrint runs when the component generates and records the printing. CacheFields saves or
 * restores this state for a page generated again. A restored prior value lives in priorHash_ until
 * the next Refresh uses it once.
 */
#include "RepeatedValue.h"

#include "CacheRecord.h"

#include <QHash>

namespace {

// An explicit seed of zero makes the hash depend on the text alone, so a hash written to the cache
// compares with one computed later.
qint64 textHash(const QString& text) {
    return qint64(qHash(text, size_t(0)));
}

} // namespace

void RepeatedValue::Reset() {
    AlreadyPrinted = false;
    FirstPage = -1;
    PriorValue.clear();
    PriorValueSame = false;
    priorHash_.reset();
}

void RepeatedValue::Refresh(const QString& value, bool reset, int absolutePageNo) {
    FieldValue = value;
    // After a restore, the new value is compared with the cached hash, which is then dropped so
    // later records compare text again.
    const bool same = priorHash_ ? textHash(FieldValue) == *priorHash_ : FieldValue == PriorValue;
    priorHash_.reset();
    PriorValue = FieldValue;
    PriorValueSame = same && !reset;
    if (!PriorValueSame)
        FirstPage = absolutePageNo;
}

void RepeatedValue::PageStarted(bool reprintOnSubsequent) {
    if (FirstPage != -1)
        AlreadyPrinted = !reprintOnSubsequent;
}

bool RepeatedValue::ShouldPrint(bool suppressRepeated, bool reprintOnSubsequent, bool onFirstRecord,
                                bool drawComponent, int absolutePageNo) {
    bool print;
    // Example: with the value repeating, suppression and reprinting on, FirstPage 3, page 4 and
    // nothing printed there yet, the value prints once on page 4.
    if (!PriorValueSame || (onFirstRecord && !AlreadyPrinted))
        print = true;
    else if (suppressRepeated)
        print = reprintOnSubsequent && FirstPage < absolutePageNo && !AlreadyPrinted;
    else
        print = drawComponent;
    if (print)
        AlreadyPrinted = true;
    return print;
}

void RepeatedValue::CacheFields(CacheRecord& record) {
    record.field(FirstPage);
    record.field(PriorValueSame);
    record.field(AlreadyPrinted);
    // Packing writes the unused restored hash if there is one, else the hash of PriorValue;
    // unpacking keeps a hash only when it differs from that of PriorValue.
    qint64 hash = priorHash_.value_or(textHash(PriorValue));
    record.field(hash);
    if (record.isUnpacking())
        priorHash_ = hash == textHash(PriorValue) ? std::nullopt : std::optional(hash);
}
