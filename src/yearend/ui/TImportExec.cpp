/*
 * A borderless, always-on-top modal window that runs the new-year initialisation and shows its
 * progress. showEvent schedules run once through a zero-delay timer, so the work starts only after
 * exec has shown the window. run wraps the caller's build hook so that each stage also updates the
 * label and the bar. It calls initialiseNewYear, keeps the outcome (or an exception turned into a
 * refusal), fills the bar and accepts, which ends exec.
 */
#include "yearend/ui/TImportExec.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace valdora::yearend {
namespace {

// Positions of the bar: the settings and the register, the year's debits, the balances, done.
constexpr int Stages = 4;

} // namespace

TImportExec::TImportExec(NewYearRequest request, NewYearHooks hooks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      request_(std::move(request)), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("TImportExec"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without a frame from the system, the window draws its own edge.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    Descriere = new QLabel(QStringLiteral("Initializare..."), frame);
    Descriere->setObjectName(QStringLiteral("Descriere"));
    Bara = new QProgressBar(frame);
    Bara->setObjectName(QStringLiteral("Bara"));
    // Bar positions: 0 and 1 before the service starts, 2 at Copy, 3 at Pairs when balances are
    // carried, and Stages (4) at the end.
    Bara->setRange(0, Stages);
    Bara->setValue(0);
    Bara->setTextVisible(false);
    layout->addWidget(Descriere);
    layout->addWidget(Bara);
    setMinimumWidth(420);
}

void TImportExec::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // showEvent runs each time the window is shown, and the flag keeps the work from starting
    // twice.
    if (started_)
        return;
    started_ = true;
    // The zero-delay timer lets exec's event loop paint the window before the synchronous work
    // blocks it.
    QTimer::singleShot(0, this, &TImportExec::run);
}

void TImportExec::describe(const QString &text, int position)
{
    Descriere->setText(text);
    Bara->setValue(position);
    descriptions_ << text;
    // Processing only non-input events repaints the label and bar during the work without letting
    // clicks or keys act on anything.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TImportExec::run()
{
    const QString year = QString::number(request_.oldYear);
    // Balances count when arrears or other taxes are carried. With neither, Pairs shows nothing
    // and the bar jumps from 2 to 4.
    const bool balances = request_.options.arrears || request_.options.otherTaxes;
    NewYearHooks hooks = hooks_;
    // The caller's own build hook is captured by copy and runs first, before the description for
    // that stage.
    hooks.build = [this, year, balances, inner = hooks_.build](NewYearStage s) {
        if (inner)
            inner(s);
        switch (s) {
        case NewYearStage::Copy:
            describe(QStringLiteral("Operez debite ") + year + QStringLiteral("..."), 2);
            break;
        case NewYearStage::Pairs:
            if (balances)
                describe(QStringLiteral("Calculez ramasitele..."), 3);
            break;
        // Balances has no step of its own; its end shows as the full bar.
        case NewYearStage::Balances:
            break;
        }
    };
    describe(QStringLiteral("Preiau setarile..."), 0);
    describe(QStringLiteral("Preiau matricola recalculata..."), 1);
    try {
        outcome_ = initialiseNewYear(request_, hooks);
    } catch (const std::exception &e) {
        // No exception leaves the slot: it becomes the run's refusal.
        outcome_ = Refusal{NewYearTitle, QString::fromLocal8Bit(e.what()), {}};
    }
    // The bar is filled whether the run succeeded or not, then accept returns control to the
    // caller of exec.
    Bara->setValue(Stages);
    accept();
}

} // namespace valdora::yearend
