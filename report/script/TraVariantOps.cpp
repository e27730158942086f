/*
 * Implements Variant arithmetic, logic, negation, comparison and conversion for scripts. numberOf
 * is the shared path: it turns a variant of any kind into a number and records whether that number
 * is whole. The operators choose their result kind from that flag and from the operand kinds.
 * Depending on the operation, Empty and Null variants yield Null, stand in as a zero, or raise a
 * conversion error that names their kind.
 */
#include "TraVariantOps.h"

#include "DateTimeDays.h"
#include "DateTimeFormat.h"
#include "NumberFormat.h"
#include "NumberParse.h"
#include "TraConversions.h"
#include "TraOperators.h"
#include "TraRunError.h"

#include <limits>

namespace {

using Kind = TraVariantKind;

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Empty:
        return "Empty";
    case Kind::Null:
        return "Null";
    case Kind::Smallint:
        return "Smallint";
    case Kind::Integer:
        return "Integer";
    case Kind::Single:
        return "Single";
    case Kind::Double:
        return "Double";
    case Kind::Currency:
        return "Currency";
    case Kind::Date:
        return "Date";
    case Kind::String:
        return "String";
    case Kind::Boolean:
        return "Boolean";
    case Kind::Byte:
        return "Byte";
    }
    return "";
}

// The message names the variant's kind and the requested type, for example a variant of type
// String into type Double.
[[noreturn]] void conversionFailed(const TraValue& variant, const char* target) {
    throw TraRunError(QStringLiteral("Could not convert a variant of type %1 into type %2")
                          .arg(QLatin1String(kindName(variant.variantKind())), QLatin1String(target)));
}

bool isWhole(Kind kind) {
    return kind == Kind::Smallint || kind == Kind::Integer || kind == Kind::Byte;
}
bool isNull(Kind kind) {
    return kind == Kind::Empty || kind == Kind::Null;
}

// A number spelled by a variant's text: whole when it reads as an integer.
struct Number {
    long double value = 0;
    bool whole = false;
};

Number numberOf(const TraValue& variant, const TraEnvironment& environment) {
    const Kind kind = variant.variantKind();
    if (isWhole(kind))
        return {(long double)variant.integer(), true};
    if (kind == Kind::String) {
        // Text is trimmed and tried as a 32-bit integer before it is tried as a float with the
        // environment's settings. So ' 42 ' is whole, '4.5' is not, and text that reads as neither
        // raises.
        const QString text = QString::fromLatin1(variant.text()).trimmed();
        if (const std::optional<qint32> whole = parseInt32(text))
            return {(long double)*whole, true};
        if (const std::optional<long double> real = parseFloat(text, environment.settings))
            return {*real, false};
        conversionFailed(variant, "Double");
    }
    // True counts as the whole number 1 and False as 0.
    if (kind == Kind::Boolean)
        return {variant.boolean() ? 1.0L : 0.0L, true};
    if (isNull(kind))
        conversionFailed(variant, "Double");
    // The remaining kinds (Single, Double, Currency and Date) are read as numbers that are not
    // whole.
    return {*readNumber(variant), false};
}

void setWholeOrDouble(TraValue& out, long double value) {
    checkFinite(value);
    // A result within 32-bit range becomes an Integer and anything else a Double, so 3000000000
    // stays a Double.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        out.setVariantInteger(qint32(value));
    else
        out.setVariantDouble(double(value));
}

// The zero that stands in for an empty or null right operand.
TraValue zeroLike(const TraValue& left, const TraValue& right) {
    TraValue zero;
    // The zero takes the left operand's kind, so 'ab' + Null gives 'ab' and 5 + Null gives 5. When
    // the left operand is Empty or Null, the right one is returned unchanged.
    switch (left.variantKind()) {
    case Kind::String:
        zero.setVariantString(QByteArray(""));
        break;
    case Kind::Boolean:
        zero.setVariantBoolean(false);
        break;
    case Kind::Empty:
    case Kind::Null:
        return right;
    default:
        zero.setVariantInteger(0);
        break;
    }
    return zero;
}

} // namespace

long double variantToReal(const TraValue& variant, const TraEnvironment& environment) {
    return numberOf(variant, environment).value;
}

qint32 variantToInteger(const TraValue& variant, const TraEnvironment& environment) {
    const Number n = numberOf(variant, environment);
    // Whole values are taken as they are; others are rounded by roundToInteger.
    return n.whole ? qint32(n.value) : roundToInteger(n.value);
}

qint64 variantToCurrency(const TraValue& variant, const TraEnvironment& environment) {
    // A Currency variant keeps its scaled amount exactly, without passing through a long double.
    if (variant.variantKind() == Kind::Currency)
        return variant.currencyScaled();
    return currencyFromAmount(numberOf(variant, environment).value);
}

QByteArray variantToString(const TraValue& variant, const TraEnvironment& environment) {
    const FormatSettings& settings = environment.settings;
    switch (variant.variantKind()) {
    case Kind::Empty:
    case Kind::Null:
        return {};
    case Kind::Smallint:
    case Kind::Integer:
    case Kind::Byte:
        return QByteArray::number(variant.integer());
    case Kind::Single:
        // Single, Double and Currency get 8, 15 and 18 significant digits; a date uses the 'c'
        // format.
        return formatGeneral(variant.real(), settings, 8).toLatin1();
    case Kind::Double:
        return formatGeneral(variant.real(), settings, 15).toLatin1();
    case Kind::Currency:
        return formatGeneral(variant.currencyAmount(), settings, 18).toLatin1();
    case Kind::Date:
        return formatDateTime(QStringLiteral("c"), dateTimeFromDays(variant.real()), settings).toLatin1();
    case Kind::String:
        return variant.text();
    case Kind::Boolean:
        return variant.boolean() ? QByteArray("True") : QByteArray("False");
    }
    return {};
}

TraValue variantOperate(const TraValue& left, TraValue right, TraTokenType op,
                        const TraEnvironment& environment) {
    // Only the right operand is replaced. A Null left operand still makes the result Null below,
    // while a Null right operand acts as a zero.
    if (isNull(right.variantKind()))
        right = zeroLike(left, right);
    TraValue out;
    if (op == ttAnd || op == ttOr) {
        if (isNull(left.variantKind()) || isNull(right.variantKind())) {
            out.setVariantNull();
        } else if (left.variantKind() == Kind::Boolean && right.variantKind() == Kind::Boolean) {
            out.setVariantBoolean(op == ttAnd ? left.boolean() && right.boolean()
                                              : left.boolean() || right.boolean());
        } else {
            // Operands that are not both Boolean combine bitwise as integers: 6 and 3 gives 2, and
            // 6 or 3 gives 7.
            const qint32 l = variantToInteger(left, environment);
            const qint32 r = variantToInteger(right, environment);
            out.setVariantInteger(op == ttAnd ? (l & r) : (l | r));
        }
        return out;
    }
    const bool isArithmetic =
        op == ttPlus || op == ttMinus || op == ttStar || op == ttSlash || op == ttDiv || op == ttMod;
    if (!isArithmetic) {
        // Operators other than the logical and arithmetic ones give the integer 0 rather than
        // raising.
        out.setVariantInteger(0);
        return out;
    }
    if (isNull(left.variantKind()) || isNull(right.variantKind())) {
        out.setVariantNull();
        return out;
    }
    // Two strings join with +. A string paired with any other kind goes through numberOf, so '1' +
    // 2 gives 3.
    if (op == ttPlus && left.variantKind() == Kind::String && right.variantKind() == Kind::String) {
        out.setVariantString(left.text() + right.text());
        return out;
    }
    const Number l = numberOf(left, environment);
    const Number r = numberOf(right, environment);
    if (op == ttSlash) {
        // A zero divisor gives the integer 0 rather than raising; otherwise / always yields a
        // Double.
        if (r.value == 0)
            out.setVariantInteger(0);
        else {
            const long double q = l.value / r.value;
            checkFinite(q);
            out.setVariantDouble(double(q));
        }
        return out;
    }
    const long double result = arithmetic(l.value, r.value, op);
    if (op == ttDiv || op == ttMod) {
        setWholeOrDouble(out, result);
        return out;
    }
    checkFinite(result);
    const Kind lk = left.variantKind();
    const Kind rk = right.variantKind();
    // Only +, - and * reach this point. Two whole operands give an Integer or a Double by range,
    // and a Date with + or - stays a Date. Currency stays Currency when the other operand is whole
    // or also Currency, so Currency 1.5 + 2 gives Currency 3.5, while Currency + Double gives
    // Double.
    if (l.whole && r.whole)
        setWholeOrDouble(out, result);
    else if ((lk == Kind::Date || rk == Kind::Date) && op != ttStar)
        out.setVariantDate(double(result));
    else if ((lk == Kind::Currency || rk == Kind::Currency) && (l.whole || lk == Kind::Currency) &&
             (r.whole || rk == Kind::Currency))
        out.setVariantCurrency(currencyFromAmount(result));
    else
        out.setVariantDouble(double(result));
    return out;
}

TraValue variantNegate(const TraValue& variant, const TraEnvironment& environment) {
    TraValue out;
    // Currency, Date and floating kinds are negated within their own kind. Strings, whole numbers
    // and Booleans go through numberOf, so -'2.5' gives the Double -2.5 and -True gives the
    // Integer -1.
    switch (variant.variantKind()) {
    case Kind::Empty:
    case Kind::Null:
        out.setVariantNull();
        break;
    case Kind::Currency:
        out.setVariantCurrency(-variant.currencyScaled());
        break;
    case Kind::Date:
        out.setVariantDate(-variant.real());
        break;
    case Kind::Single:
    case Kind::Double:
        out.setVariantDouble(-variant.real());
        break;
    default: {
        const Number n = numberOf(variant, environment);
        if (n.whole)
            setWholeOrDouble(out, -n.value);
        else
            out.setVariantDouble(double(-n.value));
        break;
    }
    }
    return out;
}

bool variantCompare(const TraValue& left, const TraValue& right, TraTokenType op,
                    const TraEnvironment& environment) {
    const Kind lk = left.variantKind();
    const Kind rk = right.variantKind();
    int order = 0;
    if (isNull(lk) || isNull(rk)) {
        // Empty and Null are equal only to each other. Against them only = and <> can be true, and
        // every ordering is false.
        const bool equal = isNull(lk) && isNull(rk);
        return op == ttEqual ? equal : op == ttNe ? !equal : false;
    }
    if (lk == Kind::String && rk == Kind::String) {
        // Strings compare byte by byte, so case counts here, unlike in CompareText.
        order = left.text().compare(right.text());
    } else {
        // The left operand is converted first: it names the failure when both fail.
        const long double l = numberOf(left, environment).value;
        const long double r = numberOf(right, environment).value;
        order = orderOf(l, r);
    }
    return orderSatisfies(order, op);
}
