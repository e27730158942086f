/*
 * Lets a look-ahead variable's text be rewritten after its page is made. Setting AwaitsValue
 * creates a TppValueListener that passes each (key, serial, text) notice to ReceiveValue. A notice
 * for ValueKey replaces Text when its serial is newer. A notice for any other key clears the
 * listener's filter, after which MayChangeLater and UpdateText report false.
 */
#include "TppDrawVariable.h"

#include "ClassBuilder.h"
#include "TppValueListener.h"

const ClassInfo& TppDrawVariable::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDrawVariable>("TppDrawVariable", &TppDrawText::staticClassInfo(), [](auto& c) {
            using V = TppDrawVariable;
            c.property("AwaitsValue", &V::AwaitsValue, &V::SetAwaitsValue).withDefault(false);
            c.property(
                "ValueKey", [](const V& v) { return v.ValueKey; },
                [](V& v, const QString& k) { v.ValueKey = k; });
            c.property(
                 "ValueSerial", [](const V& v) { return v.ValueSerial; },
                 [](V& v, int s) { v.ValueSerial = s; })
                .withDefault(0);
        });
    return info;
}

TppDrawVariable::TppDrawVariable(OwnedComponent* owner) : TppDrawText(owner) {}

TppDrawVariable::~TppDrawVariable() {
    markDestroying();
}

void TppDrawVariable::SetAwaitsValue(bool value) {
    awaitsValue_ = value;
    if (value && !listener_)
        listener_ = std::make_unique<TppValueListener>([this](const TppEventParams& params) {
            ReceiveValue(params.value(0).toString(), params.value(1).toInt(), params.value(2).toString());
        });
    else if (!value)
        listener_.reset();
}

void TppDrawVariable::ReceiveValue(const QString& key, int serial, const QString& text) {
    if (key != ValueKey) {
        // Values of another key mean the look-ahead has moved on: this
        // command's value is final.
        if (listener_)
            listener_->ClearFilter();
        return;
    }
    // Only a newer serial replaces the text, so a repeated or late notice cannot bring back an
    // older value. With ValueSerial 3, serials 2 and 3 are ignored and serial 4 is taken.
    if (serial > ValueSerial) {
        Text = text;
        ValueSerial = serial;
    }
}

bool TppDrawVariable::UpdateText() {
    // Text is not recomputed here, because ReceiveValue already writes it. This only reports
    // whether the value may still arrive.
    return MayChangeLater();
}

bool TppDrawVariable::MayChangeLater() const {
    return awaitsValue_ && listener_ && listener_->HasFilter();
}

void TppDrawVariable::Assign(const TppDrawCommand& source) {
    TppDrawText::Assign(source);
    const auto* variable = dynamic_cast<const TppDrawVariable*>(&source);
    if (!variable)
        return;
    ValueKey = variable->ValueKey;
    // SetAwaitsValue gives this command its own listener. That listener is then subscribed to
    // every source the original listener heard, so both commands receive the same notices.
    SetAwaitsValue(variable->awaitsValue_);
    if (awaitsValue_ && variable->listener_)
        for (const auto& [communicator, kind] : variable->listener_->Sources())
            listener_->ListenTo(communicator, kind);
}
