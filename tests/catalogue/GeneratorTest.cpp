/*
 * Checks that language codes without tables, including the wrongly cased "DE", give empty tables.
 */
#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"

namespace {

TEST(CatalogueTables, UnknownLanguageGivesEmptyTables) {
    EXPECT_TRUE(fm::catalogue::gruppen("fr").empty());
    EXPECT_TRUE(fm::catalogue::koepfe("").empty());
    EXPECT_TRUE(fm::catalogue::zeilen("DE").empty());
}

}  // namespace
