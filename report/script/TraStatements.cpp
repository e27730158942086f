/*
 * Turns a script assignment into a statement node that is chosen once, when the assignment is
 * built. makeAssignment looks at the type the target variable holds and at what the expression is
 * known to yield, and picks one of these nodes: an integer, number or boolean node that calls the
 * typed evaluator directly, a node that appends in place to a string, or the general converting
 * node. The file also runs for loops, whose bounds are evaluated once, and case statements, whose
 * labels are tried in order.
 */
#include "TraStatements.h"

#include "TraConversions.h"
#include "TraOperatorNodes.h"
#include "TraOperators.h"

namespace {

// The general path: the value is evaluated into a temporary, then assignConverted applies the
// conversion rules for the target's type.
class ConvertingAssignment final : public TraStatementNode {
public:
    ConvertingAssignment(TraVariable* target, TraExpressionPtr value, const TraEnvironment& environment)
        : target_(target), value_(std::move(value)), environment_(environment) {}
    void execute() override {
        TraValue value;
        value_->evaluate(value);
        assignConverted(target_->value, value, environment_);
    }

private:
    TraVariable* target_;
    TraExpressionPtr value_;
    // A reference member, so the environment must outlive the statement node.
    const TraEnvironment& environment_;
};

class IntegerAssignment final : public TraStatementNode {
public:
    IntegerAssignment(TraVariable* target, TraExpressionPtr value)
        : target_(target), value_(std::move(value)) {}
    // Only correct because makeAssignment builds this node only when the expression is always an
    // integer.
    void execute() override { target_->value.setInteger(value_->evalInteger()); }

private:
    TraVariable* target_;
    TraExpressionPtr value_;
};

// Target is fixed at compile time, so the if constexpr chain below reduces to a single branch in
// each instantiation.
template <TraDataType Target> class NumberAssignment final : public TraStatementNode {
public:
    NumberAssignment(TraVariable* target, TraExpressionPtr value, bool exactCurrency)
        : target_(target), value_(std::move(value)), exactCurrency_(exactCurrency) {}
    void execute() override {
        TraValue& target = target_->value;
        if constexpr (Target == daCurrency) {
            // The expression has currency type, so its scaled amount is copied as it is, without
            // going through evalNumber and currencyFromAmount.
            if (exactCurrency_) {
                TraValue value;
                value_->evaluate(value);
                target.setCurrencyScaled(value.currencyScaled());
                return;
            }
        }
        const long double n = value_->evalNumber();
        if constexpr (Target == daInteger) {
            target.setInteger(truncateToInteger(n));
        } else if constexpr (Target == daSingle) {
            // The check runs on the converted value, so a number that is finite as a long double
            // but beyond float's range is still caught.
            const float f = float(n);
            checkFinite(f);
            target.setSingle(f);
        } else if constexpr (Target == daExtended) {
            checkFinite(n);
            target.setExtended(n);
        } else if constexpr (Target == daCurrency) {
            target.setCurrencyScaled(currencyFromAmount(n));
        } else if constexpr (Target == daDouble) {
            const double d = double(n);
            checkFinite(d);
            target.setDouble(d);
        } else {
            const double d = double(n);
            checkFinite(d);
            target.setDateValue(Target, d);
        }
    }

private:
    TraVariable* target_;
    TraExpressionPtr value_;
    bool exactCurrency_;
};

class BooleanAssignment final : public TraStatementNode {
public:
    BooleanAssignment(TraVariable* target, TraExpressionPtr value)
        : target_(target), value_(std::move(value)) {}
    void execute() override { target_->value.setBoolean(value_->evalCondition()); }

private:
    TraVariable* target_;
    TraExpressionPtr value_;
};

class AppendAssignment final : public TraStatementNode {
public:
    AppendAssignment(TraVariable* target, TraExpressionPtr appended, const TraEnvironment& environment)
        : target_(target), appended_(std::move(appended)), environment_(environment) {}
    void execute() override {
        TraValue value;
        appended_->evaluate(value);
        QByteArray& text = target_->value.mutableText();
        // A character adds one byte. The final length is checked before appending, so a string
        // over the limit is never made; for example, 10 bytes plus 'x' is checked as 11.
        const qsizetype added = value.type() == daChar ? 1 : value.text().size();
        environment_.checkStringLength(text.size() + added);
        if (value.type() == daChar)
            text.append(value.character());
        else
            text.append(value.text());
    }

private:
    TraVariable* target_;
    TraExpressionPtr appended_;
    const TraEnvironment& environment_;
};

// Whether a variable of type `target` takes a number of type `source` (the
// table of conversions on assignment; the date types are picky).
bool takesNumber(TraDataType target, TraDataType source) {
    // For example, a daDate target refuses a daTime source, while a daDateTime target takes a
    // daDate source. Pairs that are refused go on to the later cases in makeAssignment.
    const bool sourceIsDate = source == daDateTime || source == daDate || source == daTime;
    switch (target) {
    case daInteger:
    case daSingle:
    case daCurrency:
        return !sourceIsDate;
    case daDouble:
    case daExtended:
        return source != daDate && source != daTime;
    case daDateTime:
        return source != daSingle && source != daCurrency;
    case daDate:
        return source != daSingle && source != daCurrency && source != daTime;
    case daTime:
        return source != daSingle && source != daCurrency;
    default:
        return false;
    }
}

template <TraDataType Target> TraStatementPtr numberAssignment(TraVariable* target, TraExpressionPtr value) {
    // Decided from the expression's static type, once, when the node is built.
    const bool exactCurrency = value->valueType() == daCurrency;
    return std::make_unique<NumberAssignment<Target>>(target, std::move(value), exactCurrency);
}

} // namespace

TraStatementPtr makeAssignment(TraVariable* target, TraExpressionPtr value,
                               const TraEnvironment& environment) {
    // The type of the value the variable holds now is taken as the variable's type.
    const TraDataType type = target->value.type();
    // Tried first, so that integer-to-integer assignments never pass through long double.
    if (type == daInteger && value->alwaysInteger())
        return std::make_unique<IntegerAssignment>(target, std::move(value));
    if (value->alwaysNumber() && takesNumber(type, value->valueType())) {
        switch (type) {
        case daInteger:
            return numberAssignment<daInteger>(target, std::move(value));
        case daSingle:
            return numberAssignment<daSingle>(target, std::move(value));
        case daDouble:
            return numberAssignment<daDouble>(target, std::move(value));
        case daExtended:
            return numberAssignment<daExtended>(target, std::move(value));
        case daCurrency:
            return numberAssignment<daCurrency>(target, std::move(value));
        case daDateTime:
            return numberAssignment<daDateTime>(target, std::move(value));
        case daDate:
            return numberAssignment<daDate>(target, std::move(value));
        case daTime:
            return numberAssignment<daTime>(target, std::move(value));
        default:
            break;
        }
    }
    // Only a boolean expression that never yields none gets the direct node; anything else goes
    // through conversion.
    if (type == daBoolean && value->neverNone() && value->valueType() == daBoolean)
        return std::make_unique<BooleanAssignment>(target, std::move(value));
    // When takeAppendedOperand yields an operand, AppendAssignment adds it to the target's text in
    // place.
    if (TraExpressionPtr appended = takeAppendedOperand(value, target))
        return std::make_unique<AppendAssignment>(target, std::move(appended), environment);
    return std::make_unique<ConvertingAssignment>(target, std::move(value), environment);
}

void TraExpressionStatement::execute() {
    TraValue ignored;
    expression_->evaluate(ignored);
}

qint32 TraForStatement::bound(TraExpressionNode& expression) {
    // A non-integer bound is converted to an integer by the same rules as an assignment.
    if (expression.alwaysInteger())
        return expression.evalInteger();
    TraValue value;
    expression.evaluate(value);
    TraValue integer = TraValue::ofInteger(0);
    assignConverted(integer, value, environment_);
    return integer.integer();
}

void TraForStatement::setControl(qint64 value) {
    if (control_->value.type() == daInteger)
        control_->value.setInteger(qint32(quint32(quint64(value))));
    else
        assignConverted(control_->value, TraValue::ofExtended((long double)value), environment_);
}

void TraForStatement::execute() {
    // Both bounds are evaluated once, before the first turn. The loop counts in qint64, so
    // stepping one past a 32-bit bound cannot overflow and still ends the loop.
    const qint64 start = bound(*start_);
    const qint64 end = bound(*end_);
    const int step = downTo_ ? -1 : 1;
    const qint64 low = downTo_ ? end : start;
    const qint64 high = downTo_ ? start : end;
    qint64 value = start;
    // The control variable is set to the start even when the body never runs; for example, a loop
    // from 3 to 1 that is not downto leaves the control at 3.
    setControl(value);
    // For an integer control, the value is written in place on each turn instead of being
    // converted.
    if (control_->value.type() == daInteger) {
        TraValue& control = control_->value;
        while (value >= low && value <= high) {
            executeAll(body_);
            interruptPoint(environment_);
            value += step;
            control.setInteger(qint32(quint32(quint64(value))));
        }
        return;
    }
    while (value >= low && value <= high) {
        executeAll(body_);
        interruptPoint(environment_);
        value += step;
        setControl(value);
    }
}

bool TraCaseStatement::matches(TraCaseLabel& label, const TraValue& selector) {
    TraValue low;
    label.value->evaluate(low);
    // A single label matches when the ttEqual comparison with the selector is true.
    if (!label.rangeEnd) {
        TraValue equal;
        compare(equal, low, selector, ttEqual, environment_);
        return isTrueCondition(equal);
    }
    TraValue high;
    label.rangeEnd->evaluate(high);
    const std::optional<long double> s = readNumber(selector);
    const std::optional<long double> l = readNumber(low);
    const std::optional<long double> h = readNumber(high);
    // An inclusive range of numbers: a selector of 5 matches 1..10, and so does a selector of 10.
    if (s && l && h)
        return *l <= *s && *s <= *h;
    // A range of characters: 'a'..'z'.
    auto code = [](const TraValue& v) -> int {
        if (v.type() == daChar)
            return quint8(v.character());
        if (v.type() == daString && v.text().size() == 1)
            return quint8(v.text()[0]);
        return -1;
    };
    const int sc = code(selector);
    return sc >= 0 && code(low) >= 0 && code(low) <= sc && sc <= code(high);
}

void TraCaseStatement::execute() {
    TraValue selector;
    selector_->evaluate(selector);
    // A none selector matches nothing, and the else part does not run either.
    if (selector.isNone())
        return;
    // The first label that matches, in source order, wins; the branches after it are not tested.
    for (TraCaseBranch& branch : branches_)
        for (TraCaseLabel& label : branch.labels)
            if (matches(label, selector)) {
                executeAll(branch.body);
                return;
            }
    if (hasElse_)
        executeAll(else_);
}
