#pragma once
// The app's text input skin: the background fills the whole input with square
// corners and no border; a focused input shows a frame in focusColor.

#include "platform/ui/TextInputs.h"

namespace fm {

class TextAreaSkinIOS7 : public ui::TextAreaSkinBase {
    Q_OBJECT
public:
    explicit TextAreaSkinIOS7(QWidget* parent = nullptr);
    // Whether the input's editor has the keyboard focus.
    bool isFocused() const;

protected:
    void createChildren() override;
    void drawBackground(QPainter& p, double w, double h) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace fm
