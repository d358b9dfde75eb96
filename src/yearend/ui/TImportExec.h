#pragma once
// The new-year run's progress: a borderless window on top that starts the work
// once it is shown modally and closes itself when the work is done.

#include "yearend/service/NewYearService.h"

#include <QDialog>
#include <optional>

class QLabel;
class QProgressBar;

namespace valdora::yearend {

class TImportExec : public QDialog {
    Q_OBJECT
public:
    TImportExec(NewYearRequest request, NewYearHooks hooks = {}, QWidget *parent = nullptr);

    QLabel *Descriere;
    QProgressBar *Bara;

    // Set once the window has closed.
    const std::optional<Outcome<NewYearResult>> &outcome() const { return outcome_; }
    // Every description shown, in order.
    const QStringList &descriptions() const { return descriptions_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void run();
    void describe(const QString &text, int position);

    NewYearRequest request_;
    NewYearHooks hooks_;
    bool started_ = false;
    std::optional<Outcome<NewYearResult>> outcome_;
    QStringList descriptions_;
};

} // namespace valdora::yearend
