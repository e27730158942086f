/*
 * Builds live components from the objects of a parsed component stream. Each object is created by
 * class name through the ClassRegistry under a private staging owner, then named (renamed if the
 * name is taken), given its parent, and given its properties, which are converted from stream
 * values with length and range checks. Reference properties are only recorded while reading and
 * are resolved by name once every object exists. Only then are the staged components moved to the
 * real owner and Loaded is called on each of them. An error goes to the onError callback, which
 * may let reading go on; otherwise everything created is discarded and an ETemplateLoadError is
 * thrown.
 */
#include "ComponentReader.h"

#include "ClassRegistry.h"
#include "ComponentNames.h"
#include "ComponentStream.h"
#include "IntegerIdents.h"
#include "OwnedComponent.h"
#include "PagewrightErrors.h"
#include "PersistentCollection.h"
#include "StreamLimits.h"

namespace {

// Unnamed objects are named by their class in error messages.
QString displayName(const StreamObject& object) {
    return QString::fromLatin1(object.name.isEmpty() ? object.className : object.name);
}

// Messages of the program's own exceptions are kept as they are; other exceptions give their
// what() text in the local 8-bit encoding.
QString errorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

[[noreturn]] void invalidValue(const QString& detail = QString()) {
    throw ETemplateLoadError(detail.isEmpty() ? QStringLiteral("Invalid property value")
                                              : QStringLiteral("Invalid property value: ") + detail);
}

// The array is indexed by int(value.tag), so its order has to follow the ValueTag enumeration.
QString tagName(const StreamValue& value) {
    static const char* const names[] = {
        "Null",     "a list",        "an integer",   "an integer", "an integer",        "a float",
        "a string", "an identifier", "False",        "True",       "binary data",       "a set",
        "a string", "nil",           "a collection", "a float",    "a currency amount", "a date",
        "a string", "an integer",    "a string"};
    return QString::fromLatin1(names[int(value.tag)]);
}

[[noreturn]] void wrongKind(const StreamValue& value, const char* expected) {
    // For example: "Invalid property value: a string where a 32-bit integer belongs".
    invalidValue(QStringLiteral("%1 where %2 belongs").arg(tagName(value), QLatin1String(expected)));
}

// Only integer tags within int's range pass, so 3000000000 is refused even though it is an
// integer.
int toInt(const StreamValue& value) {
    if (!value.isInteger() || value.integer < std::numeric_limits<int>::min() ||
        value.integer > std::numeric_limits<int>::max())
        wrongKind(value, "a 32-bit integer");
    return int(value.integer);
}

// Names match case-insensitively, and each named property gets its own limit; any other name gets
// the general property limit.
qsizetype longestText(const QString& propertyName) {
    if (propertyName.compare(QLatin1String("DisplayFormat"), Qt::CaseInsensitive) == 0)
        return kMaxDisplayFormatLength;
    if (propertyName.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return kMaxCaptionLength;
    if (propertyName.compare(QLatin1String("RichText"), Qt::CaseInsensitive) == 0)
        return kMaxRichTextLength;
    return kMaxPropertyTextLength;
}

void refuseLongerThan(qsizetype length, qsizetype longest) {
    if (length > longest)
        invalidValue(
            QStringLiteral("a text of %1 characters where at most %2 belong").arg(length).arg(longest));
}

// Converts a value for properties that declare no type, so it keeps whatever shape was stored.
// Lists convert item by item. Collections are refused, and tags handled nowhere else (such as Null
// or nil) become an invalid QVariant.
QVariant genericValue(const StreamValue& value) {
    if (value.isInteger())
        return QVariant(value.integer);
    if (value.isNumber())
        return QVariant(value.toDouble());
    if (value.isString()) {
        const QString text = value.toString();
        refuseLongerThan(text.size(), kMaxPropertyTextLength);
        return QVariant(text);
    }
    switch (value.tag) {
    case ValueTag::Ident:
        return QVariant(QString::fromLatin1(value.bytes));
    case ValueTag::False:
    case ValueTag::True:
        return QVariant(value.tag == ValueTag::True);
    case ValueTag::Binary:
        return QVariant(value.bytes);
    case ValueTag::Set: {
        QStringList elements;
        for (const QByteArray& element : value.elements)
            elements << QString::fromLatin1(element);
        return QVariant(elements);
    }
    case ValueTag::List: {
        QVariantList items;
        for (const StreamValue& item : value.items)
            items << genericValue(item);
        return QVariant(items);
    }
    case ValueTag::Collection:
        wrongKind(value, "a simple value");
    default:
        return QVariant();
    }
}

// The lines of a text broken by CR LF, CR or LF; a break at the end starts
// no further line, so a text and the list written from its lines agree.
QStringList linesOf(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // A CR directly followed by LF counts as one break. "a\r\nb\n" gives ["a","b"], "a\n\nb"
        // gives ["a","","b"], and an empty text gives no lines.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// A value for a property of `kind`; `property` supplies the names of
// enumerations, sets and colours, and `name` the longest text it takes.
QVariant typedValue(PropertyKind kind, const PropertyInfo* property, const StreamValue& value,
                    const QString& name) {
    switch (kind) {
    case PropertyKind::Integer:
        // An integer property with an ident table also takes a name, which is mapped to its
        // number; a name the table lacks is an error rather than 0.
        if (value.tag == ValueTag::Ident && property && property->idents) {
            if (const std::optional<int> number = property->idents->valueOf(QString::fromLatin1(value.bytes)))
                return QVariant(*number);
            invalidValue(QStringLiteral("unknown name %1").arg(QString::fromLatin1(value.bytes)));
        }
        return QVariant(toInt(value));
    case PropertyKind::Int64:
        if (!value.isInteger())
            wrongKind(value, "an integer");
        return QVariant(value.integer);
    case PropertyKind::Extended:
    case PropertyKind::Single:
    case PropertyKind::Double:
    case PropertyKind::Currency:
    case PropertyKind::DateTime:
        if (!value.isNumber())
            wrongKind(value, "a number");
        return QVariant(value.toDouble());
    case PropertyKind::String: {
        if (!value.isString())
            wrongKind(value, "a string");
        const QString text = value.toString();
        refuseLongerThan(text.size(), longestText(name));
        return QVariant(text);
    }
    case PropertyKind::Boolean:
        if (value.tag != ValueTag::False && value.tag != ValueTag::True)
            wrongKind(value, "True or False");
        return QVariant(value.tag == ValueTag::True);
    case PropertyKind::Enumeration:
        // An identifier is turned into its ordinal within the property's enumeration; a plain
        // integer is taken as the ordinal itself.
        if (value.tag == ValueTag::Ident && property) {
            const int ordinal = property->enumIndex(QString::fromLatin1(value.bytes));
            if (ordinal < 0)
                invalidValue(QStringLiteral("unknown name %1").arg(QString::fromLatin1(value.bytes)));
            return QVariant(ordinal);
        }
        return QVariant(toInt(value));
    case PropertyKind::Set: {
        if (value.tag != ValueTag::Set)
            wrongKind(value, "a set");
        // Each element sets the bit of its ordinal, so elements with ordinals 0 and 2 give mask 5.
        // Without property information, or with an ordinal of 32 or more, every element is
        // refused.
        unsigned mask = 0;
        for (const QByteArray& element : value.elements) {
            const int bit = property ? property->enumIndex(QString::fromLatin1(element)) : -1;
            if (bit < 0 || bit >= 32)
                invalidValue(QStringLiteral("unknown set element %1").arg(QString::fromLatin1(element)));
            mask |= 1u << bit;
        }
        return QVariant(mask);
    }
    case PropertyKind::Binary:
        if (value.tag != ValueTag::Binary)
            wrongKind(value, "binary data");
        return QVariant(value.bytes);
    case PropertyKind::Event:
        // nil clears the handler, and the property gets an empty method name.
        if (value.tag == ValueTag::Nil)
            return QVariant(QString());
        if (value.tag != ValueTag::Ident)
            wrongKind(value, "a method name");
        return QVariant(QString::fromLatin1(value.bytes));
    case PropertyKind::StringList: {
        // Memos were once stored as one text; its lines are the list.
        if (value.isString())
            return QVariant(linesOf(value.toString()));
        if (value.tag != ValueTag::List)
            wrongKind(value, "a list of strings");
        QStringList lines;
        // The limit applies to the sum of all line lengths, not to each line.
        qsizetype length = 0;
        for (const StreamValue& item : value.items) {
            if (!item.isString())
                wrongKind(item, "a string");
            lines << item.toString();
            length += lines.last().size();
        }
        refuseLongerThan(length, kMaxPropertyTextLength);
        return QVariant(lines);
    }
    // These kinds carry objects rather than values; they end in the generic invalid-value error
    // below.
    case PropertyKind::Object:
    case PropertyKind::Reference:
    case PropertyKind::Collection:
        break;
    }
    invalidValue();
}

} // namespace

// Without a root, the owner itself serves as the root when names are looked up.
ComponentReader::ComponentReader(OwnedComponent& owner, OwnedComponent* root, ReadOptions options)
    : owner_(owner), root_(root ? root : &owner), options_(std::move(options)) {}

ComponentReader::~ComponentReader() = default;

ReadResult ComponentReader::read(const std::vector<StreamObject>& objects) {
    // Every call starts from fresh bookkeeping. The new staging owner holds all new components, so
    // the real owner sees none of them unless the whole read succeeds.
    staging_ = std::make_unique<OwnedComponent>();
    created_.clear();
    renames_.clear();
    renamed_.clear();
    pending_.clear();

    ReadResult result;
    try {
        // A null result means the object's error was accepted by onError and it was skipped; only
        // top-level objects go into the result.
        for (const StreamObject& object : objects)
            if (OwnedComponent* component = readObject(object, nullptr))
                result.components << component;
        // References are resolved while the components are still staged, so findReference finds
        // them in staging_.
        resolveReferences(result);
        // Only now does anything join the owner; a relative brings its
        // children along. Whatever the objects made for themselves while
        // being read comes too: they still hold it.
        while (staging_->ComponentCount() > 0)
            staging_->Components(0)->ChangeOwner(&owner_);
        staging_.reset();
        // Loaded runs only once every component sits with the owner and all references are set.
        for (OwnedComponent* component : std::as_const(created_))
            component->Loaded();
    } catch (const ETemplateLoadError&) {
        discardAll();
        throw;
    } catch (const std::exception& error) {
        discardAll();
        throw ETemplateLoadError(QStringLiteral("Error loading the stream: ") + errorText(error));
    }
    result.renamed = renamed_;
    // The callback runs only after a successful read, and only for top-level components.
    if (options_.onComponent)
        for (OwnedComponent* component : std::as_const(result.components))
            options_.onComponent(component);
    return result;
}

// The text takes the form "message (place)". When onError returns true, the caller carries on and
// skips the failed object or property; otherwise reading stops with an exception.
void ComponentReader::report(const QString& message, const QString& place) {
    const QString text = place.isEmpty() ? message : message + QStringLiteral(" (") + place + u')';
    if (options_.onError && options_.onError(text))
        return;
    throw ETemplateLoadError(text);
}

// Creates the component with the staging owner as owner. Inherited and inline objects are refused,
// and so are unknown classes. A created object that is not an OwnedComponent is deleted at once.
// The component is marked Loading and Reading and recorded in created_, so discardAll can free it.
OwnedComponent* ComponentReader::create(const StreamObject& object) {
    const QString className = QString::fromLatin1(object.className);
    const QString where = QStringLiteral("Error reading %1: ").arg(displayName(object));
    if (object.flags & (ofInherited | ofInline)) {
        report(where + QStringLiteral(
                           "inherited and inline objects need an ancestor, which this stream does not have"),
               object.place);
        return nullptr;
    }
    const ClassInfo* info = ClassRegistry::instance().find(className);
    if (!info) {
        report(where + QStringLiteral("Class %1 not found").arg(className), object.place);
        return nullptr;
    }
    Persistent* created = nullptr;
    try {
        created = info->create(staging_.get());
    } catch (const std::exception& error) {
        report(where + errorText(error), object.place);
        return nullptr;
    }
    auto* component = dynamic_cast<OwnedComponent*>(created);
    if (!component) {
        delete created;
        report(where + QStringLiteral("Cannot create an object of class %1").arg(className), object.place);
        return nullptr;
    }
    created_ << component;
    component->setState(OwnedComponent::Loading, true);
    component->setState(OwnedComponent::Reading, true);
    if (options_.onCreate)
        options_.onCreate(*component);
    return component;
}

// A failure in naming or parenting discards the component and everything recorded for it. A
// failure in one property only reports that property and goes on with the rest. Reading is cleared
// before the children are read, and the children are not added to the result.
OwnedComponent* ComponentReader::readObject(const StreamObject& object, OwnedComponent* parent) {
    OwnedComponent* component = create(object);
    if (!component)
        return nullptr;
    const QString objectName = displayName(object);
    try {
        name(*component, QString::fromLatin1(object.name));
        if (parent && !component->SetParentComponent(parent))
            throw ETemplateLoadError(QStringLiteral("a %1 cannot be placed in %2 (%3)")
                                         .arg(component->className(), parent->Name(), parent->className()));
    } catch (const std::exception& error) {
        discard(component);
        report(QStringLiteral("Error reading %1: %2").arg(objectName, errorText(error)), object.place);
        return nullptr;
    }
    // A Locator finds the object again each time it is called. Here it simply returns the
    // component, but nested and collection locators build on it.
    const Locator self = [component] { return static_cast<Persistent*>(component); };
    for (const StreamProperty& property : object.properties) {
        const QString where = objectName + u'.' + QString::fromLatin1(property.name);
        try {
            assign(*component, self, property, where);
        } catch (const std::exception& error) {
            report(QStringLiteral("Error reading %1: %2").arg(where, errorText(error)), property.place);
        }
    }
    component->setState(OwnedComponent::Reading, false);
    for (const StreamObject& child : object.children)
        readObject(child, component);
    return component;
}

// A name counts as taken if a staged component or one of the owner's components holds it.
bool ComponentReader::isTaken(const QString& name) const {
    return staging_->FindComponent(name) || owner_.FindComponent(name);
}

// An empty stored name leaves the component unnamed. On a clash, the base from ClassNameWithoutT
// is followed by 1, 2, ... until a free name is found. The stored name is kept, lowercased, in
// renames_, so references written with the old name reach the renamed component.
void ComponentReader::name(OwnedComponent& component, const QString& stored) {
    if (stored.isEmpty())
        return;
    if (!isTaken(stored)) {
        component.SetName(stored);
        return;
    }
    const QString base = ClassNameWithoutT(component);
    QString fresh;
    // The empty check makes the loop try at least one number before testing whether the name is
    // taken.
    for (int number = 1; fresh.isEmpty() || isTaken(fresh); ++number)
        fresh = base + QString::number(number);
    component.SetName(fresh);
    renamed_.append({stored, &component});
    renames_.insert(stored.toLower(), &component);
}

void ComponentReader::assign(OwnedComponent& component, const Locator& holder, const StreamProperty& property,
                             const QString& where) {
    // A dotted name such as "Font.Size" walks the nested objects; each step wraps the previous
    // locator.
    const QList<QByteArray> path = property.name.split('.');
    Locator current = holder;
    for (qsizetype step = 0; step + 1 < path.size(); ++step) {
        Persistent* object = current();
        const PropertyInfo* nested = object->classInfo().property(QString::fromLatin1(path[step]));
        // A string list stores its lines as "<name>.Strings".
        if (nested && nested->kind == PropertyKind::StringList && step + 2 == path.size() &&
            path[step + 1].compare("Strings", Qt::CaseInsensitive) == 0) {
            if (!nested->set)
                throw ETemplateLoadError(QStringLiteral("Property %1 cannot be set").arg(nested->name));
            nested->set(*object, typedValue(nested->kind, nested, property.value, nested->name));
            return;
        }
        // Each intermediate step must be an object property whose object exists right now.
        if (!nested || nested->kind != PropertyKind::Object || !nested->object || !nested->object(*object))
            throw ETemplateLoadError(
                QStringLiteral("Property %1 does not exist").arg(QString::fromLatin1(path[step])));
        current = [current, nested] { return nested->object(*current()); };
    }
    Persistent* object = current();
    const QString name = QString::fromLatin1(path.last());
    const ClassInfo& info = object->classInfo();
    // Published properties come first. Only names the class defines for older templates fall
    // through to the defined-property path.
    if (const PropertyInfo* published = info.property(name)) {
        assignPublished(component, current, *published, property.value, where);
        return;
    }
    const DefinedProperty* defined = info.definedProperty(name);
    if (!defined)
        throw ETemplateLoadError(QStringLiteral("Property %1 does not exist").arg(name));
    // Names only older templates hold take whatever those stored.
    defined->assign(*object, defined->value ? typedValue(defined->kind, nullptr, property.value, name)
                                            : genericValue(property.value));
}

void ComponentReader::assignPublished(OwnedComponent& component, const Locator& holder,
                                      const PropertyInfo& property, const StreamValue& value,
                                      const QString& where) {
    // The holder is resolved once here; pending references keep the locator and resolve it again
    // later.
    Persistent& object = *holder();
    switch (property.kind) {
    case PropertyKind::Reference:
        if (value.tag == ValueTag::Nil) {
            property.setReference(object, nullptr);
            return;
        }
        if (value.tag != ValueTag::Ident)
            wrongKind(value, "a component name");
        // Recording the reference defers it, because its target may appear later in the stream.
        pending_.append({&component, holder, &property, QString::fromLatin1(value.bytes), where});
        return;
    case PropertyKind::Collection:
        assignCollection(component, holder, property, value, where);
        return;
    case PropertyKind::Object:
        throw ETemplateLoadError(
            QStringLiteral("Property %1 holds an object, not a value").arg(property.name));
    default:
        if (!property.set)
            throw ETemplateLoadError(QStringLiteral("Property %1 cannot be set").arg(property.name));
        property.set(object, typedValue(property.kind, &property, value, property.name));
    }
}

void ComponentReader::assignCollection(OwnedComponent& component, const Locator& holder,
                                       const PropertyInfo& property, const StreamValue& value,
                                       const QString& where) {
    if (value.tag != ValueTag::Collection)
        wrongKind(value, "a collection");
    // The collection is found through the holder on each call, rather than through a pointer held
    // in the lambda.
    const Locator collection = [holder, &property] {
        return static_cast<PersistentCollection*>(property.object(*holder()));
    };
    PersistentCollection* items = static_cast<PersistentCollection*>(collection());
    if (!items)
        throw ETemplateLoadError(QStringLiteral("Property %1 does not exist").arg(property.name));
    // The stored items replace the current ones instead of being added to them.
    items->clear();
    for (const StreamCollectionItem& stored : value.collection) {
        const int index = items->count();
        items->add();
        // The item is found again by index, and the locator gives nullptr if the list has shrunk
        // below that index; resolveReferences then skips the reference.
        const Locator item = [collection, index] {
            auto* list = static_cast<PersistentCollection*>(collection());
            return list && index < list->count() ? list->item(index) : nullptr;
        };
        for (const StreamProperty& itemProperty : stored.properties)
            assign(component, item, itemProperty, where + u'.' + QString::fromLatin1(itemProperty.name));
    }
}

// A name that cannot be found is listed in the result rather than treated as an error. Only a
// failure while setting the reference goes through report.
void ComponentReader::resolveReferences(ReadResult& result) {
    for (const PendingReference& reference : std::as_const(pending_)) {
        Persistent* holder = reference.holder();
        if (!holder)
            continue;
        OwnedComponent* target = findReference(reference.name);
        if (!target) {
            result.unresolvedReferences << reference.where + QStringLiteral(": ") + reference.name;
            continue;
        }
        try {
            reference.property->setReference(*holder, target);
        } catch (const std::exception& error) {
            report(QStringLiteral("Error reading %1: %2").arg(reference.where, errorText(error)));
        }
    }
}

// Lookup order: renamed components, then staged components, then the owner's components, then the
// root itself, then the root's components. The renames come first, so an old name finds its
// renamed component rather than whatever now holds that name.
OwnedComponent* ComponentReader::findReference(const QString& name) const {
    if (OwnedComponent* renamed = renames_.value(name.toLower()))
        return renamed;
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0) {
        if (OwnedComponent* read = staging_->FindComponent(name))
            return read;
        if (OwnedComponent* owned = owner_.FindComponent(name))
            return owned;
        if (root_->Name().compare(name, Qt::CaseInsensitive) == 0)
            return root_;
        return root_->FindComponent(name);
    }
    // "Form2.Table1": a component of another root beside this one.
    const QString rootName = name.left(dot);
    // The part before the dot must name the root itself or a component of the root's owner.
    const OwnedComponent* otherRoot = root_->Name().compare(rootName, Qt::CaseInsensitive) == 0 ? root_
                                      : root_->Owner() ? root_->Owner()->FindComponent(rootName)
                                                       : nullptr;
    return otherRoot ? otherRoot->FindComponent(name.mid(dot + 1)) : nullptr;
}

// Every record of the component is removed before it is deleted, so no list keeps a pointer to it
// afterwards.
void ComponentReader::discard(OwnedComponent* component) {
    created_.removeOne(component);
    pending_.removeIf([&](const PendingReference& reference) { return reference.component == component; });
    renamed_.removeIf([&](const auto& entry) { return entry.second == component; });
    for (auto it = renames_.begin(); it != renames_.end();)
        it = it.value() == component ? renames_.erase(it) : std::next(it);
    delete component;
}

void ComponentReader::discardAll() {
    // Those that joined the owner first: freeing a parent frees its children,
    // wherever they are; then whatever is still apart.
    for (qsizetype i = created_.size() - 1; i >= 0; --i)
        if (owner_.components().contains(created_[i]))
            delete created_[i];
    created_.clear();
    staging_.reset();
}

// Parses the data and reads it with a reader that lasts only for this call.
ReadResult ReadComponents(QByteArrayView data, OwnedComponent& owner, OwnedComponent* root,
                          const ReadOptions& options) {
    return ComponentReader(owner, root, options).read(parseComponentStream(data));
}
