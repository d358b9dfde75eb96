// Starts a save of many roles into a database folder and stops in the middle:
// the rows are written inside an open transaction, part of them already in the
// file, then it prints "saving" and waits to be killed.
#include "app/db/Database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    valdora::Database db(QString::fromLocal8Bit(argv[1]));
    // A small page cache makes SQLite spill changed pages into the file before
    // the commit, as a long save does.
    db.exec(QStringLiteral("PRAGMA cache_size=2"));
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    const int n = atoi(argv[2]);
    for (int i = 0; i < n; ++i)
        db.exec(QStringLiteral("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, ADRESA) VALUES (?, ?, ?, ?, ?)"),
                {1000 + i, QStringLiteral("Deal"), QString::number(i), QStringLiteral("Rol neterminat %1").arg(i),
                 QString(150, u'x')});
    std::printf("saving\n");
    std::fflush(stdout);
    std::getchar(); // killed while waiting here
    return 1;
}
