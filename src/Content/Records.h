#pragma once
// The records of the content model. Groups, heads, rows and design values are
// loose records (fm::Record); the names below say which kind a function
// takes or gives.

#include <string>

#include "platform/record/Record.h"

namespace fm {

// `ViewGruppeID`, `ViewGruppeTitel`, `Subtitel`, `SuperGruppe`, `NoAds`,
// `Suchfeld`, `Prompt`, `ZurueckButton`, `Dynamisch`, `MitSubGruppen`, ...
using ViewGruppenKopf = Record;
// `ViewTitel`, `ViewID`, `ViewSubtitel`, `NachBewertung`, `ViewGruppeID`,
// `Notizen`, `KeinText`, `ZurueckButton`, `Impressum`, `Favoriten`, `NoAds`, ...
using ViewKopf = Record;
// `ViewID`, `Zeile`, `Inhalt`, `Zusatz_Inhalt`, `InhaltFarbe`,
// `Auswahl_Daten`, the `Typ_*` kind fields; at run time `cbStatus`,
// `LoeschIconStatus` (Booleans) and `ViewID_Ursprung`.
using ViewZeile = Record;
// The 17 design values of a device class.
using DesignVariablen = Record;

// An entry of a named choice list.
struct AuswahlEintrag {
    std::string ID;     // the value stored and passed on
    std::string Titel;  // the text shown
    friend bool operator==(const AuswahlEintrag&, const AuswahlEintrag&) = default;
};

// One record of the app link table.
struct AppLinkEintrag {
    std::string AppBeschreibung;
    std::string AppID;
    std::string SkuFull;
    std::string AppleIDFull;
    std::string SkuLite;
    std::string AppleIDLite;
    std::string SkuAD;
    std::string AppleIDAD;
};

// The result of `ToolKit::gibAppURL`.
struct AppURLErgebnis {
    std::string appURL;           // the link to open; "" when there is none
    std::string analyticsString;  // a label of the request, read by nobody
};

}  // namespace fm
