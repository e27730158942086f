/*
 * Manages one script routine's compiled state: its source, the tree built by TraCompiler, the
 * variable storage the tree points into, and the links to programs whose trees refer to it.
 * Changing the source or the module, or recompiling, calls discardCompiled, which also discards
 * every dependent program, and those recompile when next needed. execute and call nodes enter
 * through an Activation, which limits the thread's call depth and saves and restores the storage
 * when a program runs again while already running. The rest is text handling for the editor: a
 * default source, replacing the body and extracting the header.
 */
#include "TraProgram.h"

#include "TraCodeModule.h"
#include "TraCompiler.h"
#include "TraParser.h"
#include "TraRunError.h"
#include "TraStatements.h"

#include <algorithm>

namespace {

// Script calls nest on the C++ stack; the limit keeps a runaway recursion far
// from the end of any thread's stack, sanitizer builds included.
thread_local int tCallDepth = 0;

} // namespace

TraProgram::TraProgram(Role role) : role_(role) {}

TraProgram::~TraProgram() {
    discardCompiled();
}

void TraProgram::setSource(const QByteArray& source) {
    if (source == source_)
        return;
    source_ = source;
    sourceModified_ = true;
    // While compiling, the tree being built and the errors are left in place.
    if (!compiling_) {
        discardCompiled();
        errors_.clear();
    }
}

void TraProgram::setStoredName(const QByteArray& name, TraTokenType type) {
    // Compiling sets the name and kind from the source, so they cannot be set once compiled or
    // while compiling.
    if (compiled_ || compiling_)
        return;
    programName_ = name;
    programType_ = type;
    isFunctionType_ = type == ttFunction;
}

bool TraProgram::compile(bool onlyIfNeeded) {
    // A nested call made during compilation returns the current state without starting again.
    if (compiling_ || (onlyIfNeeded && compiled_))
        return compiled_;
    compiling_ = true;
    discardCompiled();
    errors_.clear();
    // Cleared so that the compiler fills the name and kind in from the source.
    programName_.clear();
    programType_ = ttUnknown;
    isFunctionType_ = false;
    TraCompiler compiler(*this);
    const bool compiled = compiler.compile();
    if (!compiled)
        discardCompiled();
    compiled_ = compiled;
    compiling_ = false;
    return compiled_;
}

TraValue TraProgram::execute() {
    if (!compiled_)
        return {};
    Activation activation(*this);
    runBody();
    // The result is copied before the Activation is destroyed. For a nested run, destroying it
    // restores the outer run's values, including Result.
    return result_ ? result_->value : TraValue();
}

TraVariable* TraProgram::findLocal(const QByteArray& name) const {
    // Lookups lowercase the name, so the maps are keyed by lowercase names.
    return localNames_.value(name.toLower());
}
TraVariable* TraProgram::findConstant(const QByteArray& name) const {
    return constantNames_.value(name.toLower());
}

void TraProgram::setModule(TraCodeModule* module) {
    if (module == module_)
        return;
    // Name resolution depends on the module, so the compiled tree is discarded.
    discardCompiled();
    module_ = module;
}

const TraEnvironment& TraProgram::environment() const {
    return module_ ? module_->environment() : TraEnvironment::standard();
}

TraVariable* TraProgram::addVariable(const QByteArray& name, const TraValue& value) {
    // Storage is a deque, so push_back never moves earlier variables and pointers handed out
    // earlier stay valid.
    storage_.push_back({name, value, false});
    return &storage_.back();
}

void TraProgram::dependOn(TraProgram* other) {
    // The program itself and repeated links are ignored, so each pair is linked at most once in
    // each direction.
    if (other == this || std::find(dependencies_.begin(), dependencies_.end(), other) != dependencies_.end())
        return;
    dependencies_.push_back(other);
    // The link goes both ways, so that either side can undo it.
    other->dependents_.push_back(this);
}

void TraProgram::forgetDependencies() {
    for (TraProgram* other : dependencies_)
        other->dependents_.erase(std::remove(other->dependents_.begin(), other->dependents_.end(), this),
                                 other->dependents_.end());
    dependencies_.clear();
}

// Compiled trees of other programs point into this one's storage and
// parameters; they are discarded with it and compile again when next needed.
void TraProgram::discardCompiled() {
    compiled_ = false;
    body_.clear();
    parameters_.clear();
    varParameters_.clear();
    locals_.clear();
    parameterNames_.clear();
    localNames_.clear();
    constantNames_.clear();
    result_ = nullptr;
    storage_.clear();
    forgetDependencies();
    // The list is moved out before recursing, because each dependent's forgetDependencies erases
    // itself from this list. In a cycle, the second visit finds the list empty and stops.
    const std::vector<TraProgram*> dependents = std::move(dependents_);
    dependents_.clear();
    for (TraProgram* dependent : dependents)
        dependent->discardCompiled();
}

TraProgram::Activation::Activation(TraProgram& program) : program_(program) {
    // A call is a turn as a loop's is: recursion that branches never loops,
    // and would otherwise escape the time limit.
    interruptPoint(program.environment());
    // The depth is checked before it is incremented, so a throw here leaves the count unchanged,
    // and no destructor runs to decrement it.
    if (tCallDepth >= kMaxDepth)
        throw TraRunError(QStringLiteral("Too many nested calls: more than %1 routines are running at once "
                                         "(a routine that calls itself without end?)")
                              .arg(kMaxDepth));
    ++tCallDepth;
    // Only a run that enters an already running program snapshots the storage, in storage order.
    if (program.activeRuns_ > 0) {
        saved_.reserve(program.storage_.size());
        for (const TraVariable& variable : program.storage_)
            saved_.push_back(variable.value);
    }
    ++program.activeRuns_;
}

TraProgram::Activation::~Activation() {
    --program_.activeRuns_;
    if (!saved_.empty()) {
        size_t i = 0;
        for (TraVariable& variable : program_.storage_)
            variable.value = saved_[i++];
    }
    --tCallDepth;
}

namespace {

QList<QByteArray> linesOf(const QByteArray& text) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    // CR, LF and CRLF each end a line: "a\r\nb\n" gives "a", "b" and "". The last piece is always
    // added, so an empty text gives one empty line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines << text.mid(start, i - start);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

QByteArray joined(const QList<QByteArray>& lines) {
    return lines.join("\r\n");
}

} // namespace

QByteArray TraProgram::createDefaultSource(const QByteArray& name) const {
    switch (role_) {
    case Role::GlobalConstants:
        // The global programs get an empty "const" or "var" section between the header and an
        // empty body.
        return "procedure " + name + ";\r\nconst\r\n   \r\nbegin\r\n\r\nend;";
    case Role::GlobalVariables:
        return "procedure " + name + ";\r\nvar\r\n   \r\nbegin\r\n\r\nend;";
    case Role::Routine:
        break;
    }
    if (programType_ == ttFunction)
        return "function " + name + ": Variant;\r\nbegin\r\n\r\n  Result := \r\n\r\nend;";
    return "procedure " + name + ";\r\nbegin\r\n\r\nend;";
}

void TraProgram::replaceBody(const QByteArray& text) {
    const QList<QByteArray> lines = linesOf(source_);
    TraParser parser;
    parser.parse(source_);
    int firstBegin = -1;
    int lastEnd = -1;
    for (const TraToken& token : parser.tokens()) {
        if (token.type == ttBegin && firstBegin < 0)
            firstBegin = token.lineNo - 1;
        if (token.type == ttEnd)
            lastEnd = token.lineNo - 1;
    }
    if (firstBegin < 0)
        return;
    QList<QByteArray> result;
    if (role_ == Role::Routine) {
        if (lastEnd < firstBegin)
            return;
        result = lines.mid(0, firstBegin + 1);
        result << text;
        result << lines.mid(lastEnd);
    } else {
        // For the global programs, the header line is kept and everything before the first "begin"
        // line is replaced by the text.
        result << lines.value(0) << text << lines.mid(firstBegin);
    }
    setSource(joined(result));
}

QByteArray TraProgram::declaration() const {
    if (role_ != Role::Routine)
        return "procedure " + programName_ + ";\r\n";
    TraParser parser;
    parser.parse(source_);
    const QList<QByteArray> lines = linesOf(source_);
    int depth = 0;
    for (const TraToken& token : parser.tokens()) {
        // Parentheses are tracked so that the semicolons separating parameters are skipped.
        depth += token.type == ttLParen ? 1 : token.type == ttRParen ? -1 : 0;
        if (token.type == ttSemiColon && depth == 0) {
            QList<QByteArray> head = lines.mid(0, token.lineNo);
            // The header's last line is cut just after the semicolon, dropping whatever follows it
            // on that line.
            head.last().truncate(token.charPos + 1);
            return joined(head);
        }
    }
    // Source with no top-level semicolon gives an empty header.
    return {};
}
