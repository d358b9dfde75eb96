#pragma once
// "Note de plata" of the collection window: the role's notes ("Lista notelor de
// plata eliberate": number, date, sum, operator, by date, the last one selected),
// "Adauga Nota de plata" through the number dialog and "Sterge Nota de plata".

#include "app/ui/GridModel.h"
#include "enforcement/domain/Somation.h"
#include "enforcement/store/NotesStore.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace valdora {
struct AppContext;
}

namespace valdora::enforcement {

// What the grid shows of a note or a somation.
struct ListedDocument {
    qint64 NR = 0;
    QDate DINDATA;
    Currency SUMA;
    QString OPERAT;
};

class TAddInstiintari : public QDialog {
    Q_OBJECT
public:
    TAddInstiintari(AppContext &ctx, qint64 IDGOS, QWidget *parent = nullptr);
    // The role's somations ("Somatii/Titluri", "Lista somatiilor eliberate").
    enum class Mode { Notes, Somations };
    TAddInstiintari(AppContext &ctx, qint64 IDGOS, Mode mode, QWidget *parent = nullptr);

    // Reads the role's notes again and selects the last.
    void reload();
    const std::vector<InstiintariRow> &notes() const { return notes_; }
    const std::vector<SomatiiRow> &somations() const { return somations_; }

    QLabel *TitluL;
    QTableView *Grid;
    QPushButton *AdaugaBtn; // "Adauga Nota de plata"
    QPushButton *StergeBtn; // "Sterge Nota de plata"

public slots:
    void AdaugaClick();
    void StergeClick();

private:
    AppContext &ctx_;
    qint64 idgos_;
    std::vector<InstiintariRow> notes_;
    Mode mode_ = Mode::Notes;
    std::vector<SomatiiRow> somations_;
    ui::GridModel<ListedDocument> *model_;
};

} // namespace valdora::enforcement
