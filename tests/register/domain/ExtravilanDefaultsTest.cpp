/*
 * Checks that a fresh AdminValues starts from the same numbers as
 * ExtravilanLandConstants::initial(). The first test compares every rate cell, each column's zone
 * and rank text, and RedTE. The second test compares the starting rates, read as text, with a
 * fixed table of whole lei per category.
 */
#include "context/AdminValues.h"
#include "register/domain/LandTax.h"

#include <gtest/gtest.h>

using namespace valdora;

// The administration window and the land tax start from the same constants:
// a new database taxes extravilan land at the office's initial rates.
TEST(ExtravilanDefaults, AdministrationStartsWithTheLandTaxRates)
{
    const AdminValues values;
    const ExtravilanLandConstants k = ExtravilanLandConstants::initial();
    // Categories and columns are counted from 1, while classification is indexed from 0, hence the
    // z - 1 below.
    for (int n = 1; n <= ExtravilanLandRow::Categories; ++n)
        for (int z = 1; z <= ExtravilanLandRow::Columns; ++z) {
            const QString name = ExtravilanLandConstants::rateName(n, z);
            EXPECT_EQ(values.number(name), k.rate(n, z)) << name.toStdString();
        }
    for (int z = 1; z <= ExtravilanLandRow::Columns; ++z) {
        EXPECT_EQ(values.text(ExtravilanLandConstants::zoneName(z)), k.classification.at(size_t(z - 1)).zone) << z;
        EXPECT_EQ(values.text(ExtravilanLandConstants::rankName(z)), k.classification.at(size_t(z - 1)).rank) << z;
    }
    EXPECT_EQ(values.number("RedTE"), k.RedTE);
}

TEST(ExtravilanDefaults, InitialRatesPerCategory)
{
    struct Row { int category; int lei[5]; };
    // Categories 4, 6, 9, 10 and 11 start at zero in every one of the five columns.
    const Row rows[] = {{1, {40, 37, 35, 30, 30}}, {2, {22, 20, 18, 14, 14}}, {3, {44, 42, 40, 34, 34}},
                        {4, {0, 0, 0, 0, 0}},      {5, {44, 42, 40, 34, 34}}, {6, {0, 0, 0, 0, 0}},
                        {7, {13, 11, 9, 6, 6}},     {8, {24, 22, 20, 16, 16}}, {9, {0, 0, 0, 0, 0}},
                        {10, {0, 0, 0, 0, 0}},      {11, {0, 0, 0, 0, 0}}};
    const AdminValues values;
    for (const Row &r : rows)
        for (int z = 1; z <= 5; ++z) {
            const QString name = ExtravilanLandConstants::rateName(r.category, z);
            EXPECT_EQ(values.text(name), QString::number(r.lei[z - 1])) << name.toStdString();
        }
}
