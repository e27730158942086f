// sales_windows TEMPLATE: a window whose buttons preview the sales report
// and open the designer on it.
#include "SalesModel.h"

#include <pagewright/PagewrightErrors.h>
#include <pagewright/PagewrightReport.h>
#include <pagewright/PagewrightWindows.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The template path is the only argument, and usage is shown in a message box because there
    // may be no console.
    if (argc != 2) {
        QMessageBox::information(nullptr, "Sales", "usage: sales_windows TEMPLATE");
        return 2;
    }
    // Declared before report and windows, so the model is destroyed after both of them.
    const auto sales = salesModel();
    PagewrightReport report;
    try {
        report.setData("Sales", *sales);
        report.load(QString::fromLocal8Bit(argv[1]));
    } catch (const EPagewrightError& error) {
        QMessageBox::warning(nullptr, "Sales", error.message());
        return 1;
    }
    // Built only after the template has loaded; a loading error has already ended the program.
    PagewrightWindows windows(report);

    QWidget window;
    window.setWindowTitle("Sales");
    auto* layout = new QVBoxLayout(&window);
    // Errors are shown here: an exception must not reach Qt's event loop.
    const auto button = [&](const QString& caption, std::function<void()> action) {
        // Created without a parent; addWidget places it in window, which then owns it.
        auto* pushButton = new QPushButton(caption);
        // The action is copied into the slot because the enclosing lambda's parameter ends when it
        // returns; the connection is dropped when window is destroyed.
        QObject::connect(pushButton, &QPushButton::clicked, &window, [&window, action] {
            try {
                action();
            } catch (const EPagewrightError& error) {
                QMessageBox::warning(&window, "Sales", error.message());
            }
        });
        layout->addWidget(pushButton);
    };
    button("Preview", [&windows] { windows.preview(); });
    button("Design", [&windows] { windows.design(); });
    window.show();
    return app.exec();
}
