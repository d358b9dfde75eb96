/*
 * Keeps a nesting depth per Database in a process-wide hash. The outermost Transaction begins a
 * real transaction; each inner one opens savepoint sp<depth>. Commit and destruction both restore
 * the depth to the object's own, so Transactions must end in reverse order of creation. The
 * outermost one removes the entry.
 */
#include "app/db/Transaction.h"

#include <QHash>

namespace valdora {
namespace {
QHash<const Database *, int> &depths()
{
    static QHash<const Database *, int> d;
    return d;
}
} // namespace

Transaction::Transaction(Database &db) : db_(db), depth_(depths().value(&db))
{
    if (depth_ == 0)
        db_.begin();
    else
        db_.runPrepared(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    depths()[&db_] = depth_ + 1;
}

void Transaction::commit()
{
    if (done_)
        return;
    if (depth_ == 0)
        db_.commitTransaction();
    else
        db_.runPrepared(QStringLiteral("RELEASE sp%1").arg(depth_));
    done_ = true;
    depths()[&db_] = depth_;
}

Transaction::~Transaction()
{
    if (!done_) {
        // An inner rollback goes back to its savepoint and then releases it, leaving the outer
        // transaction usable.
        try {
            if (depth_ == 0)
                db_.rollbackTransaction();
            else {
                db_.exec(QStringLiteral("ROLLBACK TO sp%1").arg(depth_));
                db_.runPrepared(QStringLiteral("RELEASE sp%1").arg(depth_));
            }
        } catch (...) {
            // The connection already gave the transaction up.
        }
    }
    if (depth_ == 0)
        depths().remove(&db_);
    else
        depths()[&db_] = depth_;
}

} // namespace valdora
