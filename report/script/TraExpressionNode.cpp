/*
 * Gives expression nodes default typed evaluations that build a full value and then read it;
 * subclasses may override them to avoid building the value.
 */
#include "TraExpressionNode.h"

#include "TraConversions.h"

bool isTrueCondition(const TraValue& value) {
    return (value.type() == daBoolean && value.boolean()) ||
           (value.type() == daVariant && value.variantKind() == TraVariantKind::Boolean && value.boolean());
}

quint8 TraExpressionNode::traitsOfType(TraDataType type) {
    quint8 traits = NeverNone;
    if (type == daInteger)
        traits |= AlwaysInteger;
    if (isRealLike(type))
        traits |= AlwaysNumber;
    return traits;
}

qint32 TraExpressionNode::evalInteger() {
    TraValue value;
    evaluate(value);
    return value.integer();
}

long double TraExpressionNode::evalNumber() {
    TraValue value;
    evaluate(value);
    // A value that does not read as a number gives 0.
    return readNumber(value).value_or(0);
}

bool TraExpressionNode::evalCondition() {
    TraValue value;
    evaluate(value);
    return isTrueCondition(value);
}
