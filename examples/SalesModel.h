#pragma once

#include <QStandardItemModel>
#include <memory>

// The rows both examples print: a month's sales by region, as a program's
// own table model holds them (Region, Month, Amount).
std::unique_ptr<QStandardItemModel> salesModel();
