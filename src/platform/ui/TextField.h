#pragma once
// A styleable single-line text field for skins: shows one line of text in the font of its
// styles and the colour of a named style ("color" by default, e.g. "textShadowColor" for a
// shadow copy), can be cut to fit its width, and signals each time its text is set.

#include "platform/ui/Component.h"

namespace fm::ui {

class TextField : public Component {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"StyleableTextField"} + Component::styleTypeNames(); }

    QString text() const { return m_text; }
    // Sets the shown text (clears the cut flag) and emits valueCommitted().
    void setText(const QString& t);

    // The style whose colour the text takes; default "color".
    QString colorStyleName() const { return m_colorStyle; }
    void setColorStyleName(const QString& name);

    // Reads font, colour and alignment from the styles now (done on every paint as well).
    void commitStyles();
    // Width and height of the whole text line, in units.
    double preferredTextWidth() const;
    // Width of `t` in the field's font, in units.
    double textWidth(const QString& t) const;
    double preferredTextHeight() const;
    // Whether the height is the full line height (ascent + descent) or the tight glyph
    // bounds; default full line.
    void setUseTightBounds(bool on);

    // Cuts the text so that it plus `mark` fits the actual width; returns true (and sets the
    // cut flag) when anything was cut. The text becomes the cut text.
    bool truncateToFit(const QString& mark = QStringLiteral("..."));
    bool isTruncated() const { return m_truncated; }
    // Shows `full`, cut to fit the actual width. Touches nothing when the field shows that
    // already, so a layout pass that fits a title asks for no further pass.
    void fitText(const QString& full, const QString& mark = QStringLiteral("..."));

    double baselinePosition() const override;

signals:
    void valueCommitted();

protected:
    void measure() override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    QString m_colorStyle = QStringLiteral("color");
    bool m_truncated = false;
    bool m_tight = false;
};

// `text` cut so that it plus `mark` fits `widthUnits` in font f (*cut tells whether it was).
QString truncateText(const QFont& f, const QString& text, double widthUnits, const QString& mark, bool* cut = nullptr);

// The display-text contract (title components): text to read and write, whether cut.
class DisplayTextComponent : public Component {
    Q_OBJECT
public:
    using Component::Component;
    QStringList styleTypeNames() const override { return QStringList{"DisplayText"} + Component::styleTypeNames(); }
    virtual QString text() const = 0;
    virtual void setText(const QString& t) = 0;
    virtual bool isTruncated() const = 0;
};

}  // namespace fm::ui
