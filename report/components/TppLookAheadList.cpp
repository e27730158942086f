/*
 * Keeps one TppDrawVariable per look-ahead scope and broadcasts each stored text from the owner as
 * a ciLookAheadValue notice. The index open_ marks the first entry still listening. Store for a
 * later key stops the listeners it passes and moves open_ forward. Draw gives a command the stored
 * text and, in the first pass, makes it listen for later values of the same key.
 */
#include "TppLookAheadList.h"

#include "CalculationSupport.h"
#include "TppDrawVariable.h"
#include "TppValueListener.h"

TppLookAheadList::TppLookAheadList(TppCommunicator& owner) : owner_(owner) {}

TppLookAheadList::~TppLookAheadList() {
    Release();
}

void TppLookAheadList::Store(const QString& key, int serial, const QString& text) {
    // Only entries from open_ on are searched; each entry passed over stops listening, because its
    // scope has ended.
    size_t index = open_;
    for (; index < entries_.size() && entries_[index]->ValueKey != key; ++index)
        if (TppValueListener* listener = entries_[index]->ValueListener())
            listener->ClearFilter();
    if (index < entries_.size()) {
        open_ = index;
        TppEventParams params{key, serial, text};
        owner_.BroadcastEvent(&owner_, ciLookAheadValue, &params);
        return;
    }
    // A key stored before and closed since keeps its text; it cannot open again.
    for (const auto& entry : entries_)
        if (entry->ValueKey == key)
            return;
    auto entry = std::make_unique<TppDrawVariable>();
    entry->Text = text;
    entry->ValueKey = key;
    entry->ValueSerial = serial;
    entry->SetAwaitsValue(true);
    // The new entry listens before the broadcast below, so it takes the text as well.
    entry->ValueListener()->ListenTo(&owner_, ciLookAheadValue);
    entries_.push_back(std::move(entry));
    open_ = entries_.size() - 1;
    // Commands drawn for the scope before its first value take it too.
    TppEventParams params{key, serial, text};
    owner_.BroadcastEvent(&owner_, ciLookAheadValue, &params);
}

std::optional<QString> TppLookAheadList::TextFor(const QString& key) const {
    for (const auto& entry : entries_)
        if (entry->ValueKey == key)
            return entry->Text;
    return std::nullopt;
}

void TppLookAheadList::Draw(TppDrawCommand& command, const QString& key, bool firstPass) const {
    auto* variable = dynamic_cast<TppDrawVariable*>(&command);
    if (!variable)
        return;
    // The text shows a value known only later, not the one held now.
    variable->Value = QVariant();
    if (const auto text = TextFor(key))
        variable->Text = *text;
    if (!firstPass)
        return;
    variable->SetAwaitsValue(true);
    variable->ValueKey = key;
    variable->ValueListener()->ListenTo(&owner_, ciLookAheadValue);
}

void TppLookAheadList::Release() {
    for (const auto& entry : entries_)
        if (TppValueListener* listener = entry->ValueListener())
            listener->ClearFilter();
    // With open_ past the end, a later Store searches no open entries.
    open_ = entries_.size();
}
