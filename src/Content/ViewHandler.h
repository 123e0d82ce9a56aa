#pragma once
// Catalogue queries merged with what the user stored (favourites, shopping
// list), and the write side of those stored lists.
//
// Every record returned is new: callers may change it freely. Stored lists lie
// under their group or view id followed directly by the language in force
// (e.g. "Favoritende", "Merklistede"). A record "has" an id only when the
// field is present as text: a record without `ViewID` matches no other.

#include <string_view>

#include "Content/Records.h"
#include "platform/store/PersistenzManager.h"

namespace fm {

class ViewHandler {
public:
    ViewHandler() = delete;

    // The sort name that leaves a group or head list in table order.
    static constexpr std::string_view keineSortiereung = "keineSortiereung";

    // --- the three tables of the language in force, as new records
    static RecordList gibAlleViewGruppen(std::string_view sortName, const persistenzManager& store);
    static RecordList gibAlleInitalenViewKoepfe(const persistenzManager& store);
    static RecordList gibAlle_Initalen_View_Inhalte(const persistenzManager& store);

    // --- lookups
    // The group in force (last with that id), or an empty record.
    static ViewGruppenKopf gibViewGruppenDetails(std::string_view gruppeID, const persistenzManager& store);
    // The head in force (last with that id), or an empty record.
    static ViewKopf gibKopf(std::string_view viewID, const persistenzManager& store);
    // Catalogue heads of the group (reward heads only once rated), then the
    // stored heads of a dynamic group, then one entry per sub-group; sorted as
    // text by `sortName` unless it is "keineSortiereung".
    static RecordList gibViewKoepfeAusGruppe(const ViewGruppenKopf& gruppe, std::string_view sortName,
                                             const persistenzManager& store);
    // The group's stored heads, in stored order unless sorted by `sortName`.
    static RecordList gibViewKoepfeAusGruppeAusSpeicher(const ViewGruppenKopf& gruppe, std::string_view sortName,
                                                        const persistenzManager& store);
    // The view's stored rows, in stored order.
    static RecordList gib_View_Inhalte_Aus_Speicher(std::string_view viewID, const persistenzManager& store);
    // The view's rows: catalogue rows with text (warning rows coloured), stored
    // rows of a dynamic view, the notes rows "900"/"910", framed by copies of
    // the first row as "000" and "990"; sorted numerically by `sortName`.
    static RecordList gibInhalteVonView(const ViewKopf& kopf, std::string_view sortName,
                                        const persistenzManager& store);
    // Whether the group in force lists the head's view.
    static bool pruefeIstViewInGruppe(const ViewKopf& kopf, std::string_view gruppeID,
                                      const persistenzManager& store);
    // Whether a record of the list has the head's `ViewID`.
    static bool pruefeKopfInListe(const RecordList& liste, const ViewKopf& kopf);
    // Sorts in place by one field, ascending, stable; returns `liste`.
    // Numeric: the text read as a number; texts that are not numbers (or a
    // missing field) come after all numbers. Text: locale-aware collation.
    static RecordList& sortiereListe(RecordList& liste, std::string_view feldName, bool numerisch);

    // --- stored favourites and shopping list (each write saves at once;
    //     the result is that of the save)
    // Adds the head unless one with its `ViewID` is stored. A head without
    // `ViewID` is not stored.
    static bool speicherViewZurGruppe(const ViewKopf& kopf, std::string_view gruppeID, persistenzManager& store);
    static bool loescheViewAusGruppe(const ViewKopf& kopf, std::string_view gruppeID, persistenzManager& store);
    static bool speicherViewZeilenZumView(const RecordList& zeilen, std::string_view viewID,
                                          persistenzManager& store);
    // Removes the stored rows with the row's `ViewID` and `Zeile`.
    static bool loesche_Zeile_Aus_View(const ViewZeile& zeile, std::string_view viewID, persistenzManager& store);
    static bool speicherViewGruppenInhaltImSystem(const RecordList& koepfe, std::string_view gruppeID,
                                                  persistenzManager& store);
    static bool speicher_View_Inhalte_Im_System(const RecordList& zeilen, std::string_view viewID,
                                                persistenzManager& store);
    // Appends without any test.
    static bool speicherViewGruppeZurGruppe(const RecordList& koepfe, std::string_view gruppeID,
                                            persistenzManager& store);
    // Replaces the group's stored list.
    static bool speicherViewGruppe(const RecordList& koepfe, std::string_view gruppeID, persistenzManager& store);
    static bool loescheAlleViewsAusGruppe(std::string_view gruppeID, persistenzManager& store);
    static bool loescheAlle_Inhalte_AusView(std::string_view viewID, persistenzManager& store);
};

}  // namespace fm
