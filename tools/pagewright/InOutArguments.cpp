/*
 * Parses "IN OUT [--to text|binary]" into an InOutArguments, or answers none and puts the usage
 * mistake in `problem`.
 */
#include "InOutArguments.h"

#include "CommandOptions.h"

std::optional<InOutArguments> parseInOutArguments(const QStringList& arguments, QString& problem) {
    CommandOptions options({valuedOption("to", "FORM")});
    InOutArguments parsed;
    try {
        options.read(arguments);
        // Without --to the form stays unset and the caller decides whether one is required; the
        // names match case-sensitively.
        if (const auto form = options.value(QStringLiteral("to"))) {
            if (*form == u"text")
                parsed.form = StreamForm::Text;
            else if (*form == u"binary")
                parsed.form = StreamForm::Binary;
            else
                throw UsageError{QStringLiteral("--to takes text or binary, not \"%1\"").arg(*form)};
        }
    } catch (const UsageError& error) {
        problem = error.message;
        return std::nullopt;
    }
    const QStringList paths = options.positional();
    // Checked only after the options were read, so a bad --to is reported before a wrong count of
    // paths.
    if (paths.size() != 2) {
        problem = QStringLiteral("expected IN and OUT");
        return std::nullopt;
    }
    parsed.in = paths[0];
    parsed.out = paths[1];
    return parsed;
}
