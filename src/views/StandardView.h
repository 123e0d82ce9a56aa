#pragma once
// The tip screen. For now it shows which view it was given.

#include "platform/ui/frame/View.h"

namespace fm {
namespace ui {
class Label;
}

class StandardView : public ui::View {
    Q_OBJECT
public:
    explicit StandardView(const ui::ScreenContext& context, QWidget* parent = nullptr);

    QString viewID;

private:
    void creationCompleteHandler();
    ui::Label* label_;
};

}  // namespace fm
