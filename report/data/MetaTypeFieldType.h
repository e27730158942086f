#pragma once

#include "FieldDef.h"

// The field type that holds values of a Qt meta type: whole numbers of every
// width, floats, truth values, dates and times, bytes; text for the rest.
FieldType fieldTypeOfMetaType(int typeId);
