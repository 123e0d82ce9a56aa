#pragma once
// The group-list screen: lists one view group (its tips, the stored
// favourites, or one entry per sub-group), with a search field where the
// group asks for one, a back and a no-ads button. A tap on an entry opens a
// tip screen or the sub-group's list. The scroll position and the search
// text are kept per group in the store across instances.

#include <string>

#include "Content/DesignHandler.h"
#include "Content/Records.h"
#include "platform/store/PersistenzManager.h"
#include "platform/ui/frame/View.h"

namespace fm {
namespace ui {
class Button;
class HGroup;
class List;
class RecordCollection;
class TextInput;
class VGroup;
}  // namespace ui

class ViewsInGruppe : public ui::View {
    Q_OBJECT
public:
    explicit ViewsInGruppe(const ui::ScreenContext& context, QWidget* parent = nullptr);
    ~ViewsInGruppe() override;

    // Opens an entry: a tip screen, or for a sub-group entry (in a group with
    // sub-groups, an entry whose view has no rows) a further group list. The
    // entry record is the push data.
    void neuenViewPushen(const Record& eintrag);

    // The entry passes the search text: its lower-cased `ViewTitel` contains
    // the lower-cased text anywhere; an empty text lets every entry pass.
    static bool passtZurSuche(const Record& eintrag, const QString& suchTextKlein);

    // Applies the search field's text to the list.
    void filter();
    // Sets the list state under the group id (not saved).
    void saveStatus();
    // Takes the stored list state back: search text, then the position.
    void restoreStatus();

    std::string viewGruppeID;
    ViewGruppenKopf viewGruppenKopf;
    ui::RecordCollection* listenInhalt = nullptr;
    QString viewTitel;
    fm::persistenzManager persistenzManager;
    DesignHandler designHandler;
    DesignVariablen design;

    ui::HGroup* navigationGruppe = nullptr;
    ui::Button* iconZurueck = nullptr;
    ui::HGroup* actionGruppe = nullptr;
    ui::Button* B_NoAds = nullptr;
    ui::VGroup* VGruppe = nullptr;
    ui::TextInput* suchText = nullptr;
    ui::TextInput* suchText_padding = nullptr;
    ui::List* angezeigteListe = nullptr;

private:
    void initializeHandler();
    void creationCompleteHandler();
    void angezeigteListe_changeHandler(int index);
    void B_NoAds_clickHandler();
    void iconZurueck_clickHandler();
    void listeAusgelegt();

    QString suchTextKlein_;
    bool restoreOffen_ = true;
};

}  // namespace fm
