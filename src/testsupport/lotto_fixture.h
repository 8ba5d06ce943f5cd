#pragma once
// The downloaded dBase draw tables, built for tests from the real draws in testdata/.
#include <string>
#include <vector>

#include "fixtures.h"

namespace fixture {

using Rows = std::vector<std::vector<std::string>>;

// Rows of a tab-separated table without its heading line; at most maxRows when given.
Rows leggiTsv(const std::string& name, std::size_t maxRows = 0);

std::vector<testkit::DbfField> campiLotto();
std::vector<testkit::DbfField> campiEnalotto();
std::vector<testkit::DbfField> campi10eLotto();

}  // namespace fixture
