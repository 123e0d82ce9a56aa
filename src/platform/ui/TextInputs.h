#pragma once
// Text inputs: TextInput (single line) and TextArea (several lines, scrolls), both with a
// prompt shown while empty and changed(text) on every keystroke of the user (not when the
// text is set in code). Font and colour come from the styles. The control owns its editor
// widget (textDisplay()); the skin paints the background and places the editor.
// Skins: style skinClass (default "TextAreaSkinDefault"), based on TextAreaSkinBase.

#include "platform/ui/Skin.h"

class QLineEdit;
class QPlainTextEdit;

namespace fm::ui {

class TextBase : public SkinnableComponent {
    Q_OBJECT
public:
    QStringList styleTypeNames() const override { return QStringList{"SkinnableTextBase"} + SkinnableComponent::styleTypeNames(); }
    QString defaultSkinClass() const override { return QStringLiteral("TextAreaSkinDefault"); }
    virtual QString text() const = 0;
    virtual void setText(const QString& t) = 0;  // no changed() signal
    virtual QString prompt() const = 0;
    virtual void setPrompt(const QString& p) = 0;
    virtual bool isMultiline() const = 0;
    virtual QWidget* textDisplay() const = 0;
    QString skinState() const override;

signals:
    void changed(const QString& text);

protected:
    explicit TextBase(QWidget* parent);
    void commitProperties() override;
    void styleChanged(const QString& prop) override;
    void keyPressEvent(QKeyEvent* e) override;      // forwarded to the editor
    void keyReleaseEvent(QKeyEvent* e) override;
    void applyEditorStyles();
    bool m_editorStylesInvalid = true;
    void forwardKey(QKeyEvent* e);
    bool m_forwarding = false;
};

class TextInput : public TextBase {
    Q_OBJECT
public:
    explicit TextInput(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"TextInput"} + TextBase::styleTypeNames(); }
    QString text() const override;
    void setText(const QString& t) override;
    QString prompt() const override;
    void setPrompt(const QString& p) override;
    bool isMultiline() const override { return false; }
    QWidget* textDisplay() const override;
    QLineEdit* lineEdit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

class TextArea : public TextBase {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"TextArea"} + TextBase::styleTypeNames(); }
    QString text() const override;
    void setText(const QString& t) override;
    QString prompt() const override;
    void setPrompt(const QString& p) override;
    bool isMultiline() const override { return true; }
    QWidget* textDisplay() const override;
    QPlainTextEdit* plainTextEdit() const { return m_edit; }

private:
    QPlainTextEdit* m_edit;
    bool m_settingText = false;
};

// Base skin of text inputs and text areas: a background in contentBackgroundColor /
// contentBackgroundAlpha with corners rounded by an ellipse of cornerEllipseSize, inset by
// borderSize, whose border is drawn in borderColor when borderSize > 0; the editor is
// placed inside the paddings (styles paddingLeft/Top/Right/Bottom, else the layout values).
// A subclass changes the layout values and may paint more after the base.
class TextAreaSkinBase : public Skin {
    Q_OBJECT
public:
    explicit TextAreaSkinBase(QWidget* parent = nullptr);
    TextBase* textHost() const;

    double cornerEllipseSize = 10;
    double borderSize = 1;
    double layoutPaddingLeft = 10, layoutPaddingRight = 10, layoutPaddingTop = 8, layoutPaddingBottom = 8;
    double measuredDefaultWidth = 440;

protected:
    void measure() override;
    void layoutContents(double w, double h) override;
    void drawBackground(QPainter& p, double w, double h) override;
};

class TextAreaSkinDefault : public TextAreaSkinBase {
    Q_OBJECT
public:
    using TextAreaSkinBase::TextAreaSkinBase;
};

}  // namespace fm::ui
