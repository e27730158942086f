#include "TppComponentHolder.h"

#include "TppCommunicator.h"

// A component's place among a band's objects is where its user name is
// looked up first: every change of it makes the lists of names stale.

void TppComponentHolder::MoveObject(TppComponent* component, int index) {
    const qsizetype from = objects_.indexOf(component);
    if (from < 0)
        return;
    objects_.move(from, std::clamp<qsizetype>(index, 0, objects_.size() - 1));
    TppCommunicator::ForgetUserNames();
}

void TppComponentHolder::AddObject(TppComponent* component) {
    // A component leaves its band or region before it joins another, so it
    // is never here already.
    objects_.append(component);
    TppCommunicator::ForgetUserNames();
}

void TppComponentHolder::RemoveObject(TppComponent* component) {
    // From the end: a band frees its components last first.
    if (const qsizetype index = objects_.lastIndexOf(component); index >= 0)
        objects_.remove(index);
    TppCommunicator::ForgetUserNames();
}
