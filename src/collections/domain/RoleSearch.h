#pragma once
// The counter's role search ("Alegere ROL"): one row per role with its total
// arrears, narrowed by the search fields and ordered by a column, all in memory.
// Every text a filter compares is folded once when the rows are set, so a
// keystroke only walks the list again; what is typed is plain text (a quote,
// "%" or "_" is just a character).

#include "app/core/Currency.h"
#include "ledger/domain/RoleHeader.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace valdora::collections {

struct RoleSituation;

// A row of the search table: the role's header and its total arrears.
struct RoleSearchRow : RoleHeader {
    Currency TDATOR;
};

// TDATOR as the table is built: the DATOR > 0 of the role's SoldCalc rows, plus the
// REST - REDUC of its Datorii rows with REST > 0 when that sum is positive.
Currency searchArrears(Currency positiveDator, Currency itemArrears);
// TDATOR once the collection window closes: RAM1 > 0 over Ti plus REST1 > 0 over Tt
// (a credit larger than the arrears leaves a negative RAM1, which does not count).
Currency arrearsAfterWindow(const RoleSituation &situation);

// ROLN and ADRESAN: the number a text starts with (after blanks), 0 when none.
qint64 leadingNumber(QStringView text);

// The search fields; an empty field does not narrow the list.
struct RoleSearchFilter {
    static QString anyLocality();  // " * indiferent *"
    static QString anyLegalForm(); // "* indiferent *"

    QString locality{};  // "Localitate": the role's locality in upper case equals it
    QString street{};    // "Strada": the whole street
    QString name{};      // "Nume si prenume": part of the name
    QString cnp{};       // "CNP": beginning of the code
    QString rol{};       // "ROL": the whole role number
    QString address{};   // "Adresa": part of the address, or all of it with exactAddress
    bool exactAddress = false; // "Adresa este exacta"
    QString legalForm{}; // "Forma jurid.": "FIZICA", "JURIDICA" or any

    bool operator==(const RoleSearchFilter &) const = default;
};

// The grid's columns, in their order.
enum class RoleSearchColumn { SATUL, ROL, NUMEP, CNP, STRADA, ADRESA, TIP, TDATOR };
inline constexpr int RoleSearchColumnCount = 8;

class RoleSearchTable {
public:
    static QString columnName(RoleSearchColumn c); // "SATUL", ..., "TDATOR"
    static std::optional<RoleSearchColumn> columnNamed(QStringView name);

    // Replaces the rows; filter and order stay.
    void setRows(std::vector<RoleSearchRow> rows);
    // False when the filter narrows the list exactly as before (nothing to redo).
    bool setFilter(const RoleSearchFilter &filter);
    // Whether setFilter(filter) would change the rows shown.
    bool changesWith(const RoleSearchFilter &filter) const { return folded(filter) != folded_; }
    const RoleSearchFilter &filter() const { return filter_; }
    // Orders by a column; ties, and the default order, go by name. Role numbers and
    // addresses go by the number they start with, then by their text.
    void sortBy(RoleSearchColumn column);
    RoleSearchColumn sortColumn() const { return sortColumn_; }

    int size() const { return int(visible_.size()); }  // rows shown
    int total() const { return int(entries_.size()); } // rows of the table
    const RoleSearchRow &at(int row) const { return entries_[size_t(visible_[size_t(row)])].row; }
    int rowOf(qint64 IDGOS) const; // -1 when not shown
    // The streets of the table, each once, in Romanian order (the choices of "Strada").
    QStringList streets() const;
    // A role's TDATOR after its collection window closed; false for an unknown role.
    bool setArrears(qint64 IDGOS, Currency TDATOR);

private:
    struct Entry {
        RoleSearchRow row;
        // Folded once: upper case, comma-below letters as cedilla.
        QString locality, street, name, cnp, rol, address, tip;
        qint64 rolNumber = 0;
        qint64 addressNumber = 0;
    };
    // What the filter compares: folded, blanks and the "any" choices taken out.
    static RoleSearchFilter folded(const RoleSearchFilter &filter);
    void reorder();
    void refilter();
    const std::vector<QCollatorSortKey> &keys(RoleSearchColumn c);

    std::vector<Entry> entries_;
    QHash<qint64, int> byId_;
    std::vector<int> order_;   // every entry, in display order
    std::vector<int> visible_; // the entries of order_ that pass the filter
    std::array<std::vector<QCollatorSortKey>, RoleSearchColumnCount> keys_;
    std::array<bool, RoleSearchColumnCount> keysBuilt_{};
    RoleSearchFilter filter_;
    RoleSearchFilter folded_;
    RoleSearchColumn sortColumn_ = RoleSearchColumn::NUMEP;
};

} // namespace valdora::collections
