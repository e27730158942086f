#include "CommandOptions.h"

namespace {

QString spelled(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// An unknown option as the line spells it ("-quiet" or "--quiet").
QString asWritten(const QString& name, const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        const QString option = argument.section(u'=', 0, 0);
        if (option.startsWith(u'-') && QStringView(option).mid(option.startsWith(u"--") ? 2 : 1) == name)
            return option;
    }
    return spelled(name);
}

} // namespace

CommandOptions::CommandOptions(const QList<QCommandLineOption>& options) : options_(options) {
    // "-abc" is an unknown option, not three switches; none of ours is a letter.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOptions(options);
}

void CommandOptions::read(const QStringList& arguments) {
    // The parser would take the next option for the value ("--png --dump");
    // a value that looks like an option is written "--png=--dump".
    for (qsizetype i = 0; i + 1 < arguments.size() && arguments[i] != u"--"; ++i)
        for (const QCommandLineOption& option : options_)
            if (!option.valueName().isEmpty() && arguments[i] == spelled(option.names().first()) &&
                arguments[i + 1].startsWith(u"--"))
                throw UsageError{QStringLiteral("%1 needs a value").arg(arguments[i])};
    // The parser skips the first argument as the program's name.
    if (parser_.parse(QStringList{QString()} + arguments))
        return;
    if (const QStringList unknown = parser_.unknownOptionNames(); !unknown.isEmpty())
        throw UsageError{QStringLiteral("unknown option \"%1\"").arg(asWritten(unknown.first(), arguments))};
    // What else the parser refuses is a value: missing after an option that
    // needs one, or given to one that takes none.
    for (const QCommandLineOption& option : options_) {
        const QString name = spelled(option.names().first());
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            if (arguments[i] == u"--")
                break;
            const bool takesValue = !option.valueName().isEmpty();
            if (takesValue && arguments[i] == name && i + 1 == arguments.size())
                throw UsageError{QStringLiteral("%1 needs a value").arg(name)};
            if (!takesValue && arguments[i].startsWith(name + u'='))
                throw UsageError{QStringLiteral("%1 takes no value").arg(name)};
        }
    }
    throw UsageError{parser_.errorText()};
}

bool CommandOptions::isSet(const QString& name) const {
    return parser_.isSet(name);
}

std::optional<QString> CommandOptions::value(const QString& name) const {
    const QStringList given = parser_.values(name);
    if (given.size() > 1)
        throw UsageError{QStringLiteral("give %1 once").arg(spelled(name))};
    return given.isEmpty() ? std::nullopt : std::optional<QString>(given.first());
}

QStringList CommandOptions::values(const QString& name) const {
    return parser_.values(name);
}

QStringList CommandOptions::positional() const {
    return parser_.positionalArguments();
}

QCommandLineOption valuedOption(const char* name, const char* valueName) {
    return QCommandLineOption(QLatin1String(name), QString(), QLatin1String(valueName));
}

QCommandLineOption switchOption(const char* name) {
    return QCommandLineOption(QLatin1String(name));
}

bool asksForHelp(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == u"--")
            return false;
        if (argument == u"--help" || argument == u"-h")
            return true;
    }
    return false;
}
