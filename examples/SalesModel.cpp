/*
 * Builds a three-column table model of six fixed sales, two months for each of three regions with
 * one row per sale, and hands it to the caller through a unique_ptr.
 */
#include "SalesModel.h"

#include <QDate>

std::unique_ptr<QStandardItemModel> salesModel() {
    struct Sale {
        const char* region;
        QDate month;
        double amount;
    };
    const Sale sales[] = {
        {"North", QDate(2027, 1, 1), 12500.00}, {"North", QDate(2027, 2, 1), 13100.50},
        {"South", QDate(2027, 1, 1), 8300.25},  {"South", QDate(2027, 2, 1), 9050.00},
        {"West", QDate(2027, 1, 1), 15020.75},  {"West", QDate(2027, 2, 1), 14480.00},
    };
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels({"Region", "Month", "Amount"});
    for (const Sale& sale : sales) {
        QList<QStandardItem*> row;
        for (const QVariant& value : {QVariant(sale.region), QVariant(sale.month), QVariant(sale.amount)}) {
            auto* item = new QStandardItem;
            // EditRole, which QStandardItem also answers for DisplayRole, keeps the QDate and the
            // double typed for whatever reads the model.
            item->setData(value, Qt::EditRole);
            row << item;
        }
        model->appendRow(row);
    }
    return model;
}
