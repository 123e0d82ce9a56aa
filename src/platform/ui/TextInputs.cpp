/*
 * Wraps Qt's line and plain-text editors in skinnable controls. The control owns the editor as its
 * child and passes text, prompt, font and colours to it; the skin finds the editor through
 * textDisplay(), sizes it inside border and paddings, and paints the background behind it. Style
 * changes only mark the editor as outdated, and the next commitProperties() applies them. Because
 * skin and editor share the same space, the editor is raised again after styling, commits and
 * layout.
 */
#include "platform/ui/TextInputs.h"

#include "platform/ui/Density.h"
#include "platform/ui/Graphics.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace fm::ui {

namespace {
// The skin paints the background; the editor itself is see-through and frameless.
void makeSeeThrough(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    w->setPalette(pal);
    w->setAutoFillBackground(false);
}
}  // namespace

// ---------------------------------------------------------------- TextBase

TextBase::TextBase(QWidget* parent) : SkinnableComponent(parent) {}

QString TextBase::skinState() const { return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"); }

void TextBase::applyEditorStyles() {
    QWidget* ed = textDisplay();
    if (!ed) return;
    ed->setFont(styleFont());
    QPalette pal = ed->palette();
    const QColor text = styleColor(QStringLiteral("color"), Qt::black);
    pal.setColor(QPalette::Text, text);
    QColor prompt = text;
    // The prompt takes the text colour at half opacity, so it follows the color style without one
    // of its own.
    prompt.setAlphaF(0.5f);
    pal.setColor(QPalette::PlaceholderText, prompt);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Window, Qt::transparent);
    ed->setPalette(pal);
    // A plain-text edit draws its text in a separate viewport widget from a document with its own
    // default font, so palette and font are handed on to both.
    if (auto* area = qobject_cast<QPlainTextEdit*>(ed)) {
        area->viewport()->setPalette(pal);
        area->document()->setDefaultFont(ed->font());
    }
    ed->raise();
}

void TextBase::commitProperties() {
    SkinnableComponent::commitProperties();
    if (m_editorStylesInvalid) {
        m_editorStylesInvalid = false;
        applyEditorStyles();
    }
    // Raised on every commit, even with unchanged styles, so that a child placed on top in the
    // meantime does not cover the editor.
    if (QWidget* ed = textDisplay()) ed->raise();
}

void TextBase::styleChanged(const QString& prop) {
    SkinnableComponent::styleChanged(prop);
    // Several style changes before the next commit cost one pass over the editor. The flag starts
    // out true, so the first commit styles the editor as well.
    m_editorStylesInvalid = true;
    invalidateProperties();
}

void TextBase::forwardKey(QKeyEvent* e) {
    QWidget* ed = textDisplay();
    // Qt passes a key event the editor ignores on to its parent, which is this control. Without
    // the flag that event would be sent to the editor again and recurse endlessly; ignoring it
    // here lets it travel on to the control's own parents.
    if (!ed || m_forwarding) {
        e->ignore();
        return;
    }
    m_forwarding = true;
    QCoreApplication::sendEvent(ed, e);
    m_forwarding = false;
}

void TextBase::keyPressEvent(QKeyEvent* e) { forwardKey(e); }
void TextBase::keyReleaseEvent(QKeyEvent* e) { forwardKey(e); }

// ---------------------------------------------------------------- TextInput

TextInput::TextInput(QWidget* parent) : TextBase(parent), m_edit(new QLineEdit(this)) {
    m_edit->setObjectName(QStringLiteral("textDisplay"));
    m_edit->setFrame(false);
    makeSeeThrough(m_edit);
    // Focus given to the control lands in the editor, so typing works without the caller knowing
    // about the inner widget.
    setFocusProxy(m_edit);
    // textEdited is emitted for user edits only, not for setText(), so no guard flag is needed
    // here, unlike in TextArea.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) { emit changed(t); });
}

QString TextInput::text() const { return m_edit->text(); }
void TextInput::setText(const QString& t) { m_edit->setText(t); }
QString TextInput::prompt() const { return m_edit->placeholderText(); }
void TextInput::setPrompt(const QString& p) { m_edit->setPlaceholderText(p); }
QWidget* TextInput::textDisplay() const { return m_edit; }

// ---------------------------------------------------------------- TextArea

namespace {
// The text as typed. toPlainText() turns no-break spaces into blanks; the raw
// text keeps them and only its paragraph breaks become line feeds.
QString textWieGetippt(const QPlainTextEdit* e) {
    QString t = e->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}
}  // namespace

TextArea::TextArea(QWidget* parent) : TextBase(parent), m_edit(new QPlainTextEdit(this)) {
    m_edit->setObjectName(QStringLiteral("textDisplay"));
    m_edit->setFrameShape(QFrame::NoFrame);
    makeSeeThrough(m_edit);
    makeSeeThrough(m_edit->viewport());
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setProperty("fmOwnsDrag", true);
    setFocusProxy(m_edit);
    // textChanged also fires when code sets the text, so m_settingText filters those calls out and
    // changed() is left to the other edits.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingText) emit changed(textWieGetippt(m_edit));
    });
}

QString TextArea::text() const { return textWieGetippt(m_edit); }

void TextArea::setText(const QString& t) {
    // setPlainText() emits textChanged before it returns, so the flag has to be set around the
    // call.
    m_settingText = true;
    m_edit->setPlainText(t);
    m_settingText = false;
}

QString TextArea::prompt() const { return m_edit->placeholderText(); }
void TextArea::setPrompt(const QString& p) { m_edit->setPlaceholderText(p); }
QWidget* TextArea::textDisplay() const { return m_edit; }

// ---------------------------------------------------------------- skin base

TextAreaSkinBase::TextAreaSkinBase(QWidget* parent) : Skin(parent) {}

TextBase* TextAreaSkinBase::textHost() const { return qobject_cast<TextBase*>(hostComponent()); }

void TextAreaSkinBase::measure() {
    const double pt = styleNumber(QStringLiteral("paddingTop"), layoutPaddingTop);
    const double pb = styleNumber(QStringLiteral("paddingBottom"), layoutPaddingBottom);
    QFontMetricsF fm(styleFont());
    const double line = fm.height() / Density::scale() + 4;
    TextBase* h = textHost();
    // Asks for three lines when multiline, else one; the minimum height is one line in both cases.
    // With a line of 24 units, border 1 and paddings of 8, a text area measures 2 + 16 + 72 = 90
    // high, with a minimum of 42.
    const double lines = (h && h->isMultiline()) ? 3 : 1;
    setMeasuredSize(measuredDefaultWidth, 2 * borderSize + pt + pb + line * lines);
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(2 * borderSize + pt + pb + line);
}

void TextAreaSkinBase::layoutContents(double w, double h) {
    TextBase* host = textHost();
    if (!host || !host->textDisplay()) return;
    const double pl = styleNumber(QStringLiteral("paddingLeft"), layoutPaddingLeft);
    const double pr = styleNumber(QStringLiteral("paddingRight"), layoutPaddingRight);
    const double pt = styleNumber(QStringLiteral("paddingTop"), layoutPaddingTop);
    const double pb = styleNumber(QStringLiteral("paddingBottom"), layoutPaddingBottom);
    const double b = std::max(0.0, borderSize);
    double x = b + pl, y = b + pt;
    // A skin smaller than its border and paddings gives an editor of size 0 instead of a negative
    // one.
    double ew = std::max(0.0, w - 2 * b - pl - pr), eh = std::max(0.0, h - 2 * b - pt - pb);
    if (!host->isMultiline()) {
        const double line = QFontMetricsF(styleFont()).height() / Density::scale() + 4;
        // A single line is centred in spare height: with 50 units available and a line of 24, the
        // editor moves down 13 and becomes 24 high.
        if (eh > line) {
            y += (eh - line) / 2;
            eh = line;
        }
    }
    const double s = Density::scale();
    QWidget* ed = host->textDisplay();
    // The editor is a child of the control, not of the skin, so the skin's layout position is
    // added. Left and right edges are rounded separately and the width is their difference: at
    // scale 1.5, a left edge of 11 and a width of 11 give pixels 17 to 33, so 16 wide, where
    // rounding the width itself would give 17 and overshoot the edge. Top and height work the same
    // way.
    const int l = int(std::lround((layoutX() + x) * s)), t = int(std::lround((layoutY() + y) * s));
    ed->setGeometry(l, t, int(std::lround((layoutX() + x + ew) * s)) - l, int(std::lround((layoutY() + y + eh) * s)) - t);
    ed->raise();
}

void TextAreaSkinBase::drawBackground(QPainter& p, double w, double h) {
    const double b = std::max(0.0, borderSize);
    QColor bg = styleColor(QStringLiteral("contentBackgroundColor"), Qt::white);
    // The alpha style replaces any alpha the colour carries, and is clamped because setAlphaF()
    // accepts only 0 to 1.
    bg.setAlphaF(float(std::clamp(styleNumber(QStringLiteral("contentBackgroundAlpha"), 1.0), 0.0, 1.0)));
    const QRectF r(b, b, w - 2 * b, h - 2 * b);
    gfx::fillRoundRect(p, r, cornerEllipseSize, cornerEllipseSize, bg);
    if (b > 0) {
        QPen pen(styleColor(QStringLiteral("borderColor"), QColor(0x99, 0x99, 0x99)), b);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A pen paints half its width on each side of the path. Growing the fill rectangle by half
        // the border therefore makes the stroke cover exactly the band around it: with border 1
        // the path runs at 0.5 and covers 0 to 1, where the fill begins.
        p.drawPath(gfx::roundRectPath(r.adjusted(-b / 2, -b / 2, b / 2, b / 2), cornerEllipseSize, cornerEllipseSize));
    }
}

}  // namespace fm::ui
