/*
 * Turns script references to report objects, classes and their members into expression and
 * statement nodes that work on live objects through TraClassManager. A report-object node keeps
 * the object it found last through a weak reference, and searches by name again once that object
 * is gone or renamed. "is" and "as" compare an object's class with a class value. Member nodes
 * read properties, call methods or constructors, and write indexed properties. Member, "is" and
 * "as" nodes refuse an object the script freed, checked through the environment's object registry,
 * and member nodes also refuse a file-reading member when the environment forbids file access.
 */
#include "TraBridgeNodes.h"

#include "ClassInfo.h"
#include "TppCommunicator.h"
#include "TraConversions.h"
#include "TraRunError.h"
#include "TraScriptObjects.h"

namespace {

// A variable may still hold an object its script freed: a clear error, never
// a use of freed memory.
void refuseFreed(const TraValue& value, const TraPropRec& rec, const TraEnvironment& environment) {
    // The check is skipped when the environment carries no object registry, so nothing is refused
    // then.
    if (environment.objects && environment.objects->isFreed(value))
        throw TraRunError(
            QStringLiteral("Cannot use %1: the object was freed").arg(QString::fromLatin1(rec.name)));
}

// Both daClass and daObject count as holding an object pointer; any other type counts as no
// object, so object() is never read from a number or a string.
bool holdsObject(const TraValue& value) {
    return value.type() == daObject || value.type() == daClass;
}

void refuseFileAccess(const TraPropRec& rec, const TraEnvironment& environment) {
    // Only members flagged readsFiles are affected; with file access allowed this never throws.
    if (rec.readsFiles && !environment.allowFileAccess)
        throw TraRunError(QStringLiteral("%1 reads or writes files, which scripts of this report may not do")
                              .arg(QString::fromLatin1(rec.name)));
}

} // namespace

// ---- report objects and classes --------------------------------------------

TraReportObjectNode::TraReportObjectNode(const TraObjectFinder& finder, const QByteArray& name,
                                         TppCommunicator* found)
    : TraExpressionNode(daClass, daClass, NeverNone), finder_(finder), name_(name),
      userName_(QString::fromLatin1(name)), class_(&found->classInfo()) {
    // The object found while compiling seeds the weak reference, so a first evaluation can skip
    // the name search.
    found_.reset(found);
}

TppCommunicator* TraReportObjectNode::resolve() {
    TppCommunicator* object = found_.get();
    // The cached object is reused only while it still exists and its user name still matches,
    // case-insensitively; e.g. after Label1 is renamed Label2, the finder is asked for Label1
    // again and its answer, which may be null, replaces the cache.
    if (object && object->UserName().compare(userName_, Qt::CaseInsensitive) == 0)
        return object;
    object = finder_.findReportObject(name_);
    found_.reset(object);
    return object;
}

void TraReportObjectNode::evaluate(TraValue& out) {
    TppCommunicator* object = resolve();
    out.setObject(daClass, object);
    // With no object found, the value still carries the compiled class, so member lookups on it
    // keep a class while the object is nil.
    out.setClassRef(object ? &object->classInfo() : class_);
}

TraClassReferenceNode::TraClassReferenceNode(const ClassInfo* cls)
    : TraExpressionNode(daClass, daClass, NeverNone), class_(cls) {}

void TraClassReferenceNode::evaluate(TraValue& out) {
    // A class reference holds no object, only the class pointer, which is what "is" and "as" read
    // from their right side.
    out.setObject(daClass, nullptr);
    out.setClassRef(class_);
}

namespace {

// "is" and "as" look at the object's class: a freed one has none.
void refuseFreedOperand(const TraValue& value, const char* op, const TraEnvironment& environment) {
    // The message names the operator rather than a member, since no member record is at hand here.
    if (environment.objects && environment.objects->isFreed(value))
        throw TraRunError(
            QStringLiteral("Cannot use \"%1\" on an object that was freed").arg(QLatin1String(op)));
}

} // namespace

TraIsNode::TraIsNode(TraExpressionPtr object, TraExpressionPtr cls, const TraEnvironment& environment)
    : TraExpressionNode(daBoolean, daBoolean, 0), object_(std::move(object)), class_(std::move(cls)),
      environment_(environment) {}

void TraIsNode::evaluate(TraValue& out) {
    TraValue cls;
    // The class side is evaluated before the object side, so their side effects run in that order.
    class_->evaluate(cls);
    TraValue object;
    object_->evaluate(object);
    // A right side that is not a class, or a left side holding no object, gives a cleared value
    // rather than False; evalCondition then reads that as false.
    if (cls.type() != daClass || !holdsObject(object)) {
        out.clear();
        return;
    }
    refuseFreedOperand(object, "is", environment_);
    out.setBoolean(TraClassManager::isInstance(object.object(), cls.classRef()));
}

bool TraIsNode::evalCondition() {
    TraValue value;
    evaluate(value);
    // Only a real True counts: a cleared result from a mismatched operand makes the condition
    // false.
    return value.type() == daBoolean && value.boolean();
}

TraAsNode::TraAsNode(TraExpressionPtr object, TraExpressionPtr cls, const ClassInfo* staticClass,
                     const TraEnvironment& environment)
    : TraExpressionNode(daClass, daClass, NeverNone), object_(std::move(object)), class_(std::move(cls)),
      static_(staticClass), environment_(environment) {}

void TraAsNode::evaluate(TraValue& out) {
    TraValue cls;
    class_->evaluate(cls);
    TraValue object;
    object_->evaluate(object);
    // A right side that is not a class leaves target null; the result's class then falls back to
    // the static class below.
    const ClassInfo* target = cls.type() == daClass ? cls.classRef() : nullptr;
    if (holdsObject(object))
        refuseFreedOperand(object, "as", environment_);
    // On a match the object is passed on; on any mismatch, including a nil left side, the result
    // is an empty daClass value, not an error.
    if (holdsObject(object) && TraClassManager::isInstance(object.object(), target))
        out.setObjectOf(daClass, object);
    else
        out.setObject(daClass, nullptr);
    // The result always carries a class, so members can chain on it: the class from the right side
    // when there is one, otherwise the class fixed when compiling.
    out.setClassRef(target ? target : static_);
}

// ---- members ---------------------------------------------------------------

namespace {

// A property's type is its own; a method's type is that of its last parameter when hasResult
// reports a result, and daUnknown otherwise.
TraDataType memberType(const TraPropRec& rec) {
    if (rec.dataType != daMethod)
        return rec.dataType;
    return hasResult(rec.params) ? rec.params.back().dataType : daUnknown;
}

TraValue initialOf(const TraParam& param) {
    // Starting from the formal's typed initial value makes any conversion into it follow the
    // formal's type and enum.
    TraValue value = TraValue::initial(param.dataType, 0, param.enumType);
    if (param.dataType == daClass)
        value.setClassRef(param.classType);
    return value;
}

} // namespace

TraMemberNode::TraMemberNode(TraExpressionPtr object, const ClassInfo& compiledClass, TraPropRec rec,
                             std::vector<TraExpressionPtr> arguments, const TraEnvironment& environment)
    // No traits: a member of no object, or one nothing handles, yields no value,
    // which an assignment must see as such rather than as 0.
    : TraExpressionNode(memberType(rec), memberType(rec), 0), object_(std::move(object)),
      compiledClass_(compiledClass), rec_(std::move(rec)), arguments_(std::move(arguments)),
      environment_(environment) {}

Persistent* TraMemberNode::target(TraValue& holder) {
    object_->evaluate(holder);
    // Only class and object values count as targets; anything else is handled as nil.
    Persistent* found = holdsObject(holder) ? holder.object() : nullptr;
    // A constructor goes on past a nil target, and so still gets the freed and file checks.
    if (!found && !rec_.isConstructor)
        return nullptr;
    refuseFreed(holder, rec_, environment_);
    refuseFileAccess(rec_, environment_);
    return found;
}

void TraMemberNode::evaluateArguments(TraCallFrame& frame, size_t formals) {
    frame.environment = &environment_;
    frame.args.reserve(formals);
    // formals leaves out a function's trailing result parameter, so arguments_ must hold at least
    // that many expressions.
    for (size_t i = 0; i < formals; ++i) {
        TraValue argument;
        arguments_[i]->evaluate(argument);
        TraValue formal = initialOf(rec_.params[i]);
        // Object formals take the argument's object directly; any other formal is filled by
        // converting the argument into the formal's type.
        if (formal.type() == daClass || formal.type() == daObject) {
            // The member reads what it is given: a freed object is refused here.
            refuseFreed(argument, rec_, environment_);
            formal.setObjectOf(formal.type(), argument);
        } else {
            assignConverted(formal, argument, environment_);
        }
        frame.args.push_back(std::move(formal));
    }
}

// A member of no object (nil, a window that is not open) is read, written
// and called as nothing: it yields no value and changes nothing.
void TraMemberNode::evaluate(TraValue& out) {
    TraValue holder;
    Persistent* target = this->target(holder);
    if (!target && !rec_.isConstructor) {
        out.clear();
        return;
    }
    // A property read looks the name up on the target's actual class at run time; a property that
    // is not found leaves the output cleared.
    if (rec_.dataType != daMethod) {
        if (!TraClassManager::getPropValue(*target, rec_.name, out, environment_.objects))
            out.clear();
        // A class-typed result gets the runtime class of the object it holds, so chained members
        // see that class rather than the declared one.
        if (out.type() == daClass && rec_.classType && out.object())
            out.setClassRef(&out.object()->classInfo());
        return;
    }
    // A member that is entered again while it runs (a method that fires an
    // event whose handler calls it) yields nothing rather than recursing.
    if (running_) {
        out.clear();
        return;
    }
    TraCallFrame frame;
    // A constructor's frame carries the class it was compiled against as createClass.
    if (rec_.isConstructor)
        frame.createClass = &compiledClass_;
    const bool function = hasResult(rec_.params);
    // E.g. three params where the last is the result gives two formal arguments; a procedure with
    // two params gives two.
    const size_t formals = rec_.params.size() - (function ? 1 : 0);
    evaluateArguments(frame, formals);
    if (function)
        frame.result = initialOf(rec_.params.back());
    // running_ is set only around the call, and is reset on a normal return and on an exception
    // alike, so the guard never stays set after an error.
    running_ = true;
    bool handled = false;
    try {
        // Dispatch goes by the target's actual class; with no target, as for a constructor, it
        // goes by the compiled class.
        handled = TraClassManager::callMethod(target ? target->classInfo() : compiledClass_, target,
                                              rec_.name, frame);
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    // Var parameters are copied back even when the call was not handled, and only into arguments
    // that are variables; an expression passed as a var argument gets nothing back.
    for (size_t i = 0; i < formals; ++i)
        if (rec_.params[i].isVar)
            if (TraVariable* variable = arguments_[i]->variable())
                assignConverted(variable->value, frame.args[i], environment_);
    // An unhandled call or a procedure yields no value, so the caller never sees the untouched
    // initial result.
    if (!handled || !function) {
        out.clear();
        return;
    }
    out = std::move(frame.result);
    if (out.type() == daClass && out.object())
        out.setClassRef(&out.object()->classInfo());
}

// All parameters but the last are the indexes; the last is the slot for the value written.
void TraMemberNode::store(const TraValue& value) {
    TraValue holder;
    Persistent* target = this->target(holder);
    if (!target)
        return;
    TraCallFrame frame;
    // E.g. for "Strings[i] := v" with params (Index, Value), this evaluates one argument: the
    // index.
    evaluateArguments(frame, rec_.params.size() - 1);
    frame.result = initialOf(rec_.params.back());
    // An object value is passed by pointer after the freed check; any other value is converted,
    // and when assignConverted returns false the write is dropped without an error.
    if (frame.result.type() == daClass || frame.result.type() == daObject) {
        refuseFreed(value, rec_, environment_);
        frame.result.setObjectOf(frame.result.type(), value);
    } else if (!assignConverted(frame.result, value, environment_))
        return;
    TraClassManager::storeIndexed(*target, rec_.name, frame);
}

TraIndexedAssignment::TraIndexedAssignment(std::unique_ptr<TraMemberNode> member, TraExpressionPtr value)
    : member_(std::move(member)), value_(std::move(value)) {}

void TraIndexedAssignment::execute() {
    TraValue value;
    // The value is evaluated before the member's object and indexes, so its side effects come
    // first.
    value_->evaluate(value);
    member_->store(value);
}

TraMemberAssignment::TraMemberAssignment(TraExpressionPtr object, TraPropRec rec, TraExpressionPtr value,
                                         const TraEnvironment& environment)
    : object_(std::move(object)), rec_(std::move(rec)), value_(std::move(value)), environment_(environment) {}

void TraMemberAssignment::execute() {
    TraValue value;
    // The right side is evaluated first, and still runs when the object turns out to be nil.
    value_->evaluate(value);
    TraValue holder;
    object_->evaluate(holder);
    Persistent* target = holdsObject(holder) ? holder.object() : nullptr;
    if (!target)
        return; // a property of no object takes nothing
    refuseFreed(holder, rec_, environment_);
    refuseFileAccess(rec_, environment_);
    // Only a value holding an object is checked for being freed; other values go straight through.
    if (holdsObject(value))
        refuseFreed(value, rec_, environment_);
    TraClassManager::setPropValue(*target, rec_.name, value, environment_);
}
