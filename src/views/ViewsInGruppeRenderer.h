#pragma once
// Draws one entry of a group list: its title (coloured by `TitelFarbe`), its
// subtitle beneath (no height when empty), a blank line above and below the
// texts and a separator line under the entry. Lists reuse one renderer for
// other entries while they scroll.

#include "Content/DesignHandler.h"
#include "platform/store/PersistenzManager.h"
#include "platform/ui/List.h"

namespace fm {
namespace ui {
class Label;
class Line;
class VGroup;
}  // namespace ui

class ViewsInGruppeRenderer : public ui::ItemRenderer {
    Q_OBJECT
public:
    explicit ViewsInGruppeRenderer(const fm::persistenzManager& store, QWidget* parent = nullptr);

    // The title colour for a `TitelFarbe` letter; black for "b", for none and
    // for any letter not known.
    static QColor titelFarbe(const std::string& buchstabe);

    ui::VGroup* VGruppe = nullptr;
    ui::Label* TitelLabel = nullptr;
    ui::Label* Subtitel = nullptr;
    ui::Line* leerZeile = nullptr;
    ui::Line* leerZeileVariabel = nullptr;
    ui::Line* trennLinie = nullptr;

    fm::persistenzManager persistenzManager;
    DesignHandler designHandler;
    DesignVariablen design;

    double preferredHeightForWidth(double w) const override;

protected:
    void dataChangedHandler() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    void VGruppe_initializeHandler();
    void VGruppe_updateCompleteHandler();
};

}  // namespace fm
