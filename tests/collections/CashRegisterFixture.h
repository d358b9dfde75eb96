#pragma once
// The worked day of the cash register (tests/golden/collections/cash-register/
// fixture.sql, which the golden cases read too) applied to a database.

#include "app/db/Database.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace valdora::test {

inline void applyCashRegisterDay(Database &db)
{
    QFile f(QStringLiteral(VALDORA_SOURCE_DIR) + QStringLiteral("/tests/golden/collections/cash-register/fixture.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QString statement;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        statement += line + u'\n';
        if (line.trimmed().endsWith(u';')) {
            db.exec(statement.trimmed().chopped(1));
            statement.clear();
        }
    }
}

} // namespace valdora::test
