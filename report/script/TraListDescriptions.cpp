// TList, TStrings and TStringList as scripts see them.

#include "TraDescribe.h"
#include "TraStringList.h"

namespace TraDescribe {

namespace {

// The parameter's class is looked up by name in the class registry; without a name the parameter
// has no class.
TraParam param(const char* name, TraDataType type, const char* className = nullptr) {
    return {name, type, className ? TraRTTIClassRegistry::instance().findClass(className) : nullptr};
}

// Shared by every member whose only or first argument is an integer index.
const TraParam kIndex{"Index", daInteger};

// The indexed property that "List[i]" stands for, and that may be written.
template <class T, class Store> TraMember writableDefault(TraMember member, Store store) {
    // Marking the member as the default is what lets a script write List[i] for List.Items[i]; the
    // store then handles assignments to it.
    member.isDefault = true;
    return writable<T>(std::move(member), store);
}

// A list that stands for a report object's lines reads them before every
// member and writes back what the member changed.
TraStrings* pulled(Persistent* object) {
    // Objects that are not string lists come back as null, and are then neither pulled nor pushed.
    auto* strings = dynamic_cast<TraStrings*>(object);
    if (strings)
        strings->pull();
    return strings;
}

using Access = std::function<bool(Persistent* object, TraCallFrame& frame)>;

Access pushingAfter(Access access) {
    // Pulls, runs the call or store, then pushes; the member's own result is returned unchanged
    // after the push.
    return [access = std::move(access)](Persistent* object, TraCallFrame& frame) {
        TraStrings* strings = pulled(object);
        const bool done = access(object, frame);
        if (strings)
            strings->push();
        return done;
    };
}

TraMember syncingLines(TraMember member) {
    // Getters pull only, since reading changes nothing that needs writing back.
    if (member.get)
        member.get = [get = std::move(member.get)](Persistent& object, TraValue& out) {
            pulled(&object);
            return get(object, out);
        };
    if (member.set)
        member.set = [set = std::move(member.set)](Persistent& object, const TraValue& value) {
            // Setters pull first so the change applies to the current lines, then push so the
            // report object sees it.
            TraStrings* strings = pulled(&object);
            const bool done = set(object, value);
            if (strings)
                strings->push();
            return done;
        };
    // Method calls and indexed stores get the same pull-then-push through pushingAfter.
    if (member.call)
        member.call = pushingAfter(std::move(member.call));
    if (member.store)
        member.store = pushingAfter(std::move(member.store));
    return member;
}

TraStrings* otherLines(const TraValue& value) {
    // An argument that is not a string list yields null; AddStrings then adds nothing and Equals
    // answers False. The other list is pulled too, so its lines are current before they are read.
    auto* other = dynamic_cast<TraStrings*>(value.object());
    if (other)
        other->pull();
    return other;
}

} // namespace

void describeLists() {
    const TraRTTI* tPersistent = described("TPersistent");
    // TList members are not passed through syncingLines: a TList holds objects, not a report
    // object's lines.
    describe("TList", &TraList::staticClassInfo(), tPersistent,
             {readOnly<TraList>("Count", daInteger, [](TraList& l) { return integerValue(l.count()); }),
              writableDefault<TraList>(indexed<TraList>(
                                           "Items", "TObject", [](TraList& l) { return l.count(); },
                                           [](TraList& l, int i) { return l.items()[i]; }),
                                       [](TraList& l, TraCallFrame& f) {
                                           // In a store the index arrives in args[0] and the value
                                           // being assigned arrives in result.
                                           checkIndex("Items", f.args[0].integer(), l.count());
                                           l.replace(f.args[0].integer(), f.result.object());
                                       }),
              method<TraList>("Add", {param("Item", daClass, "TObject")}, daInteger,
                              [](TraList& l, TraCallFrame& f) {
                                  l.add(f.args[0].object());
                                  // Add answers the new item's position: a list of 3 items answers
                                  // 3 after the add.
                                  f.result = integerValue(l.count() - 1);
                              }),
              method<TraList>("Clear", {}, daUnknown, [](TraList& l, TraCallFrame&) { l.clear(); }),
              method<TraList>("Delete", {kIndex}, daUnknown,
                              [](TraList& l, TraCallFrame& f) {
                                  // Delete, Exchange and Move check every index against the count
                                  // before the list changes, so a bad index raises an error naming
                                  // the member and nothing moves.
                                  checkIndex("Delete", f.args[0].integer(), l.count());
                                  l.removeAt(f.args[0].integer());
                              }),
              method<TraList>("Exchange", {{"Index1", daInteger}, {"Index2", daInteger}}, daUnknown,
                              [](TraList& l, TraCallFrame& f) {
                                  checkIndex("Exchange", f.args[0].integer(), l.count());
                                  checkIndex("Exchange", f.args[1].integer(), l.count());
                                  l.exchange(f.args[0].integer(), f.args[1].integer());
                              }),
              method<TraList>("IndexOf", {param("Item", daClass, "TObject")}, daInteger,
                              [](TraList& l, TraCallFrame& f) {
                                  // The position the list's search gives is narrowed to int for
                                  // the script's Integer result.
                                  f.result = integerValue(int(l.items().indexOf(f.args[0].object())));
                              }),
              method<TraList>("Insert", {kIndex, param("Item", daClass, "TObject")}, daUnknown,
                              [](TraList& l, TraCallFrame& f) {
                                  // Checked against one more than the count, so the end of the
                                  // list is accepted as a place to insert: with 3 items, index 3
                                  // passes.
                                  checkIndex("Insert", f.args[0].integer(), l.count() + 1);
                                  l.insert(f.args[0].integer(), f.args[1].object());
                              }),
              method<TraList>("Move", {{"CurIndex", daInteger}, {"NewIndex", daInteger}}, daUnknown,
                              [](TraList& l, TraCallFrame& f) {
                                  checkIndex("Move", f.args[0].integer(), l.count());
                                  checkIndex("Move", f.args[1].integer(), l.count());
                                  l.move(f.args[0].integer(), f.args[1].integer());
                              }),
              method<TraList>("Remove", {param("Item", daClass, "TObject")}, daInteger,
                              [](TraList& l, TraCallFrame& f) {
                                  // Remove answers the index the item had, so a negative answer
                                  // tells the script that nothing was removed.
                                  const int index = int(l.items().indexOf(f.args[0].object()));
                                  if (index >= 0)
                                      l.removeAt(index);
                                  f.result = integerValue(index);
                              }),
              method<TraList>(
                  "First", {}, daClass,
                  [](TraList& l, TraCallFrame& f) {
                      // Checking index 0 against the count raises on an empty list before front()
                      // or back() is reached.
                      checkIndex("First", 0, l.count());
                      f.result = objectValue(l.items().front());
                  },
                  "TObject"),
              method<TraList>(
                  "Last", {}, daClass,
                  [](TraList& l, TraCallFrame& f) {
                      checkIndex("Last", 0, l.count());
                      f.result = objectValue(l.items().back());
                  },
                  "TObject")});

    // Kept in a vector so that every member can be wrapped with syncingLines before TStrings is
    // described.
    std::vector<TraMember> stringsMembers = {
        readOnly<TraStrings>("Count", daInteger, [](TraStrings& s) { return integerValue(s.count()); }),
        writable<TraStrings>(
            indexed<TraStrings>(
                "Objects", "TObject", [](TraStrings& s) { return s.count(); },
                [](TraStrings& s, int i) { return s.objectAt(i); }),
            [](TraStrings& s, TraCallFrame& f) { s.setObjectAt(f.args[0].integer(), f.result.object()); }),
        writableDefault<TraStrings>(
            indexedValue<TraStrings>("Strings", daString, kIndex,
                                     [](TraStrings& s, TraCallFrame& f) {
                                         // Reads check the index against the count; assignments
                                         // hand the index and the assigned text straight to put.
                                         checkIndex("Strings", f.args[0].integer(), s.count());
                                         f.result = stringValue(s.at(f.args[0].integer()));
                                     }),
            [](TraStrings& s, TraCallFrame& f) { s.put(f.args[0].integer(), textOf(f.result)); }),
        indexedValue<TraStrings>("Names", daString, kIndex,
                                 [](TraStrings& s, TraCallFrame& f) {
                                     // Names reads by position through nameAt, while Values below
                                     // looks a line up by the name it is given and writes through
                                     // setValue.
                                     checkIndex("Names", f.args[0].integer(), s.count());
                                     f.result = stringValue(s.nameAt(f.args[0].integer()));
                                 }),
        writable<TraStrings>(
            indexedValue<TraStrings>(
                "Values", daString, {"Name", daString},
                [](TraStrings& s, TraCallFrame& f) { f.result = stringValue(s.value(textOf(f.args[0]))); }),
            [](TraStrings& s, TraCallFrame& f) { s.setValue(textOf(f.args[0]), textOf(f.result)); }),
        readWrite<TraStrings>(
            "Text", daString, [](TraStrings& s) { return stringValue(s.text()); },
            [](TraStrings& s, const TraValue& v) { s.setText(textOf(v)); }),
        method<TraStrings>(
            "Add", {{"S", daString}}, daInteger,
            [](TraStrings& s, TraCallFrame& f) { f.result = integerValue(s.add(textOf(f.args[0]))); }),
        method<TraStrings>("Append", {{"S", daString}}, daUnknown,
                           [](TraStrings& s, TraCallFrame& f) { s.add(textOf(f.args[0])); }),
        method<TraStrings>("AddObject", {{"S", daString}, param("AObject", daClass, "TObject")}, daInteger,
                           [](TraStrings& s, TraCallFrame& f) {
                               // Add and AddObject answer the index add returns; Append drops it.
                               f.result = integerValue(s.add(textOf(f.args[0]), f.args[1].object()));
                           }),
        method<TraStrings>("AddStrings", {param("Strings", daClass, "TStrings")}, daUnknown,
                           [](TraStrings& s, TraCallFrame& f) {
                               TraStrings* other = otherLines(f.args[0]);
                               if (!other)
                                   return;
                               // A list added to itself adds its lines once.
                               const int count = other->count();
                               for (int i = 0; i < count; ++i)
                                   s.add(other->at(i), other->objectAt(i));
                           }),
        method<TraStrings>("BeginUpdate", {}, daUnknown, [](TraStrings&, TraCallFrame&) {}),
        method<TraStrings>("EndUpdate", {}, daUnknown, [](TraStrings&, TraCallFrame&) {}),
        method<TraStrings>("Clear", {}, daUnknown, [](TraStrings& s, TraCallFrame&) { s.clear(); }),
        method<TraStrings>("Delete", {kIndex}, daUnknown,
                           [](TraStrings& s, TraCallFrame& f) { s.remove(f.args[0].integer()); }),
        method<TraStrings>("Equals", {param("Strings", daClass, "TStrings")}, daBoolean,
                           [](TraStrings& s, TraCallFrame& f) {
                               // Equals is True only for another string list whose lines sameLines
                               // accepts; any other argument gives False.
                               TraStrings* other = otherLines(f.args[0]);
                               f.result = booleanValue(other && s.sameLines(*other));
                           }),
        method<TraStrings>(
            "Exchange", {{"Index1", daInteger}, {"Index2", daInteger}}, daUnknown,
            [](TraStrings& s, TraCallFrame& f) { s.exchange(f.args[0].integer(), f.args[1].integer()); }),
        method<TraStrings>(
            "IndexOf", {{"S", daString}}, daInteger,
            [](TraStrings& s, TraCallFrame& f) { f.result = integerValue(s.indexOf(textOf(f.args[0]))); }),
        method<TraStrings>("IndexOfName", {{"Name", daString}}, daInteger,
                           [](TraStrings& s, TraCallFrame& f) {
                               // IndexOfName searches by name and IndexOfObject by attached
                               // object; both answer what the list's own search returns.
                               f.result = integerValue(s.indexOfName(textOf(f.args[0])));
                           }),
        method<TraStrings>("IndexOfObject", {param("AObject", daClass, "TObject")}, daInteger,
                           [](TraStrings& s, TraCallFrame& f) {
                               f.result = integerValue(s.indexOfObject(f.args[0].object()));
                           }),
        method<TraStrings>(
            "Insert", {kIndex, {"S", daString}}, daUnknown,
            [](TraStrings& s, TraCallFrame& f) { s.insert(f.args[0].integer(), textOf(f.args[1])); }),
        method<TraStrings>(
            "InsertObject", {kIndex, {"S", daString}, param("AObject", daClass, "TObject")}, daUnknown,
            [](TraStrings& s, TraCallFrame& f) {
                // InsertObject inserts the line and attaches its object in one step.
                s.insert(f.args[0].integer(), textOf(f.args[1]), f.args[2].object());
            }),
        method<TraStrings>(
            "Move", {{"CurIndex", daInteger}, {"NewIndex", daInteger}}, daUnknown,
            [](TraStrings& s, TraCallFrame& f) { s.move(f.args[0].integer(), f.args[1].integer()); }),
        fileMethod<TraStrings>("LoadFromFile",
                               [](TraStrings& s, TraCallFrame& f) {
                                   // A failed load or save raises a script error naming the file.
                                   if (!s.loadFromFile(textOf(f.args[0])))
                                       cannotOpenFile(textOf(f.args[0]));
                               }),
        fileMethod<TraStrings>("SaveToFile", [](TraStrings& s, TraCallFrame& f) {
            if (!s.saveToFile(textOf(f.args[0])))
                cannotOpenFile(textOf(f.args[0]));
        })};
    // Wrapped before describe, so the accessors registered for TStrings are the syncing ones and
    // every TStrings member pulls before it runs.
    for (TraMember& member : stringsMembers)
        member = syncingLines(std::move(member));
    // The TStrings description is kept so that TStringList can take it as its parent.
    const TraRTTI* strings =
        describe("TStrings", &TraStrings::staticClassInfo(), tPersistent, std::move(stringsMembers));

    // TStringList's own members are not wrapped, so Sorted, Find and Sort act on the list as it
    // stands, without pulling or pushing.
    describe(
        "TStringList", &TraStringList::staticClassInfo(), strings,
        {readWrite<TraStringList>(
             "Sorted", daBoolean, [](TraStringList& s) { return booleanValue(s.sorted()); },
             [](TraStringList& s, const TraValue& v) { s.setSorted(v.boolean()); }),
         method<TraStringList>("Find", {{"S", daString}, {"Index", daInteger, nullptr, -1, false, true}},
                               daBoolean,
                               [](TraStringList& s, TraCallFrame& f) {
                                   int index = 0;
                                   f.result = booleanValue(s.find(textOf(f.args[0]), index));
                                   // The position find leaves in index is written back into the
                                   // second argument alongside the Boolean answer.
                                   f.args[1] = integerValue(index);
                               }),
         method<TraStringList>("Sort", {}, daUnknown, [](TraStringList& s, TraCallFrame&) { s.sort(); })});
}

} // namespace TraDescribe
