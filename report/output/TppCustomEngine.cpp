#include "TppCustomEngine.h"

namespace {

// Clears the flag when the scope ends, also through an exception.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

TppCustomEngine::TppCustomEngine(OwnedComponent* owner)
    : TppCacheable(owner), page_(std::make_unique<TppPage>()) {}

TppCustomEngine::~TppCustomEngine() {
    markDestroying();
}

void TppCustomEngine::GeneratePages(TppPageRequest& request, TppPublisher& publisher) {
    if (generating_)
        return;
    const FlagScope generating(generating_);
    Generate(request, publisher);
}

void TppCustomEngine::Reset() {
    page_->ResetPage();
    state_.absolutePageNo = state_.absolutePageCount = state_.pageNo = state_.pageCount = state_.column = 0;
    state_.passes = {};
    state_.stopped = false;
    state_.reportBandCount = state_.pageBandCount = 0;
    state_.completed = false;
}
