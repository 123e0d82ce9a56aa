#pragma once
// The design values of the device classes "tablet" and "telefon". Each user
// holds its own instance.

#include <string_view>

#include "Content/Records.h"
#include "platform/store/PersistenzManager.h"

namespace fm {

class DesignHandler {
public:
    DesignHandler() = default;
    // An instance hands out references to its own records; copies would
    // silently split that sharing.
    DesignHandler(const DesignHandler&) = delete;
    DesignHandler& operator=(const DesignHandler&) = delete;

    // The set of the stored device class: the tablet set for "tablet", the
    // phone set for any other stored value. With nothing stored, the record
    // this instance gave last (an empty record on a new instance).
    //
    // Shared on purpose: the reference is to this instance's own record, not a
    // copy. Everyone using the instance sees the same record, and each call
    // made while a class is stored writes the table's values into it again.
    DesignVariablen& gibDesign(const persistenzManager& store);

    // Stores "tablet" when `klasse` is exactly "tablet", else "telefon", under
    // "geraeteKlasse", and saves (with everything set before).
    static bool speicherGeraeteklasse(persistenzManager& store, std::string_view klasse);

private:
    void setzteDesignVariablen();

    DesignVariablen tabletDesign;
    DesignVariablen telefonDesign;
    DesignVariablen leer;
    DesignVariablen* ausgabeDesing = &leer;
};

}  // namespace fm
