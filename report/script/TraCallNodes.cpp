/*
 * Runs calls made from a script: TraScriptCallNode calls a routine compiled from script source,
 * and TraBuiltinCallNode calls a built-in system function. The script call decides once, in its
 * constructor, how each argument is passed: as a raw integer, as a long double, or as a general
 * value. When every argument is numeric and there are at most four, a fast path skips TraValue
 * temporaries. Both paths evaluate every argument before filling the callee's parameters, run the
 * body inside an activation, copy var parameters back into writable variable arguments, and read
 * the result before the activation ends.
 */
#include "TraCallNodes.h"

#include "TraConversions.h"
#include "TraProgram.h"

#include <array>
#include <vector>

namespace {

TraDataType resultTypeOf(const TraProgram& program) {
    // A routine without a Result variable is treated as a procedure, with type daUnknown.
    return program.result() ? program.result()->value.type() : daUnknown;
}

void copyBack(TraExpressionNode& argument, const TraValue& parameter, const TraEnvironment& environment) {
    TraVariable* variable = argument.variable();
    // Only a variable argument that is not read-only receives the var parameter back; a constant
    // or an expression argument is left alone.
    if (variable && !variable->readOnly)
        assignConverted(variable->value, parameter, environment);
}

} // namespace

TraScriptCallNode::TraScriptCallNode(TraProgram* callee, std::vector<TraExpressionPtr> arguments,
                                     const TraEnvironment& environment)
    : TraExpressionNode(resultTypeOf(*callee), resultTypeOf(*callee),
                        callee->result() ? traitsOfType(resultTypeOf(*callee)) : quint8(0)),
      callee_(callee), arguments_(std::move(arguments)), environment_(environment) {
    for (size_t i = 0; i < arguments_.size(); ++i) {
        const TraDataType parameter = callee_->parameter(int(i))->value.type();
        const TraExpressionNode& argument = *arguments_[i];
        Passing passing = Passing::Value;
        // Integer passing needs an Integer parameter and an argument that is always an integer;
        // e.g. a Single argument into an Integer parameter falls to Number passing instead,
        // provided it is always a number.
        if (parameter == daInteger && argument.alwaysInteger())
            passing = Passing::Integer;
        else if (argument.alwaysNumber() &&
                 (parameter == daSingle || parameter == daDouble || parameter == daExtended ||
                  parameter == daInteger) &&
                 (argument.valueType() == daInteger || argument.valueType() == daSingle ||
                  argument.valueType() == daDouble || argument.valueType() == daExtended))
            passing = Passing::Number;
        passing_.push_back(passing);
        // A single general argument turns off the fast path for the whole call.
        allNumbers_ = allNumbers_ && passing != Passing::Value;
        // Kept so that the fast path scans for var parameters only when there are some.
        anyVar_ = anyVar_ || callee_->isVarParameter(int(i));
    }
}

// Every argument is evaluated before any is passed: an argument that calls
// the same routine must not overwrite a parameter already passed. The result
// is read before the activation ends, since a nested run restores its
// caller's storage, Result included, when it leaves.
template <typename ReadResult> auto TraScriptCallNode::call(ReadResult readResult) {
    // Fast-path arguments are held in a fixed array of four on the stack; a call with a fifth
    // argument takes the general path.
    constexpr size_t kInline = 4;
    const size_t count = arguments_.size();
    if (allNumbers_ && count <= kInline) {
        // Each slot holds either the integer or the long double, as chosen by that argument's
        // passing.
        union Number {
            qint32 integer;
            long double real;
        } numbers[kInline];
        for (size_t i = 0; i < count; ++i) {
            if (passing_[i] == Passing::Integer)
                numbers[i].integer = arguments_[i]->evalInteger();
            else
                numbers[i].real = arguments_[i]->evalNumber();
        }
        // The activation begins only after every argument has been read, which keeps the ordering
        // rule above.
        TraProgram::Activation activation(*callee_);
        for (size_t i = 0; i < count; ++i) {
            if (passing_[i] == Passing::Integer)
                callee_->parameter(int(i))->value.setInteger(numbers[i].integer);
            else
                storeNumber(callee_->parameter(int(i))->value, numbers[i].real);
        }
        callee_->runBody();
        if (anyVar_)
            for (size_t i = 0; i < count; ++i)
                if (callee_->isVarParameter(int(i)))
                    copyBack(*arguments_[i], callee_->parameter(int(i))->value, environment_);
        return readResult(*callee_);
    }
    // On the general path, argument values are collected first and then converted into the
    // parameters' types inside the activation.
    std::vector<TraValue> values(count);
    for (size_t i = 0; i < count; ++i)
        arguments_[i]->evaluate(values[i]);
    TraProgram::Activation activation(*callee_);
    for (size_t i = 0; i < count; ++i)
        assignConverted(callee_->parameter(int(i))->value, values[i], environment_);
    callee_->runBody();
    // Unlike the fast path, this one checks every parameter for var without consulting anyVar_.
    for (size_t i = 0; i < count; ++i)
        if (callee_->isVarParameter(int(i)))
            copyBack(*arguments_[i], callee_->parameter(int(i))->value, environment_);
    return readResult(*callee_);
}

void TraScriptCallNode::evaluate(TraValue& out) {
    // A routine without Result yields a cleared value.
    call([&out](const TraProgram& callee) {
        if (callee.result())
            out = callee.result()->value;
        else
            out.clear();
    });
}

qint32 TraScriptCallNode::evalInteger() {
    // Reads Result as an integer straight from the callee, with no TraValue copy.
    return call([](const TraProgram& callee) { return callee.result()->value.integer(); });
}

long double TraScriptCallNode::evalNumber() {
    // A Result that readNumber cannot read as a number gives 0.
    return call([](const TraProgram& callee) { return readNumber(callee.result()->value).value_or(0); });
}

TraBuiltinCallNode::TraBuiltinCallNode(std::shared_ptr<const TraSystemFunction> function,
                                       std::vector<TraExpressionPtr> arguments,
                                       const TraEnvironment& environment)
    : TraExpressionNode(function->resultType, function->resultType,
                        function->isFunction ? traitsOfType(function->resultType) : quint8(0)),
      function_(std::move(function)), arguments_(std::move(arguments)), environment_(environment) {}

void TraBuiltinCallNode::evaluate(TraValue& out) {
    const std::vector<TraFormalParameter>& formals = function_->parameters;
    std::array<TraValue, kMaxParameters> params;
    // At most kMaxParameters formals are prepared; a formal without a matching argument keeps its
    // typed initial value, e.g. a function with three formals called with two leaves the third at
    // its initial value.
    for (size_t i = 0; i < formals.size() && i < params.size(); ++i) {
        params[i] = TraValue::initial(formals[i].type, 0, formals[i].enumType);
        if (i < arguments_.size()) {
            TraValue argument;
            arguments_[i]->evaluate(argument);
            assignConverted(params[i], argument, environment_);
        }
    }
    // The output starts as the initial value of the result type, and the body writes into it
    // through the call record.
    out = TraValue::initial(function_->resultType, 0, function_->resultEnumType);
    TraBuiltinCall call{params.data(), out, environment_};
    function_->body(call);
    // Var copy-back covers only the formals that received an argument.
    for (size_t i = 0; i < formals.size() && i < arguments_.size(); ++i)
        if (formals[i].isVar)
            copyBack(*arguments_[i], params[i], environment_);
    // A procedure's body may have written to out, but the caller always gets a cleared value.
    if (!function_->isFunction)
        out.clear();
}
