// Not built yet: every operation here does nothing.
#include "files/items.h"

std::string number_item(double) { return ""; }
std::optional<double> ItemReader::number() { return std::nullopt; }
std::optional<std::string> ItemReader::text() { return std::nullopt; }
