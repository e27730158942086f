/*
 * Creates the engine with an empty page and keeps GeneratePages from being re-entered while it
 * runs, so a nested request returns at once. Reset puts the page and the run counters back to
 * their starting values.
 */
#include "TppCustomEngine.h"

#include <QScopedValueRollback>

TppCustomEngine::TppCustomEngine(OwnedComponent* owner)
    : TppCacheable(owner), page_(std::make_unique<TppPage>()) {}

TppCustomEngine::~TppCustomEngine() {
    markDestroying();
}

void TppCustomEngine::GeneratePages(TppPageRequest& request, TppPublisher& publisher) {
    if (generating_)
        return;
    // Cleared when the call ends, also through an exception.
    const QScopedValueRollback<bool> generating(generating_, true);
    Generate(request, publisher);
}

void TppCustomEngine::Reset() {
    page_->ResetPage();
    // printDateTime and the free-area position are left as they were.
    state_.absolutePageNo = state_.absolutePageCount = state_.pageNo = state_.pageCount = state_.column = 0;
    state_.passes = {};
    state_.stopped = false;
    state_.reportBandCount = state_.pageBandCount = 0;
    state_.completed = false;
}
