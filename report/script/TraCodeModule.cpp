/*
 * Holds a report's scripts and runs them: global constants and variables, a start and an end
 * program, global routines and event handlers, each a TraProgram owned by the module. Programs are
 * set from a stored stream; Loaded then compiles them and binds each handler to its report object
 * and event, dropping with a warning any whose object or event cannot be found. The module
 * subscribes to its report's events: generation start compiles everything and runs the constants,
 * variables and start program, and generation end runs the end program. Each run goes through
 * RunScope on a budget shared with an enclosing report's module, and failures are raised again as
 * ECodeError naming the program.
 */
#include "TraCodeModule.h"

#include "ClassBuilder.h"
#include "ClassRegistry.h"
#include "PagewrightErrors.h"
#include "TppChildReport.h"
#include "TppCustomReport.h"
#include "TppDataPipeline.h"
#include "TppResourceManager.h"
#include "TraCodeModuleTemplate.h"
#include "TraConversions.h"
#include "TraEventValues.h"
#include "TraProgramStream.h"
#include "TraRunError.h"

#include <exception>
#include <new>

// Thrown from a loop when the report's generation was stopped (a cancel):
// the running program ends where it is, and generation ends as stopped.
struct TraStopped {};

struct TraCodeModule::RunScope {
    // The budget belongs to the object registry, which followEnclosingModule shares with an
    // enclosing module, so nested runs of a subreport's module count against the same budget.
    explicit RunScope(TraCodeModule& module) : budget_(module.objects_->budget()) {
        // Limits are set only when the outermost run begins, so a nested run does not change them
        // mid-run.
        if (budget_.runDepth() == 0)
            budget_.setLimits(module.environment_.limits);
        budget_.enterRun();
    }
    // leaveRun runs even when the program throws, which keeps the depth count right.
    ~RunScope() { budget_.leaveRun(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    // A run inside another leaves the outcome of a stop to the outer one.
    bool nested() const { return budget_.runDepth() > 1; }

private:
    TraScriptBudget& budget_;
};

namespace {

// Where a program sits in its module; stored with it.
enum ModuleChildType {
    // These values are stored with each program as childType, and setProgramStream routes programs
    // by them, so other values would load stored programs into the wrong parts.
    kGlobalVariables = 17,
    kGlobalConstants = 18,
    kStartProgram = 19,
    kEndProgram = 20,
    kGlobalRoutine = 21
};

QString latin(const QByteArray& text) {
    return QString::fromLatin1(text);
}

// Where and why a program did not compile: its first error's line and column
// (both counted from 1, as an editor shows them) and the compiler's message.
QString compileFailure(const TraProgram& program) {
    QString text = LanguageStringFmt(kMsgCouldNotCompile, {latin(program.programName())});
    if (program.syntaxErrors().empty())
        return text;
    const TraSyntaxError& error = program.syntaxErrors().front();
    // A line of 0 or less means no position is known and is left out; the column is stored from 0,
    // e.g. charPos 4 shows as column 5.
    if (error.lineNo > 0)
        text += QStringLiteral(" (line %1, column %2)").arg(error.lineNo).arg(error.charPos + 1);
    // Only the first error is reported, even when the program has several.
    return text + QStringLiteral(": ") + error.msg;
}

// Enough for the few strings an error message is made of.
constexpr size_t kErrorReserveBytes = 64 * 1024;

// Failing to get the reserve is not an error: the module runs without one, and startRun tries to
// get it again.
std::unique_ptr<char[]> errorReserve() {
    try {
        return std::make_unique<char[]>(kErrorReserveBytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

const ClassInfo& TraCodeModule::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TraCodeModule>("TraCodeModule", &TppReportModule::staticClassInfo(), [](auto& c) {
            c.defined(
                "ProgramStream", PropertyKind::Binary,
                [](const TraCodeModule& module) { return QVariant(module.programStream()); },
                [](TraCodeModule& module, const QVariant& value) {
                    module.setProgramStream(value.toByteArray());
                });
        });
    return info;
}

TraCodeModule::TraCodeModule(OwnedComponent* owner)
    : TppReportModule(owner), objects_(std::make_shared<TraScriptObjects>()), errorReserve_(errorReserve()),
      constants_(std::make_unique<TraProgram>(TraProgram::Role::GlobalConstants)),
      variables_(std::make_unique<TraProgram>(TraProgram::Role::GlobalVariables)),
      start_(std::make_unique<TraProgram>()), end_(std::make_unique<TraProgram>()) {
    constants_->childType = kGlobalConstants;
    variables_->childType = kGlobalVariables;
    start_->childType = kStartProgram;
    end_->childType = kEndProgram;
    for (TraProgram* program : {constants_.get(), variables_.get(), start_.get(), end_.get()})
        program->setModule(this);
    AddEventKind(ciReportGenerationStart);
    AddEventKind(ciReportGenerationEnd);
    // Loops in a script call interrupt as they turn, which is how the message pump and a cancel
    // reach running code.
    environment_.interrupt = [this] { loopTurn(); };
    environment_.objects = objects_.get();
    template_ = std::make_unique<TraCodeModuleTemplate>(*this);
}

void TraCodeModule::setEnvironment(TraEnvironment environment) {
    // A supplied environment keeps its other settings but always gets this module's interrupt and
    // object registry, replacing whatever it carried.
    environment.interrupt = [this] { loopTurn(); };
    environment.objects = objects_.get();
    environment_ = std::move(environment);
}

// Loops look at the clock and the report only every so many turns: a tight
// loop costs a counter, and the report's pump spaces its own calls in time.
void TraCodeModule::loopTurn() {
    // Returns at once on every turn the budget does not select.
    if (!objects_->budget().turn())
        return;
    if (TppCustomReport* owner = report()) {
        owner->ProcessMessages();
        // A stop throws TraStopped out of the loop, unwinding the script back to runProgram or
        // runHandler.
        if (owner->GenerationStopped())
            throw TraStopped{};
    }
}

void TraCodeModule::Notify(TppCommunicator* sender, int operation) {
    // Forgetting a removed report keeps the destructor and a later subscribe from unsubscribing at
    // a freed object.
    if (operation == ppopRemove && sender == subscribedReport_)
        subscribedReport_ = nullptr;
    TppReportModule::Notify(sender, operation);
}

// Handlers and routines go first: their trees refer to the globals' storage.
TraCodeModule::~TraCodeModule() {
    subscribeToReport(nullptr);
    clearPrograms();
    variables_.reset();
    constants_.reset();
}

// Global constants and variables are not emptied here; setProgramStream empties them itself.
void TraCodeModule::clearPrograms() {
    lost_.clear();
    handlers_.clear();
    routines_.clear();
    start_->setSource({});
    end_->setSource({});
}

TraProgram& TraCodeModule::addRoutine(const QByteArray& source) {
    routines_.push_back(std::make_unique<TraProgram>());
    TraProgram& routine = *routines_.back();
    routine.childType = kGlobalRoutine;
    routine.setSource(source);
    routine.setModule(this);
    return routine;
}

TraEventHandler& TraCodeModule::addEventHandler(const QByteArray& componentName, const QByteArray& eventName,
                                                const QByteArray& source) {
    handlers_.push_back(std::make_unique<TraEventHandler>());
    TraEventHandler& handler = *handlers_.back();
    handler.setModule(this);
    handler.setSource(source);
    handler.setLoading(true);
    handler.setComponentName(componentName);
    handler.setEventName(eventName);
    handler.setLoading(false);
    // One whose object or event is missing stays unbound; bindAll drops it.
    if (TppCommunicator* object = findReportObject(componentName))
        if (TraClassManager::hasEvent(object->classInfo(), eventName))
            handler.bind();
    return handler;
}

TppCustomReport* TraCodeModule::report() const {
    return Report();
}

// When the full name finds nothing, the name minus its last character is tried, and only that
// shorter name is written to boundName; names shorter than two characters get no retry.
TppCommunicator* TraCodeModule::findHandlerObject(const QByteArray& name, QByteArray* boundName) const {
    if (TppCommunicator* object = findReportObject(name))
        return object;
    if (name.size() < 2)
        return nullptr;
    const QByteArray shorter = name.left(name.size() - 1);
    TppCommunicator* object = findReportObject(shorter);
    if (object && boundName)
        *boundName = shorter;
    return object;
}

TppCommunicator* TraCodeModule::findReportObject(const QByteArray& name) const {
    TppCustomReport* owner = report();
    // No report, or an empty name, finds nothing.
    if (!owner || name.isEmpty())
        return nullptr;
    const QString text = latin(name);
    // A code module found by name is never returned, so a script cannot reach the module as a
    // report object.
    if (TppCommunicator* found = owner->FindUserName(text))
        if (!dynamic_cast<const TraCodeModule*>(found))
            return found;
    // Templates that store no user names name the component itself.
    OwnedComponent* form = owner->Owner() ? owner->Owner() : owner;
    if (auto* named = dynamic_cast<TppCommunicator*>(form->FindComponent(text)))
        if (!dynamic_cast<const TraCodeModule*>(named))
            return named;
    // The last resort searches data pipelines by name under the same owner.
    return TppDataPipeline::FindByName(form, text);
}

// ---- compiling and running -------------------------------------------------

bool TraCodeModule::compileAll(bool raiseOnFailure) {
    // A call made while compiling all is already running returns false without compiling anything.
    if (compilingAll_)
        return false;
    compilingAll_ = true;
    std::vector<TraProgram*> failed;
    const auto compileOne = [&](TraProgram* program) {
        // A part the module has no source for has nothing to compile.
        if (!program->source().isEmpty() && !program->compile(true))
            failed.push_back(program);
    };
    // Constants and variables compile first, since the trees of the other programs refer to their
    // storage.
    compileOne(constants_.get());
    compileOne(variables_.get());
    // A routine that calls one further down the list compiles on the second pass.
    std::vector<TraProgram*> retry;
    // Routines compile even when their source is empty, unlike the other parts; only those failing
    // on both passes count as failed.
    for (const std::unique_ptr<TraProgram>& routine : routines_)
        if (!routine->compile(true))
            retry.push_back(routine.get());
    for (TraProgram* routine : retry)
        if (!routine->compile(true))
            failed.push_back(routine);
    compileOne(start_.get());
    compileOne(end_.get());
    for (const std::unique_ptr<TraEventHandler>& handler : handlers_)
        compileOne(handler.get());
    compilingAll_ = false;
    // Only the first failure is raised; compileErrors lists every one.
    if (raiseOnFailure && !failed.empty())
        throw ECodeError(compileFailure(*failed.front()));
    return failed.empty();
}

QStringList TraCodeModule::compileErrors() const {
    std::vector<const TraProgram*> programs = {constants_.get(), variables_.get()};
    for (const std::unique_ptr<TraProgram>& routine : routines_)
        programs.push_back(routine.get());
    programs.push_back(start_.get());
    programs.push_back(end_.get());
    for (const std::unique_ptr<TraEventHandler>& handler : handlers_)
        programs.push_back(handler.get());
    QStringList errors;
    for (const TraProgram* program : programs)
        if (!program->source().isEmpty() && !program->isCompiled())
            errors << compileFailure(*program);
    return errors;
}

namespace {

[[noreturn]] void raiseRunFailure(const TraProgram& program, const QString& cause) {
    throw ECodeError(LanguageStringFmt(kMsgCouldNotRun, {latin(program.programName())}) + u'\n' + cause);
}

} // namespace

// The temporaries of the failed run are gone by now; the reserve makes room
// for the message, so that telling the failure does not fail again.
void TraCodeModule::raiseOutOfMemory(const TraProgram& program) {
    // Freeing the reserve first gives the message strings room to be built.
    errorReserve_.reset();
    raiseRunFailure(program, QStringLiteral("There is not enough memory to go on"));
}

TraValue TraCodeModule::runProgram(TraProgram& program) {
    RunScope scope(*this);
    try {
        return program.execute();
    } catch (const TraStopped&) {
        // Inside a nested run a stop is passed on, so that the outermost run ends; the outermost
        // run swallows it and returns an empty value.
        if (scope.nested())
            throw;
        return {};
    } catch (const ECodeError&) {
        throw; // a nested handler's failure already names its program
    } catch (const EPagewrightError& error) {
        raiseRunFailure(program, error.message());
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory(program);
    } catch (const std::exception& error) {
        raiseRunFailure(program, QString::fromLocal8Bit(error.what()));
    }
}

void TraCodeModule::runHandler(TraEventHandler& handler, TppEventParams* params) {
    // A handler that is not compiled is skipped without a message.
    if (!handler.isCompiled())
        return;
    RunScope scope(*this);
    try {
        TraProgram::Activation activation(handler);
        const int count = handler.parameterCount();
        // Event values are copied in only up to the smaller of the handler's parameter count and
        // the event's; any extra handler parameters keep their initial values.
        for (int i = 0; i < count; ++i)
            if (params && i < params->size())
                eventArgumentIn(params->at(i), handler.parameter(i)->value, environment_);
        handler.runBody();
        // After the body, only var parameters are copied back into the event's values.
        if (params)
            for (int i = 0; i < count && i < params->size(); ++i)
                if (handler.isVarParameter(i))
                    eventArgumentOut(handler.parameter(i)->value, (*params)[i], environment_);
    } catch (const TraStopped&) {
        if (scope.nested())
            throw;
    } catch (const ECodeError&) {
        throw;
    } catch (const EPagewrightError& error) {
        raiseRunFailure(handler, error.message());
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory(handler);
    } catch (const std::exception& error) {
        raiseRunFailure(handler, QString::fromLocal8Bit(error.what()));
    }
}

void TraCodeModule::startRun() {
    // running_ keeps a second start from running before the end; endRun clears it.
    if (running_)
        return;
    running_ = true;
    try {
        // Taking the enclosing module's registry and environment comes first, so compiling and
        // running use them.
        followEnclosingModule();
        // A subreport's module starts with each of its pages, inside the report's generation.
        if (!enclosingModule())
            objects_->budget().startGeneration();
        // A reserve spent by an earlier out-of-memory failure is allocated again.
        if (!errorReserve_)
            errorReserve_ = errorReserve();
        freeLostHandlers();
        // A compile failure throws here, and the catch below clears running_ so that a later start
        // can try again.
        compileAll(true);
        // Order matters: constants, then variables, then start; a part that did not compile is
        // skipped.
        for (TraProgram* program : {constants_.get(), variables_.get(), start_.get()})
            if (program->isCompiled())
                runProgram(*program);
    } catch (...) {
        running_ = false;
        throw;
    }
}

void TraCodeModule::endRun() {
    if (!running_)
        return;
    running_ = false;
    if (end_->isCompiled())
        runProgram(*end_);
}

void TraCodeModule::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppReportModule::EventNotify(sender, kind, params);
    // Events from any other sender are only passed on to the base class.
    if (sender != subscribedReport_)
        return;
    if (kind == ciReportGenerationStart)
        startRun();
    else if (kind == ciReportGenerationEnd)
        endRun();
}

void TraCodeModule::followEnclosingModule() {
    TraCodeModule* outer = enclosingModule();
    if (!outer)
        return;
    // Each outer module first follows its own enclosing module, so the whole chain ends up sharing
    // the outermost registry.
    outer->followEnclosingModule();
    if (objects_ != outer->objects_) {
        // A registry that already holds objects is kept in retired_ rather than released with its
        // last reference.
        if (!objects_->isEmpty())
            retired_.push_back(objects_);
        objects_ = outer->objects_;
    }
    setEnvironment(outer->environment_);
}

// ---- binding ---------------------------------------------------------------

void TraCodeModule::dropHandler(TraEventHandler* handler, const QString& warning) {
    // The warning is both recorded for the module and passed to the report.
    warnings_ << warning;
    if (TppCustomReport* owner = report())
        owner->Warn(warning);
    const auto it =
        std::find_if(handlers_.begin(), handlers_.end(),
                     [&](const std::unique_ptr<TraEventHandler>& h) { return h.get() == handler; });
    if (it != handlers_.end())
        handlers_.erase(it);
}

void TraCodeModule::handlerLostObject(TraEventHandler* handler) {
    // The handler is in the middle of its listener's notification: it is
    // moved aside now and freed at the next safe point.
    const auto it =
        std::find_if(handlers_.begin(), handlers_.end(),
                     [&](const std::unique_ptr<TraEventHandler>& h) { return h.get() == handler; });
    if (it == handlers_.end())
        return;
    // Ownership moves to lost_, so the handler stays alive until freeLostHandlers runs at the
    // start of a run or a bind.
    lost_.push_back(std::move(*it));
    handlers_.erase(it);
}

void TraCodeModule::freeLostHandlers() {
    lost_.clear();
}

void TraCodeModule::bindAll() {
    if (!report())
        return;
    freeLostHandlers();
    warnings_.clear();
    // Dropping a handler changes the list: walk a copy.
    std::vector<TraEventHandler*> handlers;
    for (const std::unique_ptr<TraEventHandler>& handler : handlers_)
        handlers.push_back(handler.get());
    for (TraEventHandler* handler : handlers) {
        const QByteArray name = handler->componentName();
        const QByteArray eventName = handler->eventName();
        // When the handler is found under the shortened name, its componentName_ is rewritten to
        // that name.
        TppCommunicator* object = findHandlerObject(name, &handler->componentName_);
        if (!object) {
            dropHandler(handler,
                        QStringLiteral("Unable to load %1 code for %2, no object with this name found.")
                            .arg(latin(eventName), latin(name)));
            continue;
        }
        // An empty event name counts as invalid as well.
        if (eventName.isEmpty() || !TraClassManager::hasEvent(object->classInfo(), eventName)) {
            dropHandler(handler,
                        QStringLiteral("Unable to load %1 code for %2, \r\n%1 is not a valid event for a %3.")
                            .arg(latin(eventName), latin(handler->componentName()), object->className()));
            continue;
        }
        handler->bind();
    }
}

void TraCodeModule::subscribeToReport(TppCustomReport* report) {
    // Subscribing again to the same report does nothing, so no report is ever subscribed twice by
    // this module.
    if (report == subscribedReport_)
        return;
    if (subscribedReport_)
        subscribedReport_->UnsubscribeEvents(this);
    subscribedReport_ = report;
    if (report)
        report->SubscribeEvents(this);
}

void TraCodeModule::SetParent(TppRelative* parent) {
    TppCustomReport* before = report();
    TppReportModule::SetParent(parent);
    subscribeToReport(report());
    // A template load moves the module, with the layout, from the report read
    // to the report that keeps it: handlers of the report's own events follow.
    // The other objects move with it and keep their subscriptions.
    if (before && report() && before != report())
        for (const std::unique_ptr<TraEventHandler>& handler : handlers_)
            if (handler->object() == before)
                handler->retarget(report());
}

void TraCodeModule::Loaded() {
    TppReportModule::Loaded();
    subscribeToReport(report());
    // Compile failures are not raised on load; compileErrors shows them, and they are raised at
    // generation start.
    compileAll(false);
    bindAll();
}

// ---- stored form -----------------------------------------------------------

QByteArray TraCodeModule::programStream() const {
    std::vector<TraStoredProgram> stored;
    const auto add = [&](const TraProgram& program, const char* className) {
        // Parts with no source are not stored, so they read back as empty.
        if (program.source().isEmpty())
            return;
        TraStoredProgram s;
        s.className = className;
        s.childType = program.childType;
        s.isFunctionType = program.programType() == ttFunction;
        s.hidden = program.hidden;
        s.locked = program.locked;
        s.programName = program.programName();
        // A type other than function or procedure is stored as an empty string, which
        // setProgramStream reads back as ttUnknown.
        s.programType = program.programType() == ttFunction    ? "ttFunction"
                        : program.programType() == ttProcedure ? "ttProcedure"
                                                               : "";
        s.source = program.source();
        s.sourceModified = program.sourceModified();
        if (auto* handler = dynamic_cast<const TraEventHandler*>(&program)) {
            s.componentName = handler->componentName();
            s.eventName = handler->eventName();
            s.eventID = handler->eventID();
        }
        stored.push_back(std::move(s));
    };
    add(*constants_, "TraConstProgram");
    add(*variables_, "TraVarProgram");
    add(*start_, "TraProgram");
    add(*end_, "TraProgram");
    for (const std::unique_ptr<TraProgram>& routine : routines_)
        add(*routine, "TraProgram");
    for (const std::unique_ptr<TraEventHandler>& handler : handlers_)
        add(*handler, "TraEventHandler");
    return writeProgramStream(stored);
}

void TraCodeModule::setProgramStream(const QByteArray& stream) {
    const std::vector<TraStoredProgram> stored = readProgramStream(stream);
    clearPrograms();
    // clearPrograms leaves the globals' sources in place, so they are emptied here, and globals
    // missing from the stream read back empty.
    constants_->setSource({});
    variables_->setSource({});
    for (const TraStoredProgram& s : stored) {
        // Any non-empty type other than ttFunction, matched in any case, reads as a procedure.
        const TraTokenType type = s.programType.compare("ttFunction", Qt::CaseInsensitive) == 0 ? ttFunction
                                  : s.programType.isEmpty()                                     ? ttUnknown
                                                                                                : ttProcedure;
        TraProgram* program = nullptr;
        // Handlers are recognized by class name, constants and variables by class name or
        // childType, start and end by childType alone; anything else becomes a new routine.
        if (s.className.compare("TraEventHandler", Qt::CaseInsensitive) == 0) {
            handlers_.push_back(std::make_unique<TraEventHandler>());
            TraEventHandler& handler = *handlers_.back();
            handler.setModule(this);
            handler.setLoading(true);
            handler.setComponentName(s.componentName);
            handler.setEventName(s.eventName);
            handler.setStoredEventID(s.eventID);
            handler.setLoading(false);
            program = &handler;
        } else if (s.className.compare("TraConstProgram", Qt::CaseInsensitive) == 0 ||
                   s.childType == kGlobalConstants) {
            program = constants_.get();
        } else if (s.className.compare("TraVarProgram", Qt::CaseInsensitive) == 0 ||
                   s.childType == kGlobalVariables) {
            program = variables_.get();
        } else if (s.childType == kStartProgram) {
            program = start_.get();
        } else if (s.childType == kEndProgram) {
            program = end_.get();
        } else {
            program = &addRoutine({});
        }
        program->setSource(s.source);
        program->setStoredName(s.programName, type);
        program->hidden = s.hidden;
        program->locked = s.locked;
    }
}

// ---- names -----------------------------------------------------------------

TraCodeModule* TraCodeModule::enclosingModule() const {
    // Only a child report has an enclosing module; the walk goes up through parent reports,
    // skipping those without a code module.
    const auto* child = dynamic_cast<const TppChildReport*>(report());
    TppReportModel* outer = child ? child->ParentReport() : nullptr;
    while (outer) {
        if (const auto* outerReport = dynamic_cast<const TppCustomReport*>(outer))
            if (auto* module =
                    static_cast<TraCodeModule*>(TppReportModule::Find(*outerReport, staticClassInfo())))
                return module;
        const auto* outerChild = dynamic_cast<const TppChildReport*>(outer);
        outer = outerChild ? outerChild->ParentReport() : nullptr;
    }
    return nullptr;
}

TraCodeModule* TraCodeModule::compiledEnclosingModule() const {
    TraCodeModule* outer = enclosingModule();
    // The outer module's globals and routines are compiled before they are searched, so a
    // subreport compiled first still finds them.
    if (outer)
        outer->compileGlobals();
    return outer;
}

void TraCodeModule::compileGlobals() {
    if (compilingAll_)
        return; // it compiles its globals first
    for (TraProgram* declarations : {constants_.get(), variables_.get()})
        if (!declarations->source().isEmpty())
            declarations->compile(true);
    // A routine that calls one further down the list compiles on the second pass.
    for (int pass = 0; pass < 2; ++pass)
        for (const std::unique_ptr<TraProgram>& routine : routines_)
            routine->compile(true);
}

TraCodeModule::Global TraCodeModule::findGlobalVariable(const QByteArray& name) const {
    // A global here hides one of the same name in an enclosing module.
    if (TraVariable* variable = variables_->findLocal(name))
        return {variable, variables_.get()};
    const TraCodeModule* outer = compiledEnclosingModule();
    return outer ? outer->findGlobalVariable(name) : Global{};
}

TraCodeModule::Global TraCodeModule::findGlobalConstant(const QByteArray& name) const {
    if (TraVariable* constant = constants_->findConstant(name))
        return {constant, constants_.get()};
    const TraCodeModule* outer = compiledEnclosingModule();
    return outer ? outer->findGlobalConstant(name) : Global{};
}

TraProgram* TraCodeModule::findGlobalRoutine(const QByteArray& name) const {
    // Only compiled routines are found, and names match case-insensitively.
    for (const std::unique_ptr<TraProgram>& routine : routines_)
        if (routine->isCompiled() && routine->programName().compare(name, Qt::CaseInsensitive) == 0)
            return routine.get();
    const TraCodeModule* outer = compiledEnclosingModule();
    return outer ? outer->findGlobalRoutine(name) : nullptr;
}

std::optional<int> TraCodeModule::globalNameClash(const TraProgram& program, const QByteArray& name) const {
    // Returns 4 when the constants declare a name the global variables already hold, and 5 when
    // the variables declare a name of a global constant; any other program, or no clash, gives no
    // value.
    if (&program == constants_.get() && findGlobalVariable(name).variable)
        return 4;
    if (&program == variables_.get() && findGlobalConstant(name).variable)
        return 5;
    return std::nullopt;
}

void registerScriptClasses() {
    registerScriptBridge();
    ClassRegistry::instance().registerClass(TraCodeModule::staticClassInfo());
}
