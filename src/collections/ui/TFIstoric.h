#pragma once
// "Istoric chitante": the documents already saved for a role (or those without a
// role), their lines, and what may still be done with one: cancel it, correct its
// date, series and number, print it again, or, cancelled, delete it.

#include "app/ui/GridModel.h"
#include "collections/service/ReceiptHistoryService.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::collections {

// Shows the history modally under `title`: a role's documents, or, with no IDGOS,
// the documents without debt. True when a document was cancelled (the caller's
// figures are then out of date).
bool showHistory(AppContext &ctx, const QString &title, std::optional<qint64> IDGOS, QWidget *parent = nullptr);

class TFIstoric : public QDialog {
    Q_OBJECT
public:
    TFIstoric(AppContext &ctx, const QString &title, std::optional<qint64> IDGOS, QWidget *parent = nullptr);
    ~TFIstoric() override;

    // Reads the documents; false, with the refusal shown, when they cannot be read.
    bool load();
    bool documentCancelled() const { return cancelled_; }
    // The document of the upper grid's current row; null when the grid is empty.
    const HistoryDocument *current() const;
    // Makes the document with this IDCHIT the current row, when it is shown.
    bool selectDocument(qint64 IDCHIT);
    bool correctionAllowed() const { return correction_; }

    QComboBox *Platitor; // "Platitor", item 0 "* indiferent *"
    QComboBox *Casier;   // "Casier", item 0 "* indiferent *"
    QTableView *GridChit; // "  Chitante taiate"
    QTableView *GridCont; // "  Continut chitanta"
    ui::GridModel<const HistoryDocument *> *Chit; // the documents the filters let through
    ui::GridModel<ChitanteRow> *Cont;
    QPushButton *Anuleaza, *Modifica, *Listeaza, *Sterge;

public slots:
    void AnuleazaClick();
    void ModificaClick();
    void ListeazaClick();
    void StergeClick();

private:
    // Reads the history again and shows it, the document `keep` current when still shown.
    bool reload(qint64 keep);
    void fillFilters();
    void applyFilter(qint64 keep);
    void showLines();
    void updateButtons();

    AppContext &ctx_;
    std::optional<qint64> IDGOS_;
    bool correction_ = false;
    bool cancelled_ = false;
    ReceiptHistory history_;
};

} // namespace valdora::collections
