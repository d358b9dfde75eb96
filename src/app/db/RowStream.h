#pragma once
// The rows of a long read taken a block at a time. In the file a forward-only query
// reads them as it goes; on a server a cursor hands them over 2000 at a time, so a
// run over every role never holds a whole table in memory. The cursor outlives
// transactions (WITH HOLD): the caller may read and write between blocks.

#include "app/db/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace valdora {

class RowStream {
public:
    RowStream(Database &db, const QString &sql, const QVariantList &params = {});
    ~RowStream();
    RowStream(RowStream &&other) noexcept;
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;
    RowStream &operator=(RowStream &&) = delete;

    // Moves to the next row; false after the last.
    bool next();
    // The current row.
    const QSqlQuery &row() const { return q_; }

    static constexpr int BlockRows = 2000;

private:
    Database *db_;
    QString cursor_; // on a server
    QSqlQuery q_;
    bool last_ = false; // the block read holds the last rows
};

} // namespace valdora
