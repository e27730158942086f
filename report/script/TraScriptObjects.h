#pragma once

#include "TraScriptBudget.h"
#include "WeakReference.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Persistent;
class TppCommunicator;
class TraValue;

// The objects the scripts of one report (its subreports' included) created
// ("TStringList.Create") and own, and the budget they are held against. Only
// these may be freed by a script; report objects belong to their report.
//
// Free gives the memory back at once. A variable may still hold the freed
// object: each object gets a serial that the values holding it carry, and an
// address whose object was freed is remembered until another script object
// takes it, so such a variable meets a clear error, never freed memory nor
// the next object made at the same place.
class TraScriptObjects {
public:
    TraScriptObjects();
    ~TraScriptObjects();
    TraScriptObjects(const TraScriptObjects&) = delete;
    TraScriptObjects& operator=(const TraScriptObjects&) = delete;

    TraScriptBudget& budget() { return budget_; }
    const TraScriptBudget& budget() const { return budget_; }

    // Takes a new object of the scripts: the value that holds it. Refused
    // past the object limit, and then the object is freed.
    TraValue adopt(std::unique_ptr<Persistent> object);
    // An object a script made for an owner, which frees it: it counts against
    // the object limit from now on.
    void madeForOwner();
    // Frees an object; false when the scripts do not own it (a report
    // object, or one freed already). The caller has checked that the value
    // that names it does not hold a freed one (isFreed).
    bool release(const Persistent* object);
    // Whether the value holds an object that was freed.
    bool isFreed(const TraValue& value) const;
    bool isEmpty() const { return live_.empty() && held_.empty(); }

    // What a report object hands out as an object of its own (a memo's Lines):
    // made by `make` on the first read, the same object while the owner
    // lives, never the scripts' to free. It stays until the scripts' objects
    // go, so a variable that outlives the owner still holds an object.
    Persistent* held(TppCommunicator& owner, const char* member,
                     const std::function<std::unique_ptr<Persistent>()>& make);

private:
    struct Owned {
        std::unique_ptr<Persistent> object;
        quint32 serial;
    };
    struct Held {
        WeakReference<TppCommunicator> owner;
        const char* member;
        std::unique_ptr<Persistent> object;
    };

    void countBytes(Persistent& object);

    // First, so that it outlives every object that counts against it.
    TraScriptBudget budget_;
    std::unordered_map<const Persistent*, Owned> live_;
    std::vector<Held> held_;
    std::unordered_set<const Persistent*> freedAddresses_;
    quint32 lastSerial_ = 0;
};
