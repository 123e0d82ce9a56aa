#pragma once
// The tip screen: one view of the catalogue (a tip, the start page, the
// shopping list, the imprint, ...) as a list of rows drawn by
// StandardViewRenderer, with up to five buttons in the action bar (back,
// no-ads, edit, favourite, imprint). Its set-up pushes the first-start
// disclaimer and the rating prompt; it keeps its scroll position in the store
// under the view id followed by "_Position".

#include <optional>
#include <string>

#include "Content/DesignHandler.h"
#include "Content/Einstellungen.h"
#include "Content/Records.h"
#include "platform/store/PersistenzManager.h"
#include "platform/ui/frame/View.h"

namespace fm {
namespace ui {
class Button;
class HGroup;
class List;
class RecordCollection;
class Scroller;
}  // namespace ui

class StandardView : public ui::View {
    Q_OBJECT
public:
    explicit StandardView(const ui::ScreenContext& context, QWidget* parent = nullptr);
    ~StandardView() override;

    std::string viewID;
    ViewKopf viewKopf;
    // The rows shown; the data of `viewListe`.
    ui::RecordCollection* viewListeInhalt = nullptr;
    bool bearbeitenStatus = false;
    // The screen's own handle on the store (absent only when the context has
    // no store: the screen then stays empty).
    std::optional<fm::persistenzManager> persistenzManager;
    DesignHandler designHandler;
    DesignVariablen design;

    // Controls (their names are their object names).
    ui::HGroup* navigationGruppe = nullptr;
    ui::Button* iconZurueck = nullptr;
    ui::HGroup* actionGruppe = nullptr;
    ui::Button* B_NoAds = nullptr;
    ui::Button* iconBearbeiten = nullptr;
    ui::Button* iconFavoriten = nullptr;
    ui::Button* iconImpressum = nullptr;
    ui::Scroller* scroller = nullptr;
    ui::List* viewListe = nullptr;

    // The build settings the screen runs with (from its context).
    const BuildEinstellungen& einstellungen() const;
    // The device's manufacturer text ("" without a device).
    std::string hersteller() const;
    // Opens a link through the system; an empty link is not handed on.
    void oeffneLink(const std::string& url) const;

    // The framing copies "000" and "990" are built like every row but laid
    // out with no height, take no taps and no focus.
    static bool istRahmenKopie(const ViewZeile& zeile);
    // Removes a row from the list (the delete action); the row's renderer
    // goes once the running event is done.
    void entferneZeile(const ViewZeile* zeile);

    void restorePosition();
    void viewDeactivateHandler();

    void iconZurueck_clickHandler();
    void iconImpressum_clickHandler();
    void iconBearbeiten_clickHandler();
    void B_NoAds_clickHandler();
    void iconFavoriten_clickHandler();

    static QString iconPfad(const char* name);

private:
    void creationCompleteHandler();
    void viewActivateHandler();
    std::string positionsSchluessel() const;
};

}  // namespace fm
