#pragma once
// "Istoric actiuni": the rows of one action log, read only.

#include "app/db/ActionLog.h"
#include "app/ui/GridModel.h"

#include <QDialog>
#include <vector>

class QTableView;

namespace valdora::ui {

class TLogView : public QDialog {
    Q_OBJECT
public:
    explicit TLogView(QWidget *parent = nullptr);
    void showRows(const std::vector<LogEntry> &rows, const QString &which);
    QTableView *grid() const { return grid_; }

private:
    QTableView *grid_;
    GridModel<LogEntry> *model_;
};

} // namespace valdora::ui
