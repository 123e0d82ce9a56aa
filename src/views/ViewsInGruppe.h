#pragma once
// The group-list screen. For now it shows which group it was given.

#include "platform/ui/frame/View.h"

namespace fm {
namespace ui {
class Label;
}

class ViewsInGruppe : public ui::View {
    Q_OBJECT
public:
    explicit ViewsInGruppe(const ui::ScreenContext& context, QWidget* parent = nullptr);

    QString viewGruppeID;

private:
    void initializeHandler();
    ui::Label* label_;
};

}  // namespace fm
