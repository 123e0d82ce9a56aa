#pragma once
// Locale-aware comparison of texts for sorting (German rules): letters with
// diacritics sort with their base letters; case and diacritics decide only
// between otherwise equal texts.

#include <string_view>

namespace fm::collation {

// <0, 0 or >0 as `a` sorts before, with or after `b`. Texts are UTF-8.
int vergleiche(std::string_view a, std::string_view b);

}  // namespace fm::collation
