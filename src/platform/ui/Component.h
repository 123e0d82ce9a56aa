#pragma once
// The base of every control, skin and part: a QWidget with
//  - styles (styleName, type names, style parent, own values, cached lookup),
//  - sizes in units of the application density (explicit, percent, measured, min/max,
//    actual), mapped to the widget's pixel geometry by Density::scale(),
//  - three coalesced invalidations (properties, size, display list) run by the
//    LayoutManager once per event-loop turn and before any paint,
//  - the passes createChildren (once), commitProperties, measure, updateDisplayList,
//  - taps: clicked() of the innermost listening control under the tap, and of no other.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <limits>

class QPainter;

namespace fm::ui {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline bool isSet(double v) { return !std::isnan(v); }

// Whether w was hidden on purpose (setVisible(false)/hide()), as opposed to not shown yet.
inline bool isExplicitlyHidden(const QWidget* w) {
    return w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}
// Makes a child that was not hidden on purpose show with its parent (needed for children
// added to a widget that is already shown).
// Such a child is placed by its parent: showing it does not size it to its hint first.
inline void showUnlessHidden(QWidget* w) {
    if (!w || !w->parentWidget() || isExplicitlyHidden(w)) return;
    w->setAttribute(Qt::WA_Resized, true);
    w->show();
}

class Component : public QWidget {
    Q_OBJECT
public:
    explicit Component(QWidget* parent = nullptr);
    ~Component() override;

    // ---- styles ----
    // Type names for type selectors, most specific first; each class prepends its own name.
    virtual QStringList styleTypeNames() const { return {"UIComponent"}; }
    // Space-separated style classes (".Liste_Titel" matches "Liste_Titel").
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& names);
    bool hasStyleClass(const QString& cls) const;
    // The control whose inheriting styles this one takes; default: the nearest enclosing
    // Component. An explicit parent set here wins.
    Component* styleParent() const;
    void setStyleParent(Component* p);
    // A skin answers for its host: lookups that the skin has no own value for go to it.
    virtual Component* styleDelegate() const { return nullptr; }

    QVariant getStyle(const QString& prop) const;          // full resolution
    void setStyle(const QString& prop, const QVariant& v); // own value; notifies at once
    void clearStyle(const QString& prop);
    QVariant ownStyle(const QString& prop) const;          // own value only
    bool isStyleSet(const QString& prop) const { return getStyle(prop).isValid(); }
    double styleNumber(const QString& prop, double fallback = 0) const;
    QColor styleColor(const QString& prop, const QColor& fallback = Qt::black) const;
    QString styleText(const QString& prop, const QString& fallback = {}) const;
    // Font from fontFamily, fontSize (units), fontWeight, fontStyle, textDecoration.
    QFont styleFont() const;

    // Called when a style that can reach this control changed; prop is "" for all styles.
    // The base invalidates size and display list. Overrides call the base.
    virtual void styleChanged(const QString& prop);

    // ---- sizes, in units ----
    double explicitWidth() const { return m_explicitW; }
    double explicitHeight() const { return m_explicitH; }
    void setExplicitWidth(double w);   // NaN clears
    void setExplicitHeight(double h);
    void setExplicitSize(double w, double h) { setExplicitWidth(w); setExplicitHeight(h); }
    double percentWidth() const { return m_percentW; }
    double percentHeight() const { return m_percentH; }
    void setPercentWidth(double p);    // NaN clears; setting a percent clears the explicit size
    void setPercentHeight(double p);
    double explicitMinWidth() const { return m_minW; }
    double explicitMinHeight() const { return m_minH; }
    double explicitMaxWidth() const { return m_maxW; }
    double explicitMaxHeight() const { return m_maxH; }
    void setMinWidth(double v);
    void setMinHeight(double v);
    void setMaxWidth(double v);
    void setMaxHeight(double v);

    double measuredWidth() const { return m_measuredW; }
    double measuredHeight() const { return m_measuredH; }
    double measuredMinWidth() const { return m_measuredMinW; }
    double measuredMinHeight() const { return m_measuredMinH; }
    void setMeasuredWidth(double v) { m_measuredW = v; }
    void setMeasuredHeight(double v) { m_measuredH = v; }
    void setMeasuredMinWidth(double v) { m_measuredMinW = v; }
    void setMeasuredMinHeight(double v) { m_measuredMinH = v; }
    void setMeasuredSize(double w, double h) { m_measuredW = w; m_measuredH = h; }

    double minWidth() const;    // explicit min, else measured min
    double minHeight() const;
    // Explicit size, else measured size, kept within min/max, times the scale.
    double preferredWidth() const;
    double preferredHeight() const;
    // Preferred height when laid out at width w (text that wraps, groups of such). Default:
    // preferredHeight().
    virtual double preferredHeightForWidth(double w) const;

    // Scale of the control as its parent lays it out (like a transform); default 1.
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScale(double sx, double sy);
    void setScale(double s) { setScale(s, s); }

    // Opacity of what the control paints itself (0..1).
    double alpha() const { return m_alpha; }
    void setAlpha(double a);

    // Actual size and position given by the parent's layout (or by resizing a top-level).
    double actualWidth() const { return m_actualW; }
    double actualHeight() const { return m_actualH; }
    double layoutX() const { return m_x; }
    double layoutY() const { return m_y; }
    void setLayoutSize(double w, double h);
    void setLayoutPosition(double x, double y);
    void setLayoutGeometry(double x, double y, double w, double h) {
        setLayoutSize(w, h);
        setLayoutPosition(x, y);
    }
    // A control left out of layout is neither measured into its group nor placed by it.
    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool v);

    // Distance from the top to the first line's baseline, in units; NaN when none.
    virtual double baselinePosition() const { return NaN; }

    // ---- invalidation and passes ----
    void invalidateProperties();
    void invalidateSize();
    void invalidateDisplayList();
    // Runs every pending pass of all controls now.
    void validateNow();
    // Runs createChildren/commitProperties/measure for this control and its descendants now
    // (used by lists to measure a fresh renderer).
    void validateSizeNow();
    // Creates the children now (normally done by the first pass); idempotent.
    void initialize();
    bool isInitialized() const { return m_initialized; }
    bool isCreationComplete() const { return m_creationComplete; }

    // ---- taps ----
    // Whether a tap on this control (or a child) emits clicked() here. Automatically true
    // while something is connected to clicked().
    bool isTapEnabled() const;
    void setTapEnabled(bool on) { m_tapEnabled = on; }
    // Simulates a tap on this control, taken as a real one: by this control when it
    // listens, else by its nearest enclosing listening control.
    void tap();
    // The control that takes a tap on this one: the innermost enabled one that listens,
    // starting here; nullptr when none does.
    Component* tapTarget() const;

    // Changes whenever this control or one inside it asked for a new measure; a cached
    // height of the control is good while its stamp stays the same.
    quint64 sizeStamp() const { return m_sizeStamp; }

    // The nearest enclosing Component (plain widgets in between are skipped).
    Component* enclosingComponent() const;

    // Units painter: a QPainter on this widget scaled so that 1 = one unit.
    void beginUnitPainter(QPainter& p);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void initialized();        // after createChildren, before the first commitProperties
    void creationCompleted();  // after the first full pass (children first)
    void updateCompleted();    // after each pass in which this control was validated
    void clicked();            // a tap taken by this control (see tapTarget)
    void resized();            // actual size changed

protected:
    virtual void createChildren() {}
    virtual void commitProperties() {}
    virtual void measure();              // default: keeps 0 or what children report (no-op)
    virtual void updateDisplayList(double w, double h) { Q_UNUSED(w); Q_UNUSED(h); }

    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    bool isPressedForTap() const { return m_pressed; }

private:
    void setExclusiveSize(double& field, double& other, double v);
    bool adoptPixelSize();
    friend class LayoutManager;
    friend class StyleManager;
    void doCommitProperties();
    void doMeasure();
    void doUpdateDisplayList();
    void applyGeometry();
    // Roots and widgets placed by Qt layouts take their widget's size.
    void syncFromWidgetSize();
    void dispatchTap();
    void clearStyleCache() const {
        m_styleCache.clear();
        m_fontValid = false;
    }
    QFont resolveFont() const;
    bool tapListening() const;

    QString m_styleName;
    QStringList m_classes;
    QPointer<Component> m_explicitStyleParent;
    bool m_hasExplicitStyleParent = false;
    QHash<QString, QVariant> m_ownStyles;
    mutable QHash<QString, QVariant> m_styleCache;
    mutable quint64 m_styleCacheGen = 0;
    mutable QFont m_font;
    mutable bool m_fontValid = false;

    double m_explicitW = NaN, m_explicitH = NaN, m_percentW = NaN, m_percentH = NaN;
    double m_minW = NaN, m_minH = NaN, m_maxW = NaN, m_maxH = NaN;
    double m_measuredW = 0, m_measuredH = 0, m_measuredMinW = 0, m_measuredMinH = 0;
    double m_actualW = 0, m_actualH = 0, m_x = 0, m_y = 0;
    double m_scaleX = 1, m_scaleY = 1, m_alpha = 1;
    bool m_includeInLayout = true;

    bool m_initialized = false, m_creationComplete = false;
    bool m_invalidProps = false, m_invalidSize = false, m_invalidDisplay = false;
    bool m_everDisplayed = false, m_validatedThisPass = false;
    bool m_settingGeometry = false, m_sizedByLayout = false, m_layoutManaged = false;
    bool m_autoSized = false;   // a window sized to its preferred size by the layer
    QSize m_autoPx;

    quint64 m_sizeStamp = 0;
    bool m_tapEnabled = false, m_pressed = false;
    QPointF m_pressPos;
};

}  // namespace fm::ui
