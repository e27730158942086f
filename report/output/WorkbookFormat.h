#pragma once

#include "FormatSettings.h"
#include "TppTypes.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A display format said again in a workbook's number format language, so
// that a cell holding the value shows the text the page shows. An empty
// format is the workbook's General. None where the workbook cannot show the
// same text; the cell then holds the text itself. Each takes the value, since
// the display formats leave out parts the workbook's formats always show.

// Numbers: number pictures (sections, "0", "#", thousands, decimals,
// exponents, literals), and the locale's currency style where the format
// holds "$" or the type is dtCurrency, as the display formats write them.
// Optional decimals that the value does not fill leave out the decimal
// point, which the workbook would show.
std::optional<QString> workbookNumberFormat(const QString& displayFormat, TppDataType type, long double value,
                                            const FormatSettings& settings);

// Dates and times: the date-time picture (the type's default when empty),
// where "c" leaves out a time of exactly midnight. Milliseconds, and
// minutes or months the workbook would read as the other, have no
// workbook form.
std::optional<QString> workbookDateFormat(const QString& displayFormat, TppDataType type,
                                          const QDateTime& value, const FormatSettings& settings);
