// sales_to_pdf TEMPLATE OUTPUT.pdf: the sales table through a report
// template into a PDF file, without a window system.
#include "SalesModel.h"

#include <pagewright/HeadlessPlatform.h>
#include <pagewright/PagewrightErrors.h>
#include <pagewright/PagewrightReport.h>

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    prepareHeadlessPlatform(); // draws off screen, also where there is no display
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: sales_to_pdf TEMPLATE OUTPUT.pdf\n", stderr);
        return 2;
    }
    const auto sales = salesModel();
    try {
        PagewrightReport report;
        report.setData("Sales", *sales); // the template's ppSales
        report.load(QString::fromLocal8Bit(argv[1]));
        report.renderPdf(QString::fromLocal8Bit(argv[2]));
    } catch (const EPagewrightError& error) {
        std::fprintf(stderr, "sales_to_pdf: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
