/*
 * Turns one program's source text into its declarations and statement tree. The parser tokenizes
 * the source first, and a token cursor (next, back, peek) then walks those tokens by recursive
 * descent: the "function" or "procedure" header and name, parameters, a const section, a var
 * section, and the begin-end body. At every step the code names the token types it will accept
 * next as a TraTokenSet. expect records an error on the program and throws Stop, which compile
 * catches, so compilation ends at the first failed step. New names are checked case-insensitively
 * against the program's parameters, locals and constants, against system constants, and against
 * the module's globals.
 */
#include "TraCompiler.h"

#include "TraCodeModule.h"
#include "TraCompilerMessages.h"
#include "TraEnumerations.h"
#include "TraProgram.h"
#include "TraSystemConstants.h"
#include "TraValueNodes.h"

namespace {

// The tokens that may start a statement in a statement list; ";" alone is an
// empty statement.
constexpr TraTokenSet kStatementStart{ttIdentifier, ttType, ttLParen, ttCase, ttEnd,
                                      ttFor,        ttIf,   ttRepeat, ttWhile};
// What may follow "then", ":" in a case branch, or "do" ... as one statement.
constexpr TraTokenSet kBranchStart{ttIdentifier, ttBegin, ttCase, ttFor, ttIf, ttRepeat, ttWhile};

// Names are stored and compared under this lowercase key, so "Total" and "TOTAL" are the same
// name.
QByteArray key(const QByteArray& name) {
    return name.toLower();
}

} // namespace

TraCompiler::TraCompiler(TraProgram& program) : program_(program) {}

const TraEnvironment& TraCompiler::environment() const {
    return program_.environment();
}

// ---- token cursor ----------------------------------------------------------

const TraToken* TraCompiler::next() {
    // Reading past the end still advances, so that back() undoes it.
    const std::vector<TraToken>& tokens = parser_.tokens();
    if (pos_ < tokens.size())
        return &tokens[pos_++];
    // Repeated reads past the end leave pos_ at size + 1 rather than growing it. With 4 tokens
    // pos_ stays 5, and a single back() returns to 4, where peek still answers null.
    pos_ = tokens.size() + 1;
    return nullptr;
}

// At the first token there is nothing to undo, so this does nothing.
void TraCompiler::back() {
    if (pos_ > 0)
        --pos_;
}

const TraToken* TraCompiler::peek() const {
    const std::vector<TraToken>& tokens = parser_.tokens();
    return pos_ < tokens.size() ? &tokens[pos_] : nullptr;
}

// Without a token the error has empty text and default position. The message is built from the
// code, the token text and the set of tokens that were expected. Errors accumulate on the program
// rather than replacing one another.
void TraCompiler::addError(const TraToken* token, TraTokenSet set, int code) {
    TraSyntaxError error;
    error.errorCode = code;
    if (token) {
        error.tokenText = token->text;
        error.lineNo = token->lineNo;
        error.charPos = token->charPos;
    }
    error.msg = compilerMessage(code, error.tokenText, set);
    program_.errors_.push_back(error);
}

void TraCompiler::nest(const TraToken* at) {
    ++nesting_;
    if (nesting_ > kMaxNesting)
        fail(at, 10);
}

// The expected set is empty here, so the message names no alternatives. Stop unwinds all the way
// to compile.
void TraCompiler::fail(const TraToken* token, int code) {
    addError(token, {}, code);
    throw Stop{};
}

// A present but unexpected token gets one error that lists the set. Running out of tokens gives an
// error at the last token with the set when withPrevious asks for it, and then always an error
// with code 12. That one has no position when withPrevious is false.
void TraCompiler::expect(const TraToken* token, TraTokenSet set, int code, bool withPrevious) {
    if (token) {
        if (!tokenSetAccepts(set, token->type)) {
            addError(token, set, code);
            throw Stop{};
        }
        return;
    }
    const std::vector<TraToken>& tokens = parser_.tokens();
    const TraToken* previous = withPrevious && !tokens.empty() ? &tokens.back() : nullptr;
    if (previous)
        addError(previous, set, code);
    addError(previous, {}, 12);
    throw Stop{};
}

// ---- program ---------------------------------------------------------------

bool TraCompiler::compile() {
    parser_.parse(program_.source_);
    // The parser reports syntax errors as token indices. Each is recorded with code 10 at its
    // token, and compilation does not start.
    if (!parser_.syntaxErrors().empty()) {
        for (int index : parser_.syntaxErrors())
            addError(&parser_.tokens()[size_t(index)], {}, 10);
        return false;
    }
    try {
        // withPrevious is false, so an empty source yields only the code 12 error, with no
        // position.
        const TraToken* kind = next();
        expect(kind, {ttFunction, ttProcedure}, 6, false);
        program_.programType_ = kind->type;
        const TraToken* name = next();
        expect(name, {ttIdentifier}, 7, false);
        program_.programName_ = name->text;
        compileBody();
        // Set only when the whole body compiled. A failed compile leaves it as it was.
        program_.isFunctionType_ = program_.programType_ == ttFunction;
        return true;
    } catch (const Stop&) {
        return false;
    }
}

// A small state machine reads the parts in a fixed order: parameters, const, var, begin-end, then
// ";". Each case names what may follow. For "procedure P; begin end;" the steps are: ";" allows
// begin, const or var; begin compiles the body up to end; end sets afterEnd; the final ";"
// returns. Once var has been seen, only begin may follow.
void TraCompiler::compileBody() {
    const bool isFunction = program_.programType_ == ttFunction;
    TraTokenSet set = isFunction ? TraTokenSet{ttLParen, ttColon} : TraTokenSet{ttLParen, ttSemiColon};
    bool first = true;
    bool afterEnd = false;
    for (;;) {
        const TraToken* token = next();
        // Only the token right after the program name is checked without the previous token.
        // Running out there gives the position-less error alone.
        expect(token, set, -1, !first);
        first = false;
        switch (token->type) {
        case ttLParen:
        case ttColon:
            compileParameters(token);
            set = {ttBegin, ttConst, ttVar};
            break;
        case ttSemiColon:
            if (afterEnd)
                return; // whatever follows the final "end;" is not read
            set = {ttBegin, ttConst, ttVar};
            break;
        case ttConst:
            compileConstants();
            set = {ttBegin, ttVar};
            break;
        case ttVar:
            compileVariables();
            set = {ttBegin};
            break;
        case ttBegin:
            // The statement list puts the closing "end" back, so the next turn of the loop reads
            // it through the default case.
            program_.body_ = compileStatementList({ttEnd});
            set = {ttEnd};
            break;
        default: // "end"
            afterEnd = true;
            set = {ttSemiColon};
            break;
        }
    }
}

// The new name is compared with the parameters, locals and constants already declared, and with
// names earlier in the same list, so "a, A: Integer" clashes. All three checks run before Stop is
// thrown, so one name can collect up to three errors.
void TraCompiler::checkNewName(const TraToken* name, const std::vector<const TraToken*>& pending) {
    const QByteArray lower = key(name->text);
    bool clash = program_.parameterNames_.contains(lower) || program_.localNames_.contains(lower) ||
                 program_.constantNames_.contains(lower);
    for (const TraToken* other : pending)
        clash = clash || key(other->text) == lower;
    bool failed = false;
    if (clash) {
        addError(name, {}, 0);
        failed = true;
    }
    if (findSystemConstant(lower)) {
        addError(name, {}, 3);
        failed = true;
    }
    if (TraCodeModule* module = program_.module()) {
        // This adds the module's own code (4 or 5) when the name clashes with the other kind of
        // global.
        if (const std::optional<int> code = module->globalNameClash(program_, name->text)) {
            addError(name, {}, *code);
            failed = true;
        }
    }
    if (failed)
        throw Stop{};
}

// Registers the variable under its lowercase key in the map given: parameterNames_ or localNames_.
TraVariable* TraCompiler::declare(const TraToken* name, const TraToken* type,
                                  QHash<QByteArray, TraVariable*>& names) {
    TraVariable* variable = addVariable(name->text, type);
    names.insert(key(name->text), variable);
    return variable;
}

TraVariable* TraCompiler::addVariable(const QByteArray& name, const TraToken* type) {
    // The initial value depends on the type token's data type, its enum type and the environment's
    // current day. A type with no initial value fails with code 2 at the type token.
    TraValue value = TraValue::initial(type->dataType, environment().nowInDays(), type->enumType);
    if (value.isNone())
        fail(type, 2);
    value.setClassRef(type->classRef);
    return program_.addVariable(name, value);
}

// entry is "(" or, for a function without a parameter list, ":", in which case the result type
// comes next. Names wait in `names` until their type arrives. For "function F(a, b: Integer; var
// c: Double): Integer;" a and b are by value, c is by reference, and Result is Integer.
void TraCompiler::compileParameters(const TraToken* entry) {
    const bool isFunction = program_.programType_ == ttFunction;
    std::vector<const TraToken*> names;
    bool byReference = false;
    bool closed = false;
    bool resultNext = entry->type == ttColon;
    bool resultDone = false;
    TraTokenSet set = resultNext ? TraTokenSet{ttType} : TraTokenSet{ttIdentifier, ttConst, ttVar};
    int code = resultNext ? 9 : -1;
    for (;;) {
        const TraToken* token = next();
        expect(token, set, code);
        code = -1;
        switch (token->type) {
        case ttIdentifier:
            compileNames(token, names);
            set = {ttType};
            code = 9;
            break;
        case ttConst:
        case ttVar:
            byReference = token->type == ttVar;
            set = {ttIdentifier};
            break;
        case ttColon:
            // compileNames consumes the ":" inside the list itself, so a ":" reaching this point
            // can only follow ")", and it introduces the result type.
            resultNext = closed;
            set = {ttType};
            code = 9;
            break;
        case ttType:
            if (resultNext) {
                program_.result_ = addVariable(QByteArrayLiteral("Result"), token);
                resultDone = true;
                set = {ttSemiColon};
            } else {
                for (const TraToken* name : names) {
                    // parameters_ and varParameters_ grow together, one by-reference flag per
                    // name, so the same index refers to the same parameter in both.
                    program_.parameters_.push_back(declare(name, token, program_.parameterNames_));
                    program_.varParameters_.push_back(byReference);
                }
                names.clear();
                set = {ttRParen, ttSemiColon};
            }
            break;
        case ttRParen:
            closed = true;
            set = isFunction ? TraTokenSet{ttColon} : TraTokenSet{ttSemiColon};
            break;
        // A ";" inside the list resets "var" for the next group. After ")" of a procedure, or
        // after a function's result type, it ends the list and is consumed here.
        default: // ";"
            if (closed || resultDone)
                return;
            byReference = false;
            set = {ttIdentifier, ttConst, ttVar};
            break;
        }
    }
}

// Each constant is "name = value;". The value is a number, a string or a system constant's name,
// and only a number or a system constant may be signed.
void TraCompiler::compileConstants() {
    TraTokenSet set{ttIdentifier};
    const TraToken* name = nullptr;
    bool negate = false;
    std::optional<TraValue> value;
    for (;;) {
        const TraToken* token = next();
        expect(token, set);
        switch (token->type) {
        case ttIdentifier:
            if (!name) {
                checkNewName(token);
                name = token;
                set = {ttEqual};
            } else {
                // An identifier on the right must be a system constant; any other name fails with
                // code 11.
                value = findSystemConstant(token->text);
                if (!value)
                    fail(token, 11);
                set = {ttSemiColon};
            }
            break;
        case ttEqual:
            set = {ttIdentifier, ttNumber, ttString, ttMinus, ttPlus};
            break;
        case ttMinus:
        case ttPlus:
            // "+" clears negate, so only "-" changes the value.
            negate = token->type == ttMinus;
            set = {ttIdentifier, ttNumber};
            break;
        case ttNumber:
            value = token->dataType == daInteger ? TraValue::ofInteger(token->intValue)
                                                 : TraValue::ofExtended(token->floatValue);
            set = {ttSemiColon};
            break;
        case ttString:
            value = TraValue::ofString(token->text);
            set = {ttSemiColon};
            break;
        case ttSemiColon: {
            if (negate) {
                // Negating through unsigned arithmetic wraps instead of overflowing. The lowest
                // 32-bit integer negates to itself.
                if (value->type() == daInteger)
                    value->setInteger(qint32(0u - quint32(value->integer())));
                else if (value->type() == daExtended)
                    value->setExtended(-value->extended());
                else
                    fail(token, 1);
            }
            TraVariable* constant = program_.addVariable(name->text, *value);
            constant->readOnly = true;
            program_.constantNames_.insert(key(name->text), constant);
            name = nullptr;
            negate = false;
            value.reset();
            set = {ttIdentifier, ttBegin, ttVar};
            break;
        }
        default: // "begin" or "var"
            // begin or var is put back, so compileBody reads it and updates its own expected set.
            back();
            return;
        }
    }
}

// "a, b, c:" in a parameter list or a "var" section, from its first name to
// the ":" before the type.
void TraCompiler::compileNames(const TraToken* first, std::vector<const TraToken*>& names) {
    // Each name is checked against those already gathered. The closing ":" is consumed here, so
    // the caller expects the type next.
    for (const TraToken* name = first;;) {
        checkNewName(name, names);
        names.push_back(name);
        const TraToken* token = next();
        expect(token, {ttColon, ttComma});
        if (token->type == ttColon)
            return;
        name = next();
        expect(name, {ttIdentifier});
    }
}

// Reads groups like "a, b: Integer; c: String;" until begin, which it puts back for compileBody.
void TraCompiler::compileVariables() {
    TraTokenSet set{ttIdentifier};
    bool typeExpected = false;
    std::vector<const TraToken*> names;
    for (;;) {
        const TraToken* token = next();
        // After ":" a name that is no type is reported as such, as in a parameter list.
        expect(token, set, typeExpected ? 9 : -1);
        typeExpected = false;
        switch (token->type) {
        case ttIdentifier:
            compileNames(token, names);
            set = {ttType};
            typeExpected = true;
            break;
        case ttType:
            for (const TraToken* name : names)
                program_.locals_.push_back(declare(name, token, program_.localNames_));
            names.clear();
            set = {ttSemiColon};
            break;
        case ttSemiColon:
            set = {ttIdentifier, ttBegin};
            break;
        default: // "begin"
            back();
            return;
        }
    }
}

// ---- statements ------------------------------------------------------------

TraStatementList TraCompiler::compileStatementList(TraTokenSet terminators) {
    TraStatementList list;
    // "end" is among the statement starts, so any "end" stops a list, whatever the terminators
    // are.
    const TraTokenSet start = kStatementStart | terminators;
    const TraTokenSet afterStatement = TraTokenSet{ttSemiColon} | terminators;
    bool atStart = true;
    for (;;) {
        const TraToken* token = next();
        // Where a statement may start an empty one is allowed too, though ";" is not named among
        // the tokens expected there.
        if (token && token->type == ttSemiColon && atStart)
            continue;
        expect(token, atStart ? start : afterStatement);
        // The terminator is put back for the caller to consume. A repeat body, for example, stops
        // at "until" and compileRepeat then reads it.
        if (terminators.contains(token->type) || token->type == ttEnd) {
            back();
            return list;
        }
        if (token->type == ttSemiColon) {
            atStart = true;
            continue;
        }
        list.push_back(compileStatement(token, afterStatement));
        atStart = false;
    }
}

TraStatementPtr TraCompiler::compileStatement(const TraToken* first, TraTokenSet ends) {
    // The Nesting object lives for the whole statement, sub-statements included.
    const Nesting nesting(*this, first);
    switch (first->type) {
    case ttIf:
        return compileIf(ends);
    case ttWhile:
        return compileWhile(ends);
    case ttRepeat:
        return compileRepeat(ends);
    case ttFor:
        return compileFor(ends);
    case ttCase:
        // A case statement finds its own ends: ";" and its closing "end".
        return compileCase();
    case ttLParen: {
        // "(" is put back, so the whole statement compiles as one expression.
        back();
        return std::make_unique<TraExpressionStatement>(compileExpression(daUnknown, ends));
    }
    default:
        back();
        return compileExpressionStatement(ends);
    }
}

// Called after "begin" has been read; it consumes the matching "end".
TraStatementList TraCompiler::compileBlock() {
    const Nesting nesting(*this, peek());
    TraStatementList list = compileStatementList({ttEnd});
    expect(next(), {ttEnd});
    return list;
}

// Lookup order decides what a name means: a variable first, then a report object, then a script
// routine, then a built-in function. An unknown name fails with code 11.
TraStatementPtr TraCompiler::compileExpressionStatement(TraTokenSet ends) {
    const TraToken* first = next();
    expect(first, {ttIdentifier, ttType});
    if (first->type == ttType) {
        back();
        // A class type starts a member chain, and ":=" may end its first factor so that
        // finishObjectStatement can handle an assignment.
        if (first->dataType == daClass)
            return finishObjectStatement(compileFactor(ends | TraTokenSet{ttColonEqual}), ends);
        return std::make_unique<TraExpressionStatement>(compileExpression(daUnknown, ends));
    }
    if (TraVariable* target = findVariable(first->text)) {
        if (const TraToken* after = peek();
            after &&
            (after->type == ttPeriod || (after->type == ttLBracket && (target->value.type() == daClass ||
                                                                       target->value.type() == daObject))))
            return finishObjectStatement(compileMemberTail(std::make_unique<TraVariableNode>(target)), ends);
        const TraToken* token = next();
        expect(token, TraTokenSet{ttColonEqual} | ends);
        if (token->type != ttColonEqual) {
            back();
            return std::make_unique<TraExpressionStatement>(std::make_unique<TraVariableNode>(target));
        }
        return makeAssignment(target, compileExpression(daUnknown, ends), environment());
    }
    if (TraExpressionPtr object = findReportObject(first))
        return finishObjectStatement(compileMemberTail(std::move(object)), ends);
    TraExpressionPtr call;
    if (TraProgram* routine = findScriptRoutine(first->text, false))
        call = compileCall(routine, nullptr);
    else if (std::shared_ptr<const TraSystemFunction> builtin = TraSystemFunctions::find(first->text))
        call = compileCall(nullptr, builtin);
    else
        fail(first, 11);
    // A call must be followed by one of the statement's end tokens, which is put back for the
    // enclosing list.
    expect(next(), ends);
    back();
    return std::make_unique<TraExpressionStatement>(std::move(call));
}

TraStatementPtr TraCompiler::compileIf(TraTokenSet ends) {
    TraExpressionPtr condition = compileExpression(daBoolean, {ttThen});
    expect(next(), {ttThen});
    // Adding ";" and else lets the then-branch stop before an "else" or the statement's end.
    const TraTokenSet branchEnds = ends | TraTokenSet{ttSemiColon, ttElse};
    TraStatementList thenPart = compileBranch(branchEnds);
    TraStatementList elsePart;
    const TraToken* token = next();
    expect(token, branchEnds);
    // Only "else" is consumed here; any other end token goes back to the caller.
    if (token->type == ttElse)
        elsePart = compileElsePart(ends);
    else
        back();
    return std::make_unique<TraIfStatement>(std::move(condition), std::move(thenPart), std::move(elsePart));
}

TraStatementList TraCompiler::compileBranch(TraTokenSet ends) {
    const TraToken* token = next();
    expect(token, kBranchStart);
    if (token->type == ttBegin)
        return compileBlock();
    TraStatementList list;
    list.push_back(compileStatement(token, ends));
    return list;
}

// After "else": one expression statement, a begin-end block, or an "if" whose
// condition starts with a name or "(".
TraStatementList TraCompiler::compileElsePart(TraTokenSet ends) {
    const TraToken* token = next();
    expect(token, kExpressionStart | TraTokenSet{ttBegin, ttIf});
    TraStatementList list;
    if (token->type == ttBegin)
        return compileBlock();
    if (token->type == ttIf) {
        // Each link of an "else if" chain nests one level deeper, here and
        // in the tree, though no block or parenthesis says so.
        const Nesting link(*this, token);
        // The chained condition must start with a name or "(", checked without consuming it.
        expect(peek(), {ttIdentifier, ttLParen});
        list.push_back(compileIf(ends));
        return list;
    }
    back();
    list.push_back(compileExpressionStatement(ends | TraTokenSet{ttSemiColon, ttElse}));
    return list;
}

// A loop body is a begin-end block or one expression statement. "while x do if ..." fails at the
// "if".
TraStatementList TraCompiler::compileLoopBody(TraTokenSet ends) {
    const TraToken* token = next();
    expect(token, {ttIdentifier, ttBegin});
    if (token->type == ttBegin)
        return compileBlock();
    back();
    TraStatementList list;
    list.push_back(compileExpressionStatement(ends | TraTokenSet{ttSemiColon, ttElse}));
    return list;
}

TraStatementPtr TraCompiler::compileWhile(TraTokenSet ends) {
    TraExpressionPtr condition = compileExpression(daBoolean, {ttDo});
    expect(next(), {ttDo});
    return std::make_unique<TraWhileStatement>(std::move(condition), compileLoopBody(ends), environment());
}

TraStatementPtr TraCompiler::compileRepeat(TraTokenSet ends) {
    // The first statement of the body must start with a name.
    expect(peek(), {ttIdentifier});
    TraStatementList body = compileStatementList({ttUntil});
    expect(next(), {ttUntil});
    // The condition ends where the repeat statement itself ends, or at ";" or else.
    TraExpressionPtr condition = compileExpression(daBoolean, ends | TraTokenSet{ttSemiColon, ttElse});
    return std::make_unique<TraRepeatStatement>(std::move(body), std::move(condition), environment());
}

TraStatementPtr TraCompiler::compileFor(TraTokenSet ends) {
    const TraToken* name = next();
    expect(name, {ttIdentifier});
    // The control variable must already be declared and compatible with Integer. Otherwise the
    // codes are 11 and 1.
    TraVariable* control = findVariable(name->text);
    if (!control)
        fail(name, 11);
    if (!typesCompatible(control->value.type(), daInteger))
        fail(name, 1);
    expect(next(), {ttColonEqual});
    // Both bounds must begin with a name or a number, so a bound written "-1" or "(1)" is
    // rejected.
    expect(peek(), {ttIdentifier, ttNumber});
    TraExpressionPtr start = compileExpression(daInteger, {ttTo, ttDownTo});
    const TraToken* direction = next();
    expect(direction, {ttTo, ttDownTo});
    expect(peek(), {ttIdentifier, ttNumber});
    TraExpressionPtr end = compileExpression(daInteger, {ttDo});
    expect(next(), {ttDo});
    TraStatementList body = compileLoopBody(ends);
    return std::make_unique<TraForStatement>(control, std::move(start), std::move(end),
                                             direction->type == ttDownTo, std::move(body), environment());
}

// A branch's statement ends at ";" or at the "end" of the case.
TraStatementPtr TraCompiler::compileCase() {
    expect(peek(), {ttIdentifier});
    TraExpressionPtr selector = compileExpression(daUnknown, {ttOf});
    expect(next(), {ttOf});
    std::vector<TraCaseBranch> branches;
    TraStatementList elsePart;
    bool hasElse = false;
    // The first branch must begin with a label, so "case x of end" fails. After ";" the case may
    // also go on with else or end.
    TraTokenSet set{ttIdentifier, ttNumber};
    const TraTokenSet branchEnds{ttSemiColon, ttEnd};
    for (;;) {
        const TraToken* token = next();
        expect(token, set);
        if (token->type == ttEnd)
            break;
        if (token->type == ttSemiColon) {
            set = {ttIdentifier, ttNumber, ttElse, ttEnd};
            continue;
        }
        if (token->type == ttElse) {
            // One statement or a begin-end block, then "end", with an optional ";" before it.
            hasElse = true;
            elsePart = compileBranch(branchEnds);
            const TraToken* after = next();
            expect(after, branchEnds);
            if (after->type == ttSemiColon)
                expect(next(), {ttEnd});
            break;
        }
        back();
        TraCaseBranch branch;
        branch.labels = compileCaseLabels();
        expect(next(), {ttColon});
        branch.body = compileBranch(branchEnds);
        branches.push_back(std::move(branch));
        // After a branch only ";" or end may come.
        set = branchEnds;
    }
    return std::make_unique<TraCaseStatement>(std::move(selector), std::move(branches), std::move(elsePart),
                                              hasElse, environment());
}

// Reads labels such as "1, 3..5:" as {1} and {3, 5}, and puts the ":" back for compileCase.
std::vector<TraCaseLabel> TraCompiler::compileCaseLabels() {
    std::vector<TraCaseLabel> labels;
    const TraTokenSet valueEnds{ttColon, ttComma, ttDotDot};
    bool range = false;
    for (;;) {
        const TraToken* token = next();
        expect(token, {ttIdentifier, ttNumber});
        back();
        // A label name that is no variable, constant, system constant, enumeration value, routine
        // or built-in fails with code 13 before its expression is compiled.
        if (token->type == ttIdentifier && !findVariable(token->text) && !findConstant(token->text) &&
            !findSystemConstant(token->text) && !TraEnumerations::findValue(token->text) &&
            !findScriptRoutine(token->text, true) && !TraSystemFunctions::find(token->text))
            fail(token, 13);
        TraExpressionPtr value = compileExpression(daUnknown, valueEnds);
        if (range)
            labels.back().rangeEnd = std::move(value);
        else
            labels.push_back({std::move(value), nullptr});
        const TraToken* after = next();
        // After a range's upper bound another ".." is not accepted, so "1..2..3" fails.
        expect(after, range ? TraTokenSet{ttColon, ttComma} : valueEnds);
        if (after->type == ttColon) {
            back();
            return labels;
        }
        range = after->type == ttDotDot;
    }
}
