#pragma once
// "Confirmare Somatie - Titlu": the amounts the somation will hold, a line per due
// date and debt, and their total. "Continuare" asks first when the form has no
// slot for some of them; "&Renunt" or Escape ends the issue.

#include "enforcement/domain/Somation.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace valdora::ui {
template <class Row>
class GridModel;
}

namespace valdora::enforcement {

class TSomConfirm : public QDialog {
    Q_OBJECT
public:
    TSomConfirm(const std::vector<SomDetRow> &rows, Currency total, QWidget *parent = nullptr);

    QLabel *TitluL;
    QTableView *Grid;
    QLabel *TotalL;
    QPushButton *Continuare;
    QPushButton *Renunt;

public slots:
    void ContinuareClick();

private:
    ui::GridModel<SomDetRow> *model_;
};

} // namespace valdora::enforcement
