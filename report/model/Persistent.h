#pragma once

#include "ClassInfo.h"

#include <QVariant>

// The root of every object the report engine describes in its class registry:
// components and the value objects nested in them (a font, a page definition).
class Persistent {
public:
    virtual ~Persistent() = default;

    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
    const QString& className() const { return classInfo().name(); }
    bool inheritsFrom(const QString& className) const { return classInfo().inheritsFrom(className); }
};

// Declares the class's registry entry; the .cpp builds it with describeClass().
#define PW_CLASS_INFO                                                                                        \
    static const ClassInfo& staticClassInfo();                                                               \
    const ClassInfo& classInfo() const override {                                                            \
        return staticClassInfo();                                                                            \
    }

// An object in an event's parameters (TppEventParams) travels as Persistent*,
// whatever its class, so that every listener, scripts included, reads it the
// same way; anything else in the parameter reads as none.
inline QVariant eventObject(Persistent* object) {
    return QVariant::fromValue(object);
}
inline Persistent* eventObjectOf(const QVariant& parameter) {
    return parameter.metaType() == QMetaType::fromType<Persistent*>() ? parameter.value<Persistent*>()
                                                                      : nullptr;
}
