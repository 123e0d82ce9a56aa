#pragma once
// Label: text in the font and colour of its styles (style classes via styleName), with its
// own paddings (styles paddingLeft/Right/Top/Bottom), underline (style textDecoration
// "underline" or setUnderline) and textAlign. It wraps onto more lines when its width is
// too small, unless maxDisplayedLines is 1, in which case it is cut with "...".

#include "platform/ui/Component.h"

#include <memory>

namespace fm::ui {

struct ShapedParagraph;

class Label : public Component {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);
    QStringList styleTypeNames() const override { return QStringList{"Label"} + Component::styleTypeNames(); }

    QString text() const { return m_text; }
    void setText(const QString& t);
    // Sets the colour as the label's own style "color".
    void setColor(const QColor& c);
    void setUnderline(bool on);
    // 0 = as many lines as needed (default); 1 = one line, cut with "...".
    int maxDisplayedLines() const { return m_maxLines; }
    void setMaxDisplayedLines(int n);
    bool isTruncated() const { return m_truncated; }
    // The text as drawn (cut when truncated).
    QString displayedText() const;

    double preferredHeightForWidth(double w) const override;
    double baselinePosition() const override;
    void styleChanged(const QString& prop) override;

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void paintEvent(QPaintEvent*) override;

private:
    // Text height at an inner width, measured once per width until the text, the line
    // limit or a style changes.
    double textHeightForWidth(double innerW) const;
    double naturalTextWidth() const;
    void setNatural(double px) const;
    void dropMeasurements() const;
    void checkFont() const;   // drops the measurements when the font changed
    // The text shaped once, for text of one paragraph; null for other text.
    const ShapedParagraph* shaped() const;
    QString m_text;
    mutable std::shared_ptr<const ShapedParagraph> m_shaped;
    mutable bool m_shapedTried = false;
    mutable QFont m_measuredFont;
    mutable QHash<qint64, double> m_heightForWidth;
    mutable double m_naturalWidth = -1;   // units, rounded up
    mutable double m_naturalPx = -1;      // pixels, one paragraph only
    int m_maxLines = 0;
    bool m_truncated = false;
    double m_measuredForWidth = -1;
};

}  // namespace fm::ui
