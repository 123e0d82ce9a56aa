#pragma once
// One row of the tip screen. The renderer turns the row's kind fields into
// controls placed left to right in its row container `hGruppe`, reads and
// writes the row's state in the store through its screen's handle and wires
// each tappable control to one row action. A row is built once, from the
// record the renderer holds when it is first laid out; later updates only
// change the delete icon (the picture keeps its aspect ratio by itself).

#include <string>
#include <vector>

#include "Content/Records.h"
#include "platform/ui/List.h"

class QDate;

namespace fm {
class DesignHandler;
class persistenzManager;
class StandardView;

namespace ui {
class Button;
class DateSpinner;
class HGroup;
class Image;
class Label;
class SpinnerList;
class SpinnerListContainer;
class TextBase;
}  // namespace ui

class StandardViewRenderer : public ui::ItemRenderer {
    Q_OBJECT
public:
    explicit StandardViewRenderer(StandardView& screen, QWidget* parent = nullptr);

    ui::HGroup* hGruppe = nullptr;
    fm::persistenzManager* persistenzManager = nullptr;
    DesignHandler* designHandler = nullptr;
    DesignVariablen design;

    ui::Image* bt = nullptr;
    ui::Image* cb = nullptr;
    ui::Image* linkIcon = nullptr;
    ui::Label* inhalt = nullptr;
    ui::TextBase* textInput = nullptr;
    ui::DateSpinner* dateInput = nullptr;
    ui::Image* bild = nullptr;
    ui::Button* button = nullptr;
    ui::SpinnerList* spinnerlist = nullptr;
    ui::SpinnerListContainer* spinnerListContainer = nullptr;
    std::vector<AuswahlEintrag> listenInhalt;
    ui::Image* minus = nullptr;

    bool istGebaut() const { return gebaut_; }

    // The row's key: `Auswahl_Daten` when present and not "", else `ViewID`
    // followed by `Zeile`.
    std::string zeilenSchluessel() const;
    bool istLinkZeile() const;
    bool istDynamisch() const;

    std::string gibGespeichertenText(const std::string& key) const;
    void speicherText(const std::string& key, const std::string& text);

    // Row actions.
    void link_eventHandler();
    void checkbox_EventHandler();
    void minus_EventHandler();
    void textInput_inputComplete(const QString& text);
    void spinnerList_indexChangeHandler();
    void dataInput_indexChangeHandler(const QDate& date);

    double preferredHeightForWidth(double w) const override;

protected:
    void dataChangedHandler() override;
    void measure() override;
    void updateDisplayList(double w, double h) override;

private:
    void hGruppe_creationCompleteHandler();
    void hGruppe_updateCompleteHandler();
    double wert(const char* name, double fallback) const;

    StandardView& screen_;
    bool gebaut_ = false;
    bool rahmen_ = false;
};

}  // namespace fm
