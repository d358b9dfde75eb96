/*
 * Reads the rows of a query either through one forward query on the file or through a named server
 * cursor fetched in blocks of BlockRows. The constructor picks the mode from onServer, next
 * fetches a new block when the current one runs out, and the destructor closes the cursor.
 */
#include "app/db/RowStream.h"

#include <atomic>
#include <utility>

namespace valdora {
namespace {
std::atomic<int> cursors{0};
}

RowStream::RowStream(Database &db, const QString &sql, const QVariantList &params) : db_(&db)
{
    if (!db.onServer()) {
        q_ = db.exec(sql, params);
        return;
    }
    // A process-wide counter gives every cursor a distinct name: vc0, vc1 and so on.
    cursor_ = QStringLiteral("vc%1").arg(cursors.fetch_add(1));
    db.exec(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(cursor_) + sql, params);
}

// The moved-from object is left with an empty cursor name, so its destructor issues no CLOSE.
RowStream::RowStream(RowStream &&other) noexcept
    : db_(other.db_), cursor_(std::exchange(other.cursor_, QString())), q_(std::move(other.q_)), last_(other.last_)
{
}

RowStream::~RowStream()
{
    if (cursor_.isEmpty())
        return;
    try {
        db_->exec(QStringLiteral("CLOSE ") + cursor_);
    } catch (const Error &) {
        // The connection is gone, and the cursor with it.
    }
}

bool RowStream::next()
{
    if (cursor_.isEmpty())
        return q_.next();
    if (q_.isActive() && q_.next())
        return true;
    if (last_)
        return false;
    q_ = db_->exec(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(BlockRows).arg(cursor_));
    // A block shorter than BlockRows marks the end and stops further FETCHes. When the last block
    // is exactly full, one more FETCH returns no rows.
    last_ = q_.size() < BlockRows;
    return q_.next();
}

} // namespace valdora
