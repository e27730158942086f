#include "TraScriptObjects.h"

#include "Persistent.h"
#include "TppCommunicator.h"
#include "TraValue.h"

#include <cstring>

namespace {

// What remembering one freed address costs, about: it counts against the
// budget as the objects do, so that no pattern of frees grows without bound.
constexpr qint64 kFreedAddressBytes = 48;

} // namespace

TraScriptObjects::TraScriptObjects() = default;

// Lists the scripts made may point at each other: every one goes at once.
TraScriptObjects::~TraScriptObjects() = default;

void TraScriptObjects::countBytes(Persistent& object) {
    if (auto* holder = dynamic_cast<TraHeldBytes*>(&object))
        holder->countAgainst(budget_);
}

TraValue TraScriptObjects::adopt(std::unique_ptr<Persistent> object) {
    budget_.addObject();
    Persistent* adopted = object.get();
    if (++lastSerial_ == 0)
        ++lastSerial_;
    try {
        live_.emplace(adopted, Owned{std::move(object), lastSerial_});
    } catch (...) {
        budget_.removeObject();
        throw;
    }
    countBytes(*adopted);
    // The address is taken again: a value that held the freed object there
    // still carries the old serial and is refused by it.
    if (freedAddresses_.erase(adopted))
        budget_.holdAnyway(-kFreedAddressBytes);
    TraValue value;
    value.setObject(daClass, adopted, lastSerial_);
    value.setClassRef(&adopted->classInfo());
    return value;
}

void TraScriptObjects::madeForOwner() {
    budget_.addObject();
}

bool TraScriptObjects::release(const Persistent* object) {
    const auto found = live_.find(object);
    if (found == live_.end())
        return false;
    freedAddresses_.insert(found->first);
    budget_.holdAnyway(kFreedAddressBytes);
    const std::unique_ptr<Persistent> freed = std::move(found->second.object);
    live_.erase(found);
    budget_.removeObject();
    return true; // the object goes here, and its memory with it
}

bool TraScriptObjects::isFreed(const TraValue& value) const {
    const Persistent* object = value.object();
    if (!object)
        return false;
    if (value.serial() != 0) {
        const auto found = live_.find(object);
        return found == live_.end() || found->second.serial != value.serial();
    }
    // An object read back from a list carries no serial: only its address tells.
    return freedAddresses_.contains(object);
}

Persistent* TraScriptObjects::held(TppCommunicator& owner, const char* member,
                                   const std::function<std::unique_ptr<Persistent>()>& make) {
    // An entry whose owner is gone never matches again (its address may come
    // back as another object), but its object stays for the variables that hold it.
    for (const Held& entry : held_)
        if (entry.owner.get() == &owner && std::strcmp(entry.member, member) == 0)
            return entry.object.get();
    std::unique_ptr<Persistent> made = make();
    if (!made)
        return nullptr;
    countBytes(*made);
    Held entry{{}, member, std::move(made)};
    entry.owner.reset(&owner);
    held_.push_back(std::move(entry));
    return held_.back().object.get();
}
