/*
 * Lets scripts reach the members of report objects by name. Each TraRTTI holds hand-described
 * members and a pointer to the description of an ancestor, so every lookup walks that chain from
 * the most derived description upward. Published properties come from the class registry's
 * ClassInfo instead. TraRTTIClassRegistry keeps a mutex-guarded list of description pointers,
 * found by case-insensitive name, and maps a ClassInfo to the description of the class or of its
 * nearest described ancestor, else to TObject's. The TraClassManager functions are the entry
 * points: they try a published property first, unless its script type is unknown, then the
 * description, and convert a value to the property's type before any write.
 */
#include "TraRTTI.h"

#include "ClassInfo.h"
#include "ClassRegistry.h"
#include "OwnedComponent.h"
#include "Persistent.h"
#include "PropertyInfo.h"
#include "TppCommunicator.h"
#include "TraConversions.h"
#include "TraEnumerations.h"
#include "TraEnvironment.h"
#include "TraScriptObjects.h"

#include <cmath>

// True only when the last parameter is named "Result", in any case; an empty list has none.
// fillFromMember appends such an entry for every member with a known result type.
bool hasResult(const TraParamList& params) {
    return !params.empty() && params.back().name.compare("Result", Qt::CaseInsensitive) == 0;
}

namespace {

// Case-insensitive comparison, so a script's "LINES" finds a member declared as "Lines".
bool sameName(const QByteArray& a, const char* b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An enumeration of the class registry is the script enumeration whose value
// names it shares; one scripts do not know reads as its ordinal.
int scriptEnumType(const PropertyInfo& property) {
    // With no value names there is nothing to match, and the property reads as a plain integer.
    if (property.enumNames.isEmpty())
        return -1;
    // Only the first value name is looked up. It must be ordinal 0 of a script enumeration for
    // that enumeration to be used: a first name found as ordinal 0 of type 5 gives 5, and one
    // found as ordinal 2 gives -1.
    const std::optional<TraEnumValueRef> first =
        TraEnumerations::findValue(property.enumNames.front().toLatin1());
    if (first && first->ordinal == 0)
        return first->typeIndex;
    return -1;
}

// Maps a registry property kind to the script type it reads and writes as. The out-parameter is
// reset first, so only an Enumeration ever leaves it other than -1.
TraDataType publishedType(const PropertyInfo& property, int& enumType) {
    enumType = -1;
    switch (property.kind) {
    case PropertyKind::Integer:
        return daInteger;
    case PropertyKind::Extended:
        return daExtended;
    case PropertyKind::Single:
        return daSingle;
    case PropertyKind::Double:
        return daDouble;
    case PropertyKind::Currency:
        return daCurrency;
    case PropertyKind::DateTime:
        return daDateTime;
    case PropertyKind::String:
        return daString;
    case PropertyKind::Boolean:
        return daBoolean;
    case PropertyKind::Enumeration:
        enumType = scriptEnumType(property);
        // An enumeration that scripts do not know still reads, as its ordinal in an Integer.
        return enumType >= 0 ? daEnum : daInteger;
    case PropertyKind::Object:
    case PropertyKind::Reference:
        return daClass;
    case PropertyKind::Int64:
    case PropertyKind::Set:
    case PropertyKind::Binary:
    case PropertyKind::StringList:
    case PropertyKind::Collection:
    case PropertyKind::Event:
        // Kinds with no script type answer daUnknown. TraClassManager::getPropRec and getPropValue
        // then treat the name as not published and pass it to the descriptions.
        return daUnknown;
    }
    // Reached only for a kind value outside the enumerators listed above.
    return daUnknown;
}

// The class of what an object or reference property holds, by the names
// reports give them; others are known as objects only (TObject).
const ClassInfo* heldClass(const QByteArray& property) {
    // The names are matched case-insensitively, and a name's class must be found by findClass to
    // count. When it is not found, the loop goes on and ends at the root class.
    static const std::pair<const char*, const char*> known[] = {
        {"Font", "TFont"},
        {"Brush", "TBrush"},
        {"Pen", "TPen"},
        {"PrinterSetup", "TppPrinterSetup"},
        {"DataPipeline", "TppDataPipeline"},
        {"LookupPipeline", "TppDataPipeline"},
        {"MasterDataPipeline", "TppDataPipeline"},
        {"ResetGroup", "TppGroup"},
        {"ShiftRelativeTo", "TppComponent"},
        {"Picture", "TPicture"},
        {"Icon", "TIcon"},
        {"Template", "TppTemplate"},
    };
    for (const auto& [name, cls] : known)
        if (property.compare(name, Qt::CaseInsensitive) == 0)
            if (const ClassInfo* found = TraRTTIClassRegistry::instance().findClass(cls))
                return found;
    // Any other object property, such as "Owner", is typed as the root class, which isInstance
    // accepts for every object.
    return &TraClassManager::rootClass();
}

// A member without a type name has no class.
const ClassInfo* typeClass(const char* typeName) {
    return typeName ? TraRTTIClassRegistry::instance().findClass(typeName) : nullptr;
}

// Resets the record first, so nothing from an earlier lookup survives into this one.
void fillFromMember(const TraMember& member, TraPropRec& rec) {
    rec = TraPropRec();
    rec.name = member.name;
    rec.readsFiles = member.readsFiles;
    switch (member.kind) {
    case TraMember::Kind::Property:
        rec.dataType = member.dataType;
        // A property without a setter is read-only.
        rec.isReadOnly = !member.set;
        if (member.dataType == daClass)
            rec.classType = typeClass(member.typeName);
        if (member.dataType == daEnum || member.dataType == daBoolean)
            rec.enumType = member.typeName ? TraEnumerations::findType(member.typeName).value_or(-1) : 0;
        return;
    case TraMember::Kind::Event:
        // An event is a read-only method-typed record. Its eventID, when 0 or more, makes
        // isEvent() true.
        rec.dataType = daMethod;
        rec.isReadOnly = true;
        rec.eventID = member.eventID;
        rec.params = member.params;
        return;
    case TraMember::Kind::Method:
    case TraMember::Kind::Indexed:
    case TraMember::Kind::Constructor:
        rec.dataType = daMethod;
        rec.isIndexed = member.kind == TraMember::Kind::Indexed;
        // Only an indexed property with a store function can be assigned; methods and constructors
        // are always read-only.
        rec.isReadOnly = !(rec.isIndexed && member.store);
        rec.isDefault = member.isDefault;
        rec.isConstructor = member.kind == TraMember::Kind::Constructor;
        rec.params = member.params;
        // A known result type becomes a trailing "Result" parameter, which is why member params
        // must not list it. For example, GetFirstChild with daClass and "TppTreeNode" yields
        // params [Result: daClass, TppTreeNode class]. The record's classType copies the result's
        // class.
        if (member.dataType != daUnknown) {
            TraParam result{"Result", member.dataType};
            if (member.dataType == daClass)
                result.classType = typeClass(member.typeName);
            if (member.dataType == daEnum && member.typeName)
                result.enumType = TraEnumerations::findType(member.typeName).value_or(-1);
            rec.params.push_back(result);
            rec.classType = result.classType;
        }
        return;
    }
}

// Whether a value may be written into a property of `type`: its own type, a
// variant, or a number or date into a number, date or variant.
bool writable(TraDataType type, const TraValue& value) {
    // A Variant writes anywhere, and a Boolean goes into an enumeration. A Currency value goes
    // only into a Currency property, because the numeric test excludes it as a source. A string
    // into an Integer is refused here.
    const TraDataType from = value.type();
    if (from == type || from == daVariant)
        return true;
    const auto numeric = [](TraDataType t) { return isRealLike(t) && t != daCurrency; };
    if (numeric(from) && (isRealLike(type) || type == daVariant))
        return true;
    if ((from == daObject || from == daClass) && (type == daObject || type == daClass))
        return true;
    if (type == daEnum && from == daBoolean)
        return true;
    return false;
}

} // namespace

// ---- descriptions ----------------------------------------------------------

TraRTTI::TraRTTI(QByteArray describedName, const TraRTTI* parent, std::vector<TraMember> members,
                 const ClassInfo* cls)
    : describedName_(std::move(describedName)), parent_(parent), members_(std::move(members)),
      refClass_(cls) {}

// Resolved once and cached in refClass_: the class given at construction, else the class
// registry's class of the described name, else a ClassInfo made here.
const ClassInfo& TraRTTI::refClass() const {
    if (refClass_)
        return *refClass_;
    if (const ClassInfo* registered = ClassRegistry::instance().find(QString::fromLatin1(describedName_))) {
        refClass_ = registered;
        return *refClass_;
    }
    // Classes templates never create still have a place in the tree, below
    // the nearest described ancestor, so that "is" and the lookup work on them.
    const_cast<TraRTTI*>(this)->ownClass_ = std::make_unique<ClassInfo>(
        QString::fromLatin1(describedName_), parent_ ? &parent_->refClass() : nullptr);
    refClass_ = ownClass_.get();
    return *refClass_;
}

// Linear, case-insensitive search of this description only. When two members share a name, the
// first one wins.
const TraMember* TraRTTI::findOwn(const QByteArray& name) const {
    for (const TraMember& member : members_)
        if (sameName(name, member.name))
            return &member;
    return nullptr;
}

// Published non-event names come first, then the described members of this description and its
// ancestors. A name already listed with the same spelling is skipped.
void TraRTTI::getPropList(const ClassInfo& cls, QList<QByteArray>& list) const {
    for (const PropertyInfo* property : cls.properties())
        if (property->kind != PropertyKind::Event)
            list << property->name.toLatin1();
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        for (const TraMember& member : rtti->members_)
            if (member.kind != TraMember::Kind::Event && !list.contains(member.name))
                list << member.name;
}

// The reverse order of getPropList: described events first, nearest description first, then
// published events not yet listed.
void TraRTTI::getEventList(const ClassInfo& cls, QList<QByteArray>& list) const {
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        for (const TraMember& member : rtti->members_)
            if (member.kind == TraMember::Kind::Event && !list.contains(member.name))
                list << member.name;
    for (const PropertyInfo* property : cls.properties())
        if (property->kind == PropertyKind::Event && !list.contains(property->name.toLatin1()))
            list << property->name.toLatin1();
}

// The nearest description that has the name answers, so a derived member shadows an ancestor's
// member of the same name.
bool TraRTTI::getPropRec(const QByteArray& name, TraPropRec& rec) const {
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        if (const TraMember* member = rtti->findOwn(name)) {
            fillFromMember(*member, rec);
            return true;
        }
    return false;
}

// Returns the first member marked isDefault, searching this description's members before any
// ancestor's.
bool TraRTTI::getDefaultRec(TraPropRec& rec) const {
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        for (const TraMember& member : rtti->members_)
            if (member.isDefault) {
                fillFromMember(member, rec);
                return true;
            }
    return false;
}

// The search stops at the first description that has the name. If that member has no call
// function, the result is false and ancestors are not tried.
bool TraRTTI::callMethod(Persistent* object, const QByteArray& name, TraCallFrame& frame) const {
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        if (const TraMember* member = rtti->findOwn(name))
            return member->call && member->call(object, frame);
    return false;
}

// Same rule as callMethod: the first description with the name decides, and a member without store
// refuses the write.
bool TraRTTI::storeIndexed(Persistent* object, const QByteArray& name, TraCallFrame& frame) const {
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        if (const TraMember* member = rtti->findOwn(name))
            return member->store && member->store(object, frame);
    return false;
}

namespace {

// The object a report object hands out as a member of its own: one per
// owner and member, kept by the module, so "Memo1.Lines.Add" twice adds to
// the same list; nil where no module keeps objects.
bool heldValue(const TraMember& member, Persistent& object, TraScriptObjects* objects, TraValue& out) {
    // The owner is the object heldBy names, or the object itself when it is a TppCommunicator.
    // Without an owner the read fails.
    auto* owner = member.heldBy ? member.heldBy(object) : dynamic_cast<TppCommunicator*>(&object);
    if (!owner)
        return false;
    Persistent* held = nullptr;
    // Without an objects store, held stays null: the read still succeeds and answers nil. The
    // lambda builds the object from member.held for the owner.
    if (objects)
        held = objects->held(*owner, member.name, [&] { return member.held(*owner); });
    // refresh runs on every read, after the kept object is found or made.
    if (held && member.refresh)
        member.refresh(*held, *owner);
    out.setObject(daClass, held);
    if (held)
        out.setClassRef(&held->classInfo());
    return true;
}

} // namespace

// A member that hands out a kept object goes through heldValue and never uses its get function.
bool TraRTTI::getPropValue(Persistent& object, const QByteArray& name, TraValue& out,
                           TraScriptObjects* objects) const {
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        if (const TraMember* member = rtti->findOwn(name)) {
            if (member->held)
                return heldValue(*member, object, objects, out);
            return member->get && member->get(object, out);
        }
    return false;
}

bool TraRTTI::setPropValue(Persistent& object, const QByteArray& name, const TraValue& value) const {
    for (const TraRTTI* rtti = this; rtti; rtti = rtti->parent_)
        if (const TraMember* member = rtti->findOwn(name))
            return member->set && member->set(object, value);
    return false;
}

// ---- published properties --------------------------------------------------

bool TraRTTI::getPublishedRec(const ClassInfo& cls, const QByteArray& name, TraPropRec& rec) {
    // Succeeds even when the type is daUnknown. Callers check dataType to decide whether to fall
    // back to the descriptions.
    const PropertyInfo* property = cls.property(QString::fromLatin1(name));
    if (!property)
        return false;
    rec = TraPropRec();
    rec.name = property->name.toLatin1();
    rec.dataType = publishedType(*property, rec.enumType);
    rec.isPublished = true;
    switch (property->kind) {
    case PropertyKind::Object:
        rec.isReadOnly = true; // the nested object itself is kept; its properties are written
        rec.classType = heldClass(rec.name);
        break;
    case PropertyKind::Reference:
        // A reference can be assigned only when the property has a setReference function.
        rec.isReadOnly = !property->setReference;
        rec.classType = heldClass(rec.name);
        break;
    default:
        rec.isReadOnly = !property->set;
        break;
    }
    // Booleans always carry the boolean enumeration index, whatever publishedType left in
    // enumType.
    if (rec.dataType == daBoolean)
        rec.enumType = TraEnumerations::kBoolean;
    return true;
}

// Object and reference properties answer through their own accessors and succeed even without one,
// giving nil. Other kinds need get.
bool TraRTTI::getPublishedValue(Persistent& object, const PropertyInfo& property, TraValue& out) {
    switch (property.kind) {
    case PropertyKind::Object:
        out.setObject(daClass, property.object ? property.object(object) : nullptr);
        return true;
    case PropertyKind::Reference:
        out.setObject(daClass, property.getReference ? property.getReference(object) : nullptr);
        return true;
    default:
        break;
    }
    if (!property.get)
        return false;
    const QVariant value = property.get(object);
    int enumType = -1;
    switch (publishedType(property, enumType)) {
    case daInteger:
        out.setInteger(value.toInt());
        return true;
    case daExtended:
        out.setExtended(value.toDouble());
        return true;
    case daSingle:
        out.setSingle(value.toFloat());
        return true;
    case daDouble:
        out.setDouble(value.toDouble());
        return true;
    case daCurrency:
        // Stored as a scaled integer with four decimals: 12.34567 becomes 123456.7, which
        // std::llround rounds to 123457.
        out.setCurrencyScaled(std::llround(value.toDouble() * 10000));
        return true;
    case daDateTime:
        out.setDateValue(daDateTime, value.toDouble());
        return true;
    case daString:
        out.setString(value.toString().toLatin1());
        return true;
    case daBoolean:
        out.setBoolean(value.toBool());
        return true;
    case daEnum:
        out.setEnum(enumType, value.toInt());
        return true;
    // daUnknown kinds, such as sets and events, cannot be read here.
    default:
        return false;
    }
}

// Dispatches on the value's type, not the property's. TraClassManager::setPropValue converts the
// value to the property's type first.
bool TraRTTI::setPublishedValue(Persistent& object, const PropertyInfo& property, const TraValue& value) {
    if (property.kind == PropertyKind::Reference) {
        if (!property.setReference)
            return false;
        // A value that is not an OwnedComponent, nil included, passes a null pointer.
        property.setReference(object, dynamic_cast<OwnedComponent*>(value.object()));
        return true;
    }
    if (!property.set)
        return false;
    switch (value.type()) {
    case daInteger:
        property.set(object, value.integer());
        return true;
    case daExtended:
        property.set(object, double(value.extended()));
        return true;
    case daSingle:
        property.set(object, value.single());
        return true;
    case daDouble:
    case daDateTime:
    case daDate:
    case daTime:
        // All four date-like and double types travel as the value's real number.
        property.set(object, value.real());
        return true;
    case daCurrency:
        property.set(object, double(value.currencyAmount()));
        return true;
    case daString:
        property.set(object, QString::fromLatin1(value.text()));
        return true;
    case daBoolean:
        property.set(object, value.boolean());
        return true;
    case daEnum:
        property.set(object, value.ordinal());
        return true;
    default:
        // Object, variant and unknown values are refused.
        return false;
    }
}

// ---- registry --------------------------------------------------------------

TraRTTIClassRegistry& TraRTTIClassRegistry::instance() {
    // A function-local static, created on first use; C++11 makes that initialization thread-safe.
    static TraRTTIClassRegistry registry;
    return registry;
}

// The first description registered under a name wins, and later ones with the same name in any
// case are ignored. Only the pointer is kept, so the description must outlive every lookup.
void TraRTTIClassRegistry::registerRTTI(const TraRTTI& rtti) {
    QMutexLocker lock(&mutex_);
    for (const TraRTTI* entry : entries_)
        if (entry->describedName().compare(rtti.describedName(), Qt::CaseInsensitive) == 0)
            return;
    entries_.push_back(&rtti);
}

// Linear and case-insensitive, under the same mutex as registerRTTI.
const TraRTTI* TraRTTIClassRegistry::find(const QByteArray& describedName) const {
    QMutexLocker lock(&mutex_);
    for (const TraRTTI* entry : entries_)
        if (entry->describedName().compare(describedName, Qt::CaseInsensitive) == 0)
            return entry;
    return nullptr;
}

// The class registry comes first. A described name's refClass() may make and keep its own
// ClassInfo.
const ClassInfo* TraRTTIClassRegistry::findClass(const QByteArray& name) const {
    if (const ClassInfo* registered = ClassRegistry::instance().find(QString::fromLatin1(name)))
        return registered;
    if (const TraRTTI* rtti = find(name))
        return &rtti->refClass();
    return nullptr;
}

const TraRTTI* TraRTTIClassRegistry::findRTTIClass(const ClassInfo& cls) const {
    // The class's own description, else that of its nearest described
    // ancestor: the most derived description that applies.
    for (const ClassInfo* c = &cls; c; c = c->parent())
        if (const TraRTTI* rtti = find(c->name().toLatin1()))
            return rtti;
    // Reached when neither the class nor any ancestor is described. It is null if TObject itself
    // has no description.
    return find("TObject");
}

// ---- bridge ----------------------------------------------------------------

namespace TraClassManager {

// TObject's description's class when one is registered, otherwise a static parentless TObject
// class.
const ClassInfo& rootClass() {
    const TraRTTI* root = TraRTTIClassRegistry::instance().find("TObject");
    static const ClassInfo fallback(QStringLiteral("TObject"), nullptr);
    return root ? root->refClass() : fallback;
}

bool isInstance(const Persistent* object, const ClassInfo* cls) {
    if (!object || !cls)
        return false;
    // The root class accepts any non-null object, whatever its inheritance chain says.
    return cls == &rootClass() || object->classInfo().inheritsFrom(*cls);
}

bool getPropRec(const ClassInfo& cls, const QByteArray& name, TraPropRec& rec) {
    // A published name whose type is daUnknown, such as an event or a set, falls through to the
    // descriptions.
    if (TraRTTI::getPublishedRec(cls, name, rec) && rec.dataType != daUnknown)
        return true;
    // Cleared so the description lookup starts from an empty record.
    rec = TraPropRec();
    const TraRTTI* rtti = TraRTTIClassRegistry::instance().findRTTIClass(cls);
    return rtti && rtti->getPropRec(name, rec);
}

bool hasEvent(const ClassInfo& cls, const QByteArray& name) {
    TraPropRec rec;
    // Published events have daUnknown and fall through, so only described members with an eventID
    // count as events here.
    return getPropRec(cls, name, rec) && rec.isEvent();
}

bool getDefaultRec(const ClassInfo& cls, TraPropRec& rec) {
    const TraRTTI* rtti = TraRTTIClassRegistry::instance().findRTTIClass(cls);
    return rtti && rtti->getDefaultRec(rec);
}

bool getPropValue(Persistent& object, const QByteArray& name, TraValue& out, TraScriptObjects* objects) {
    const ClassInfo& cls = object.classInfo();
    TraPropRec rec;
    if (TraRTTI::getPublishedRec(cls, name, rec) && rec.dataType != daUnknown)
        return TraRTTI::getPublishedValue(object, *cls.property(QString::fromLatin1(name)), out);
    const TraRTTI* rtti = TraRTTIClassRegistry::instance().findRTTIClass(cls);
    return rtti && rtti->getPropValue(object, name, out, objects);
}

bool setPropValue(Persistent& object, const QByteArray& name, const TraValue& value,
                  const TraEnvironment& environment) {
    const ClassInfo& cls = object.classInfo();
    TraPropRec rec;
    // Unknown names, read-only members and methods cannot be assigned.
    if (!getPropRec(cls, name, rec) || rec.isReadOnly || rec.dataType == daMethod)
        return false;
    if (!writable(rec.dataType, value))
        return false;
    // A blank value of the target type. Its type, not the source's, then selects the branch in
    // setPublishedValue.
    TraValue converted = TraValue::initial(rec.dataType, 0, rec.enumType);
    // Object and class values are copied as references, with no conversion.
    if (rec.dataType == daClass || rec.dataType == daObject)
        converted.setObjectOf(rec.dataType, value);
    else if (!assignConverted(converted, value, environment)) {
        // Numbers and dates go into any number or date property: truncated
        // into an Integer, rounded into a Currency.
        const std::optional<long double> number = readNumber(value);
        if (!number || !isRealLike(rec.dataType))
            return false;
        storeNumber(converted, *number);
    }
    // Published and described targets both get the converted value, so their setters see the
    // property's own type.
    if (rec.isPublished)
        return TraRTTI::setPublishedValue(object, *cls.property(QString::fromLatin1(name)), converted);
    const TraRTTI* rtti = TraRTTIClassRegistry::instance().findRTTIClass(cls);
    return rtti && rtti->setPropValue(object, name, converted);
}

bool callMethod(const ClassInfo& cls, Persistent* object, const QByteArray& name, TraCallFrame& frame) {
    // The object's actual class takes precedence over cls. cls is used only when there is no
    // object, as for a constructor.
    const TraRTTI* rtti = TraRTTIClassRegistry::instance().findRTTIClass(object ? object->classInfo() : cls);
    return rtti && rtti->callMethod(object, name, frame);
}

bool storeIndexed(Persistent& object, const QByteArray& name, TraCallFrame& frame) {
    // Looked up by the object's actual class, like getPropValue.
    const TraRTTI* rtti = TraRTTIClassRegistry::instance().findRTTIClass(object.classInfo());
    return rtti && rtti->storeIndexed(&object, name, frame);
}

} // namespace TraClassManager
