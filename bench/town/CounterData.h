#pragma once
// What the counter's benchmarks add to a synthetic town that has no balances or
// documents yet: balances and items for every role, and stored documents.

namespace valdora {
class Database;
}

namespace valdora::town {

// Four SoldCalc rows and two Datorii rows a role, from a fixed seed.
void fillBalances(Database &db);
// `count` one-line cash receipts spread over the roles and the year, numbered in
// series "BEN", as a year of work would leave them.
void addReceipts(Database &db, int count);

} // namespace valdora::town
