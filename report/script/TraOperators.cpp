/*
 * Implements the script's binary and unary operators on TraValue operands, choosing the rule by
 * the left operand's type. operate handles arithmetic, text joining and logic, and compare handles
 * the relational operators and "is"; both clear `out` first, so any operand pair they cannot
 * handle leaves it with no value. Numbers go through operateNumeric, which uses integerArithmetic
 * when both sides are Integers and the extended-precision arithmetic otherwise. Variants are
 * passed on to the variant helpers with the environment.
 */
#include "TraOperators.h"

#include "TraConversions.h"
#include "TraRunError.h"
#include "TraVariantOps.h"

#include <cmath>

namespace {

[[noreturn]] void divisionByZero() {
    throw TraRunError(QStringLiteral("Division by zero"));
}

// Truncates toward zero for "div" and "mod". A magnitude of 2^63 or more does not fit qint64, so
// it raises instead of converting.
qint64 truncatedForDivision(long double value) {
    checkFinite(value);
    const long double whole = std::trunc(value);
    if (std::fabs(whole) >= 9.2233720368547758e18L)
        throw TraRunError(QStringLiteral("Integer overflow"));
    return qint64(whole);
}

void operateNumeric(TraValue& out, const TraValue& left, const TraValue* right, TraTokenType op) {
    // The caller only gets here with a real-like left operand, so readNumber is expected to
    // succeed.
    const long double l = *readNumber(left);
    if (op == ttUnaryPlus || op == ttUnaryMinus) {
        if (left.type() == daInteger)
            out.setInteger(op == ttUnaryMinus ? qint32(0u - quint32(left.integer())) : left.integer());
        else
            setNumericResult(out, op == ttUnaryMinus ? -l : l);
        return;
    }
    if (!right)
        return;
    const std::optional<long double> r = readNumber(*right);
    if (!r)
        return;
    // "/" always takes the extended-precision path, so 7 / 2 gives 3.5 even on two Integers.
    if (left.type() == daInteger && right->type() == daInteger && op != ttSlash) {
        out.setInteger(integerArithmetic(left.integer(), right->integer(), op));
        return;
    }
    setNumericResult(out, arithmetic(l, *r, op));
}

// Text joined to a string can be a string, a single char or a variant converted through the
// environment. Any other type gives no value, so the operation gives none.
std::optional<QByteArray> readText(const TraValue& value, const TraEnvironment& environment) {
    switch (value.type()) {
    case daString:
        return value.text();
    case daChar:
        return QByteArray(1, value.character());
    case daVariant:
        return variantToString(value, environment);
    default:
        return std::nullopt;
    }
}

std::optional<char> readChar(const TraValue& value) {
    if (value.type() == daChar)
        return value.character();
    if (value.type() == daString)
        return value.text().isEmpty() ? '\0' : value.text()[0];
    return std::nullopt;
}

std::optional<bool> readBoolean(const TraValue& value) {
    if (value.type() == daBoolean ||
        (value.type() == daVariant && value.variantKind() == TraVariantKind::Boolean))
        return value.boolean();
    return std::nullopt;
}

} // namespace

long double arithmetic(long double left, long double right, TraTokenType op) {
    switch (op) {
    case ttPlus:
        return left + right;
    case ttMinus:
        return left - right;
    case ttStar:
        return left * right;
    case ttSlash:
        // The Real "/" by zero gives 0 rather than raising.
        return right == 0 ? 0 : left / right;
    // Both sides are truncated before dividing, so 7.9 div 2.5 is 7 div 2 = 3. A divisor such as
    // 0.5 is not 0 but truncates to 0, and this raises.
    case ttDiv: {
        if (right == 0)
            return 0;
        const qint64 divisor = truncatedForDivision(right);
        if (divisor == 0)
            divisionByZero();
        const qint64 quotient = truncatedForDivision(left) / divisor;
        return (long double)quotient;
    }
    case ttMod: {
        const qint64 divisor = truncatedForDivision(right);
        if (divisor == 0)
            divisionByZero();
        // The C++ remainder takes the sign of the left operand, so -7 mod 2 is -1.
        return (long double)(truncatedForDivision(left) % divisor);
    }
    default:
        return 0;
    }
}

qint32 integerArithmetic(qint32 left, qint32 right, TraTokenType op) {
    // The operands are widened to 64 bits, so no sum, difference or product of two 32-bit values
    // can overflow before the result is cut down.
    const qint64 l = left;
    const qint64 r = right;
    qint64 result = 0;
    switch (op) {
    case ttPlus:
        result = l + r;
        break;
    case ttMinus:
        result = l - r;
        break;
    case ttStar:
        result = l * r;
        break;
    case ttDiv:
        // Unlike "mod", "div" by zero gives 0.
        result = r == 0 ? 0 : l / r;
        break;
    case ttMod:
        if (r == 0)
            divisionByZero();
        result = l % r;
        break;
    default:
        break;
    }
    // Keeps the low 32 bits: 2147483647 + 1 gives -2147483648, and -2147483648 div -1 gives
    // -2147483648.
    return qint32(quint32(quint64(result)));
}

bool orderSatisfies(int order, TraTokenType op) {
    switch (op) {
    case ttEqual:
        return order == 0;
    case ttNe:
        return order != 0;
    case ttLt:
        return order < 0;
    case ttGt:
        return order > 0;
    case ttLe:
        return order <= 0;
    case ttGe:
        return order >= 0;
    default:
        // Operators that are not relational, "is" among them, are never satisfied.
        return false;
    }
}

void operate(TraValue& out, const TraValue& left, const TraValue* right, TraTokenType op,
             const TraEnvironment& environment) {
    // Clearing first makes every early return below mean "no value".
    out.clear();
    if (isRealLike(left.type())) {
        operateNumeric(out, left, right, op);
        return;
    }
    switch (left.type()) {
    case daString:
    case daChar: {
        if (!right)
            return;
        if (left.type() == daString) {
            const std::optional<QByteArray> r = readText(*right, environment);
            if (r && op == ttPlus)
                environment.checkStringLength(left.text().size() + r->size());
            if (r)
                out.setString(op == ttPlus ? left.text() + *r : QByteArray(""));
        } else {
            const std::optional<char> r = readChar(*right);
            if (r)
                out.setString(op == ttPlus ? QByteArray(1, left.character()) + QByteArray(1, *r)
                                           : QByteArray(""));
        }
        return;
    }
    case daBoolean: {
        if (op == ttNot) {
            out.setBoolean(!left.boolean());
            return;
        }
        // A missing or non-Boolean right side gives no value. Operators other than and/or give
        // False.
        const std::optional<bool> r = right ? readBoolean(*right) : std::nullopt;
        if (!r)
            return;
        if (op == ttAnd)
            out.setBoolean(left.boolean() && *r);
        else if (op == ttOr)
            out.setBoolean(left.boolean() || *r);
        else
            out.setBoolean(false);
        return;
    }
    case daVariant: {
        if (op == ttUnaryMinus) {
            out = variantNegate(left, environment);
            return;
        }
        if (op == ttUnaryPlus) {
            out = left;
            return;
        }
        if (!right)
            return;
        TraValue r;
        if (!readVariant(*right, r)) {
            // A right side that cannot be read as a variant gives the variant 0 instead of no
            // value.
            out.setVariantInteger(0);
            return;
        }
        out = variantOperate(left, r, op, environment);
        return;
    }
    case daObject:
    case daClass:
        // Any operator on an object or class gives a null object.
        out.setObject(daObject, nullptr);
        return;
    default:
        return;
    }
}

void compare(TraValue& out, const TraValue& left, const TraValue& right, TraTokenType op,
             const TraEnvironment& environment) {
    out.clear();
    if (isRealLike(left.type())) {
        if (const std::optional<long double> r = readNumber(right))
            out.setBoolean(orderSatisfies(orderOf(*readNumber(left), *r), op));
        return;
    }
    switch (left.type()) {
    case daString: {
        const std::optional<QByteArray> r = readText(right, environment);
        if (r)
            out.setBoolean(orderSatisfies(left.text().compare(*r), op));
        return;
    }
    case daChar: {
        const std::optional<char> r = readChar(right);
        if (r)
            out.setBoolean(orderSatisfies(orderOf(quint8(left.character()), quint8(*r)), op));
        return;
    }
    case daBoolean:
    case daEnum: {
        if (left.type() == daBoolean && op != ttIs) {
            if (const std::optional<bool> r = readBoolean(right))
                out.setBoolean(orderSatisfies(orderOf(int(left.boolean()), int(*r)), op));
            else if (right.type() == daEnum)
                out.setBoolean(orderSatisfies(orderOf(left.ordinal(), right.ordinal()), op));
            return;
        }
        if (right.type() == daEnum || right.type() == daBoolean)
            out.setBoolean(orderSatisfies(orderOf(left.ordinal(), right.ordinal()), op));
        return;
    }
    case daVariant: {
        TraValue r;
        if (readVariant(right, r))
            out.setBoolean(variantCompare(left, r, op, environment));
        return;
    }
    case daObject:
    case daClass: {
        if (right.type() != daObject && right.type() != daClass)
            return;
        if (op == ttIs) {
            // No script-visible classes are registered yet; nothing is an instance of none.
            out.setBoolean(false);
            return;
        }
        if (op == ttEqual || op == ttNe)
            out.setBoolean((left.object() == right.object()) == (op == ttEqual));
        return;
    }
    default:
        return;
    }
}
