/*
 * Defines the expression nodes for a literal, a variable read and a type cast. A literal works out
 * its number and its truth once, at construction. A variable node reads its variable's current
 * value on each evaluation.
 */
#include "TraValueNodes.h"

#include "TraConversions.h"

TraLiteralNode::TraLiteralNode(const TraValue& value) : TraLiteralNode(value, value.type()) {}

TraLiteralNode::TraLiteralNode(const TraValue& value, TraDataType dataType)
    : TraExpressionNode(dataType, value.type(), quint8(traitsOfType(value.type()) | Constant)), value_(value),
      number_(readNumber(value).value_or(0)), condition_(isTrueCondition(value)) {}

TraVariableNode::TraVariableNode(TraVariable* variable)
    : TraExpressionNode(variable->value.type(), variable->value.type(), traitsOfType(variable->value.type())),
      variable_(variable) {}

long double TraVariableNode::evalNumber() {
    return readNumber(variable_->value).value_or(0);
}

bool TraVariableNode::evalCondition() {
    return isTrueCondition(variable_->value);
}

TraTypeCastNode::TraTypeCastNode(TraDataType castType, TraExpressionPtr operand)
    : TraExpressionNode(operand->dataType(), castType, 0), castType_(castType), operand_(std::move(operand)) {
}

void TraTypeCastNode::evaluate(TraValue& out) {
    operand_->evaluate(out);
    // An operand of any other type becomes no value (daUnknown) rather than being converted.
    if (out.type() != castType_)
        out.clear();
}
