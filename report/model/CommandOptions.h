#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <optional>

// A command line a command cannot make sense of. The command prints the
// message after its own name ("kestrel report: ...") with its usage and exits
// with status 2.
struct UsageError {
    QString message;
};

// The options of one command, read by QCommandLineParser so that every
// command of both programs reads its line alike: "--name value" and
// "--name=value" anywhere among the positional arguments, "--" ending the
// options. An unknown option, a missing value, a value given to a switch and
// a single-valued option given twice are UsageErrors that name the option.
class CommandOptions {
public:
    explicit CommandOptions(const QList<QCommandLineOption>& options);

    // Reads the arguments that follow the command's name; raises UsageError.
    void read(const QStringList& arguments);

    bool isSet(const QString& name) const;
    // The option's value, none when it is not given; raises UsageError when
    // it is given more than once.
    std::optional<QString> value(const QString& name) const;
    // Every value of an option that may be given again ("--data A --data B").
    QStringList values(const QString& name) const;
    // The arguments that are no option, in their order.
    QStringList positional() const;

private:
    QCommandLineParser parser_;
    QList<QCommandLineOption> options_;
};

// An option that takes a value ("--pdf FILE") and one that does not
// ("--dump"). They carry no description: each command's usage says what its
// options do.
QCommandLineOption valuedOption(const char* name, const char* valueName);
QCommandLineOption switchOption(const char* name);

// Whether a command's arguments ask for its usage: "--help" or "-h" before
// any "--".
bool asksForHelp(const QStringList& arguments);
