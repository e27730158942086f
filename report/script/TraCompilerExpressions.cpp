/*
 * Compiles expressions by recursive descent: compileExpression calls compileSimpleExpression,
 * which chains terms joined by non-multiplicative operators; compileTerm chains factors joined by
 * multiplicative operators; compileFactor handles unary operators, parentheses, literals, type
 * casts and names. Each binary step goes through compileBinary, which type-checks both operands
 * and fails at the right operand's first token. compileValueName resolves a bare name in a fixed
 * order and hands object values to compileMemberTail, which chains members on their static class;
 * finishObjectStatement turns such a chain into a call statement or an assignment. Chains and
 * recursion open Nesting levels, so depth stays under kMaxNesting.
 */
#include "TraCompiler.h"

#include "TraBridgeNodes.h"
#include "TraCodeModule.h"
#include "TraEnumerations.h"
#include "TraOperatorNodes.h"
#include "TraProgram.h"
#include "TraSystemConstants.h"
#include "TraValueNodes.h"

namespace {

// compileFactor accepts only these token types as the first token of an operand; anything else
// stops compiling with an error at that token.
constexpr TraTokenSet kOperandStart{ttIdentifier, ttNumber, ttString, ttType, ttLParen, ttUnary};

// All name tables are looked up with lower-cased keys, so "Result", "RESULT" and "result" find the
// same entry.
QByteArray key(const QByteArray& name) {
    return name.toLower();
}

// Variant and unknown operands pass this check, as do real-like types.
bool takesUnaryMinus(TraDataType type) {
    return isRealLike(type) || type == daVariant || type == daUnknown;
}
bool takesLogic(TraDataType type) {
    return type == daBoolean || type == daVariant || type == daUnknown;
}

} // namespace

// daUnknown as `required` skips the type check. A failed check is reported at the expression's
// first token, taken before compiling, not at the token where it ends.
TraExpressionPtr TraCompiler::compileExpression(TraDataType required, TraTokenSet ends) {
    const TraToken* start = peek();
    TraExpressionPtr node = compileSimpleExpression(ends);
    if (required != daUnknown && !typesCompatible(node->dataType(), required))
        fail(start, 1);
    return node;
}

// Builds a left-leaning tree: "a - b - c" becomes ((a - b) - c). After each term the next token
// must be an operator or one of `ends`; a token from `ends` is pushed back so the caller can
// consume it.
TraExpressionPtr TraCompiler::compileSimpleExpression(TraTokenSet ends) {
    TraExpressionPtr left = compileTerm(ends);
    // One Nesting serves the whole chain and gains a level per operator, so a chain of more than
    // kMaxNesting operators fails; its destructor releases every level on return or on Stop.
    Nesting chain(*this);
    for (;;) {
        const TraToken* token = next();
        // A ")" that cannot end this expression gets error 8 instead of the generic
        // unexpected-token error from expect.
        if (token && token->type == ttRParen && !ends.contains(ttRParen))
            fail(token, 8);
        expect(token, TraTokenSet{ttOperator} | ends);
        if (ends.contains(token->type)) {
            back();
            return left;
        }
        chain.open(token);
        const TraToken* rightStart = peek();
        TraExpressionPtr right = compileTerm(ends);
        left = compileBinary(token, std::move(left), std::move(right), rightStart);
    }
}

// Stops without an error on any token that is not multiplicative, leaving it to
// compileSimpleExpression, which checks it. A multiplicative token listed in `ends` also stops the
// term.
TraExpressionPtr TraCompiler::compileTerm(TraTokenSet ends) {
    TraExpressionPtr left = compileFactor(ends);
    Nesting chain(*this);
    for (;;) {
        const TraToken* token = next();
        if (!token || !isMultiplicativeOperator(token->type) || ends.contains(token->type)) {
            back();
            return left;
        }
        chain.open(token);
        const TraToken* rightStart = peek();
        TraExpressionPtr right = compileFactor(ends);
        left = compileBinary(token, std::move(left), std::move(right), rightStart);
    }
}

// Unary operators bind tightest: "-a * b" is "(-a) * b", "2 * -3" is 2 * (-3).
TraExpressionPtr TraCompiler::compileFactor(TraTokenSet ends) {
    const TraToken* token = next();
    expect(token, kOperandStart);
    // Each factor opens a level, including each operand of a unary operator, so "- - - x" uses
    // four levels.
    const Nesting nesting(*this, token);
    switch (token->type) {
    case ttMinus:
    case ttPlus:
    case ttNot: {
        TraExpressionPtr operand = compileFactor(ends);
        // "not" needs a logic operand; "-" and "+" need one that takesUnaryMinus accepts. A
        // mismatch is reported at the operator.
        const bool fits =
            token->type == ttNot ? takesLogic(operand->dataType()) : takesUnaryMinus(operand->dataType());
        if (!fits)
            fail(token, 1);
        // The lexical minus and plus become their unary token types for makeUnaryNode; "not" keeps
        // its type.
        const TraTokenType op = token->type == ttMinus  ? ttUnaryMinus
                                : token->type == ttPlus ? ttUnaryPlus
                                                        : ttNot;
        return makeUnaryNode(op, std::move(operand), environment());
    }
    case ttLParen: {
        // Inside parentheses only ")" may end the expression, so an outer end token such as ","
        // fails there. The member tail then allows "(x as TFoo).Caption".
        TraExpressionPtr inner = compileSimpleExpression({ttRParen});
        expect(next(), {ttRParen});
        return compileMemberTail(std::move(inner));
    }
    case ttNumber:
        // The token's data type decides the literal: an integer token keeps its integer value, any
        // other number becomes an Extended literal.
        return std::make_unique<TraLiteralNode>(token->dataType == daInteger
                                                    ? TraValue::ofInteger(token->intValue)
                                                    : TraValue::ofExtended(token->floatValue));
    case ttString:
        return std::make_unique<TraLiteralNode>(TraValue::ofString(token->text));
    case ttType: {
        if (token->dataType == daClass) {
            auto cls = std::make_unique<TraClassReferenceNode>(token->classRef);
            const TraToken* after = peek();
            // "TStringList.Create": a member of the class itself.
            if (!after || after->type != ttLParen)
                return compileMemberTail(std::move(cls));
            // "TFoo(x)" is compiled as a checked cast, the same node that "x as TFoo" produces,
            // and may be followed by members.
            next();
            TraExpressionPtr operand = compileSimpleExpression({ttRParen});
            expect(next(), {ttRParen});
            return compileMemberTail(std::make_unique<TraAsNode>(std::move(operand), std::move(cls),
                                                                 token->classRef, environment()));
        }
        // Enum and Boolean type names cannot be used as casts; error 9 is reported at the type
        // name.
        if (token->dataType == daEnum || token->dataType == daBoolean || token->dataType == daClass)
            fail(token, 9);
        // Other type names need parentheses around one operand; no member tail follows the
        // resulting cast node.
        expect(next(), {ttLParen});
        TraExpressionPtr operand = compileSimpleExpression({ttRParen});
        expect(next(), {ttRParen});
        return std::make_unique<TraTypeCastNode>(token->dataType, std::move(operand));
    }
    default:
        return compileValueName(token);
    }
}

TraExpressionPtr TraCompiler::compileBinary(const TraToken* op, TraExpressionPtr left, TraExpressionPtr right,
                                            const TraToken* rightStart) {
    // "is" and "as" need an object, class, variant or unknown on the left and a class on the
    // right. Every other operator needs compatible operand types, and "and" and "or" additionally
    // need logic operands on both sides.
    const TraDataType l = left->dataType();
    const TraDataType r = right->dataType();
    if (op->type == ttIs || op->type == ttAs) {
        const bool objectLeft = l == daObject || l == daClass || l == daVariant || l == daUnknown;
        if (!objectLeft || r != daClass)
            fail(rightStart, 1);
        if (op->type == ttIs)
            return std::make_unique<TraIsNode>(std::move(left), std::move(right), environment());
        // The class named on the right becomes the static class of the "as" node, so members after
        // it are looked up on that class.
        const ClassInfo* cls = right->staticClass();
        return std::make_unique<TraAsNode>(std::move(left), std::move(right), cls, environment());
    }
    if (!typesCompatible(l, r))
        fail(rightStart, 1);
    // "and" and "or" are logic only; on numbers they would give a meaningless 0.
    if ((op->type == ttAnd || op->type == ttOr) && (!takesLogic(l) || !takesLogic(r)))
        fail(rightStart, 1);
    return makeBinaryNode(op->type, std::move(left), std::move(right), environment());
}

// The order decides which meaning wins: a variable hides a report object of the same name, which
// hides a constant, and so on. Script routines and builtins are taken only when they are
// functions, so a procedure name used in an expression falls through to the enum lookup and then
// to error 11.
TraExpressionPtr TraCompiler::compileValueName(const TraToken* name) {
    if (TraVariable* variable = findVariable(name->text))
        return compileMemberTail(std::make_unique<TraVariableNode>(variable));
    if (TraExpressionPtr object = findReportObject(name))
        return compileMemberTail(std::move(object));
    if (TraExpressionPtr constant = findConstant(name->text))
        return constant;
    if (const std::optional<TraValue> system = findSystemConstant(name->text))
        return std::make_unique<TraLiteralNode>(*system);
    // Only the routine is passed here; compileCall reads its argument list.
    if (TraProgram* routine = findScriptRoutine(name->text, true))
        return compileCall(routine, nullptr);
    if (std::shared_ptr<const TraSystemFunction> builtin = TraSystemFunctions::find(name->text);
        builtin && builtin->isFunction)
        return compileCall(nullptr, builtin);
    // An enum value named in the Boolean table becomes a Boolean literal, ordinal 0 giving False;
    // any other becomes an Enum literal with its type index.
    if (const std::optional<TraEnumValueRef> enumValue = TraEnumerations::findValue(name->text)) {
        TraValue value;
        if (enumValue->typeIndex == TraEnumerations::kBoolean)
            value.setBoolean(enumValue->ordinal != 0);
        else
            value.setEnum(enumValue->typeIndex, enumValue->ordinal);
        return std::make_unique<TraLiteralNode>(value);
    }
    fail(name, 11);
}

// Formal types come from the current values of a script routine's parameters or from the builtin's
// declared list. A routine without formals is called without parentheses; a "(" after it is left
// for the caller.
TraExpressionPtr TraCompiler::compileCall(TraProgram* script,
                                          std::shared_ptr<const TraSystemFunction> builtin) {
    std::vector<TraDataType> formals;
    if (script) {
        for (int i = 0; i < script->parameterCount(); ++i)
            formals.push_back(script->parameter(i)->value.type());
    } else {
        for (const TraFormalParameter& formal : builtin->parameters)
            formals.push_back(formal.type);
    }
    std::vector<TraExpressionPtr> arguments;
    if (!formals.empty()) {
        expect(next(), {ttLParen});
        // For "f(a, b)" with two formals the first argument must end at "," and the second at ")".
        // "f(a, b, c)" fails at the second ",", which is neither an operator nor ")".
        for (size_t i = 0; i < formals.size(); ++i) {
            const TraTokenSet argumentEnds =
                i + 1 < formals.size() ? TraTokenSet{ttComma} : TraTokenSet{ttRParen};
            const TraToken* start = peek();
            // A ")" before the last argument closes the list too early: the expression ends there
            // and the check below names the "," that is missing, not an unmatched parenthesis.
            TraExpressionPtr argument = compileSimpleExpression(argumentEnds | TraTokenSet{ttRParen});
            if (!typesCompatible(argument->dataType(), formals[i]))
                fail(start, 1);
            arguments.push_back(std::move(argument));
            expect(next(), argumentEnds);
        }
    }
    if (script) {
        // The callee is recorded with dependOn, as are globals found in other programs.
        program_.dependOn(script);
        return std::make_unique<TraScriptCallNode>(script, std::move(arguments), environment());
    }
    return std::make_unique<TraBuiltinCallNode>(std::move(builtin), std::move(arguments), environment());
}

// Looks first at Result, which exists only when the program has one, then at parameters, locals
// and finally module globals. A global whose owner is this program is not returned from the module
// lookup.
TraVariable* TraCompiler::findVariable(const QByteArray& name) {
    const QByteArray lower = key(name);
    if (program_.result_ && lower == "result")
        return program_.result_;
    if (TraVariable* parameter = program_.parameterNames_.value(lower))
        return parameter;
    if (TraVariable* local = program_.localNames_.value(lower))
        return local;
    if (TraCodeModule* module = program_.module()) {
        const TraCodeModule::Global global = module->findGlobalVariable(name);
        if (global.variable && global.owner != &program_) {
            program_.dependOn(global.owner);
            return global.variable;
        }
    }
    return nullptr;
}

// Checks the program's own constants first, then module constants owned by other programs. The
// constant becomes a literal node built from its value, so no member tail follows it.
TraExpressionPtr TraCompiler::findConstant(const QByteArray& name) {
    const TraVariable* constant = program_.constantNames_.value(key(name));
    if (!constant) {
        if (TraCodeModule* module = program_.module()) {
            const TraCodeModule::Global global = module->findGlobalConstant(name);
            if (global.variable && global.owner != &program_) {
                program_.dependOn(global.owner);
                constant = global.variable;
            }
        }
    }
    if (!constant)
        return nullptr;
    return std::make_unique<TraLiteralNode>(constant->value);
}

// A routine may call itself: its header is compiled before its body.
TraProgram* TraCompiler::findScriptRoutine(const QByteArray& name, bool functionsOnly) {
    // Inside a routine, its own name matches the program itself without a module lookup. With
    // `functionsOnly`, a routine whose type is not ttFunction gives null.
    TraProgram* routine = nullptr;
    if (program_.role() == TraProgram::Role::Routine && key(name) == key(program_.programName_))
        routine = &program_;
    else if (TraCodeModule* module = program_.module())
        routine = module->findGlobalRoutine(name);
    if (routine && functionsOnly && routine->programType() != ttFunction)
        return nullptr;
    return routine;
}
// ---- objects and their members ----------------------------------------------

TraExpressionPtr TraCompiler::findReportObject(const TraToken* name) {
    // Without a module there are no report objects. The node keeps the module, the name as written
    // and the object found.
    TraCodeModule* module = program_.module();
    if (!module)
        return nullptr;
    TppCommunicator* object = module->findReportObject(name->text);
    if (!object)
        return nullptr;
    return std::make_unique<TraReportObjectNode>(*module, name->text, object);
}

// After an object: ".Member", "[index]" of an indexed default ... chain on the
// class the compiler knows; a member that class lacks is an error at its name.
TraExpressionPtr TraCompiler::compileMemberTail(TraExpressionPtr node) {
    // Each loop step handles one "." or "[" and opens one level. The current node's static class
    // decides which members exist.
    Nesting chain(*this);
    for (;;) {
        const TraToken* token = peek();
        if (!token || (token->type != ttPeriod && token->type != ttLBracket))
            return node;
        const ClassInfo* cls = node->staticClass();
        TraPropRec rec;
        if (token->type == ttLBracket) {
            // "List[i]" is "List.Strings[i]": the "[" opens the default member's index.
            if (!cls || !TraClassManager::getDefaultRec(*cls, rec))
                return node;
            chain.open(token);
        } else {
            next();
            chain.open(token);
            const TraToken* name = next();
            // A member name may be a type token as well as an identifier. A missing member and an
            // event are both reported as error 11 at the name.
            expect(name, {ttIdentifier, ttType});
            if (!cls || !TraClassManager::getPropRec(*cls, name->text, rec) || rec.isEvent())
                fail(name, 11);
        }
        std::vector<TraExpressionPtr> arguments;
        // Arguments are read only for records of type daMethod. Their count is the size of params,
        // less one when hasResult reports a result among them: three params including a result
        // take two arguments.
        if (rec.dataType == daMethod) {
            const size_t formals = rec.params.size() - (hasResult(rec.params) ? 1 : 0);
            if (formals > 0) {
                // Indexed members take their arguments in brackets, other methods in parentheses.
                const TraTokenType open = rec.isIndexed ? ttLBracket : ttLParen;
                const TraTokenType close = rec.isIndexed ? ttRBracket : ttRParen;
                expect(next(), {open});
                for (size_t i = 0; i < formals; ++i) {
                    const TraTokenSet argumentEnds =
                        i + 1 < formals ? TraTokenSet{ttComma} : TraTokenSet{close};
                    const TraToken* start = peek();
                    TraExpressionPtr argument = compileSimpleExpression(argumentEnds | TraTokenSet{close});
                    if (!typesCompatible(argument->dataType(), rec.params[i].dataType))
                        fail(start, 1);
                    arguments.push_back(std::move(argument));
                    expect(next(), argumentEnds);
                }
            }
        }
        const ClassInfo& compiledClass = *cls;
        // Each step wraps the node so far, so "A.B.C" becomes a member node C around a member node
        // B around A.
        node = std::make_unique<TraMemberNode>(std::move(node), compiledClass, std::move(rec),
                                               std::move(arguments), environment());
    }
}

// A statement that starts with an object: "Label1.Caption := 'x'" or a call.
TraStatementPtr TraCompiler::finishObjectStatement(TraExpressionPtr node, TraTokenSet ends) {
    // Without ":=" the chain stands as an expression statement, such as a method call, and the end
    // token is pushed back.
    const TraToken* token = next();
    expect(token, TraTokenSet{ttColonEqual} | ends);
    if (token->type != ttColonEqual) {
        back();
        return std::make_unique<TraExpressionStatement>(std::move(node));
    }
    auto* member = dynamic_cast<TraMemberNode*>(node.get());
    // A writable indexed member becomes an indexed assignment; the value is checked against the
    // type of the member's last parameter.
    if (member && member->rec().isIndexed && !member->rec().isReadOnly) {
        const TraToken* start = peek();
        TraExpressionPtr value = compileExpression(daUnknown, ends);
        if (!typesCompatible(value->dataType(), member->rec().params.back().dataType))
            fail(start, 1);
        std::unique_ptr<TraMemberNode> indexed(static_cast<TraMemberNode*>(node.release()));
        return std::make_unique<TraIndexedAssignment>(std::move(indexed), std::move(value));
    }
    // Anything else must be a property; otherwise error 1 is reported at ":=".
    if (!member || !member->isProperty())
        fail(token, 1);
    TraPropRec rec = member->rec();
    // The object is taken out of the member node and paired with the member's record and the
    // value, so the read node is not kept in the assignment.
    TraExpressionPtr object = member->takeObject();
    const TraToken* start = peek();
    TraExpressionPtr value = compileExpression(daUnknown, ends);
    if (!typesCompatible(value->dataType(), rec.dataType))
        fail(start, 1);
    return std::make_unique<TraMemberAssignment>(std::move(object), std::move(rec), std::move(value),
                                                 environment());
}
