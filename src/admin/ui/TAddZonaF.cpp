/*
 * Dialog for one locality with its zone and rank, used both to add (id 0) and to edit an existing
 * row. fill loads a Zone into the fields, and zone() reads them back with the locality's spaces
 * cleaned. The save button accepts only after zoneRefusal finds nothing; storing the zone is left
 * to the caller.
 */
#include "admin/ui/TAddZonaF.h"

#include "context/AdminValues.h"
#include "app/core/Text.h"
#include "app/ui/Fields.h"
#include "app/ui/Interaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace valdora::admin {

TAddZonaF::TAddZonaF(Database &db, qint64 editedId, QWidget *parent) : QDialog(parent), db_(db), editedId_(editedId)
{
    setObjectName(QStringLiteral("TAddZonaF"));
    setWindowTitle(QStringLiteral("Constante de calcul"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    Localitatea = new QLineEdit(this);
    Localitatea->setObjectName(QStringLiteral("Localitatea"));
    // Upper case and a 32-character limit are applied as the user types.
    Localitatea->setMaxLength(32);
    ui::upperCaseAsTyped(Localitatea);
    Zona = new QComboBox(this);
    Zona->setObjectName(QStringLiteral("Zona"));
    Zona->addItems(zones());
    Rangul = new QComboBox(this);
    Rangul->setObjectName(QStringLiteral("Rangul"));
    Rangul->addItems(ranks());
    form->addRow(QStringLiteral("Localitatea"), Localitatea);
    form->addRow(QStringLiteral("Zona"), Zona);
    form->addRow(QStringLiteral("Rangul"), Rangul);
    Memoreaza = ui::addStoreButtons(this, outer).save;
    connect(Memoreaza, &QPushButton::clicked, this, &TAddZonaF::MemoreazaClick);
    // Enter moves from one field to the next and, after the rank, to the save button.
    ui::enterMovesToNext({Localitatea, Zona, Rangul}, Memoreaza);
}

void TAddZonaF::fill(const Zone &z)
{
    Localitatea->setText(z.locality);
    // On these non-editable boxes, a text missing from the list leaves the current choice
    // unchanged.
    Zona->setCurrentText(z.zone);
    Rangul->setCurrentText(z.rank);
}

Zone TAddZonaF::zone() const { return {editedId_, cleanSpaces(Localitatea->text()), Zona->currentText(), Rangul->currentText()}; }

void TAddZonaF::MemoreazaClick()
{
    const Zone z = zone();
    // The cleaned name is written back so the field shows exactly what was checked.
    Localitatea->setText(z.locality);
    // zoneRefusal gets the edited id, 0 when adding; a refusal is shown at the locality field and
    // the dialog stays open.
    if (const QString refusal = zoneRefusal(db_, z.locality, editedId_); !refusal.isEmpty()) {
        ui::problem(refusal, Localitatea);
        return;
    }
    accept();
}

} // namespace valdora::admin
