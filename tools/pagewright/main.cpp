/*
 * Entry point of the pagewright tool. It sets up a headless GUI application, then dispatches on
 * the first argument to one of the listed subcommands. It prints usage for no argument, --help or
 * an unknown name. A subcommand's --help prints its synopsis and details; otherwise its run
 * function gets the remaining arguments through runAtCommandEdge. Exit status is 0 for help and
 * version, 2 for a missing or unknown command, and otherwise what runAtCommandEdge returns.
 */
#include "ArchiveCommand.h"
#include "BarcodeCommand.h"
#include "BatchCommand.h"
#include "CheckCommand.h"
#include "CommandEdge.h"
#include "CommandOptions.h"
#include "ConvertCommand.h"
#include "HeadlessPlatform.h"
#include "LanguageModules.h"
#include "PagewrightCommand.h"
#include "RenderCommand.h"
#include "ResaveCommand.h"
#include "ScriptCommand.h"
#include "TppPrinterSetup.h"

#include <QLocale>

#include <QGuiApplication>
#include <cstdio>
#include <vector>

namespace {

// Every subcommand, in the order --help lists them.
const std::vector<PagewrightCommand>& commands() {
    static const std::vector<PagewrightCommand> all = {
        scriptCommand, barcodeCommand, convertCommand, checkCommand,
        renderCommand, batchCommand,   archiveCommand, resaveCommand,
    };
    return all;
}

QString usage() {
    QString text = QStringLiteral("Usage:\n");
    for (const PagewrightCommand& command : commands())
        text += QStringLiteral("  %1\n").arg(
            QString::fromUtf8(command.synopsis).replace(u'\n', QStringLiteral("\n  ")));
    text += QStringLiteral(
        "  pagewright --help         this text; pagewright COMMAND --help tells more of one\n");
    text += QStringLiteral("  pagewright --version\n");
    text += QStringLiteral("An option's value may also follow an equals sign: --pdf=out.pdf.\n");
    return text;
}

} // namespace

int main(int argc, char** argv) {
    // pagewright never opens a window; it draws pages off screen.
    prepareHeadlessPlatform();
    QGuiApplication app(argc, argv);
    // The registration object lives until main returns.
    const LanguageModuleRegistration printTexts(kPrintLanguageModule);
    // A template that names no paper takes the locale's: Letter with a decimal point, else A4.
    TppPrinterSetup::SetLocaleDecimalSeparator(QLocale::system().decimalPoint().front());
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString name = arguments.value(0);
    if (name.isEmpty() || name == u"--help" || name == u"-h") {
        out << usage();
        // No argument at all is a usage error with status 2; asking for help gives 0.
        return name.isEmpty() ? 2 : 0;
    }
    if (name == u"--version") {
        out << "pagewright " PW_VERSION "\n";
        return 0;
    }
    for (const PagewrightCommand& command : commands())
        if (name == QLatin1String(command.name)) {
            // Only commands with details answer --help here; for the others, --help reaches their
            // run function like any other argument.
            if (command.details && asksForHelp(arguments.mid(1))) {
                out << "Usage: " << command.synopsis << "\n" << command.details;
                return 0;
            }
            const QByteArray edge = "pagewright " + QByteArray(command.name);
            // The label "pagewright NAME" is passed along with the command's run.
            return runAtCommandEdge(edge.constData(), out, err,
                                    [&] { return command.run(arguments.mid(1), out, err); });
        }
    err << "pagewright: unknown command \"" << name << "\"\n\n" << usage();
    return 2;
}
