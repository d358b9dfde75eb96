#pragma once
// The grid of the cash register: the lines of the day shown, with the columns
// "Nr. act.", "Explicatii", "Platit", "Incasat", "Operator".

#include "collections/domain/CashRegister.h"

#include <QAbstractTableModel>

namespace valdora::collections {

class CashRegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NR, DOCJUS, PLATIT, INCASAT, INCANUME, Columns };
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<RegCasaRow> rows);
    const std::vector<RegCasaRow> &rows() const { return rows_; }
    const RegCasaRow *row(int r) const;
    // The row of an IDRC, -1 when it is not shown.
    int rowOf(qint64 IDRC) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<RegCasaRow> rows_;
};

} // namespace valdora::collections
