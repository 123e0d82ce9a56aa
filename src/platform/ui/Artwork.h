#pragma once
// Vector artwork: an SVG drawing with a view box, stretched (aspect ratio ignored) to the
// size it is laid out at. Artwork classes are named factories, so skins can swap artwork by
// class and ask whether the shown artwork is of a given class.

#include "platform/ui/Component.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QSvgRenderer;

namespace fm::ui {

class Artwork : public Component {
    Q_OBJECT
public:
    // svg: the SVG document; className: the artwork class it belongs to.
    Artwork(const QByteArray& svg, const QString& className, QWidget* parent = nullptr);
    ~Artwork() override;
    QStringList styleTypeNames() const override { return QStringList{"Artwork"} + Component::styleTypeNames(); }

    QString artworkClass() const { return m_class; }
    bool isValid() const;
    QRectF viewBox() const;   // in the drawing's own units; empty when invalid
    // Keeps taps off the artwork: they go to what lies beneath (siblings below or the parent).
    void setTransparentForTaps(bool on);
    bool isTransparentForTaps() const;

protected:
    void measure() override;  // the view box size
    void paintEvent(QPaintEvent*) override;

private:
    QString m_class;
    std::shared_ptr<QSvgRenderer> m_renderer;   // parsed once per document
};

// A named artwork class: make(parent) creates a new artwork of the class.
struct ArtworkClass {
    QString name;
    QByteArray svg;
    bool isNull() const { return name.isEmpty(); }
    Artwork* make(QWidget* parent = nullptr) const;
    friend bool operator==(const ArtworkClass& a, const ArtworkClass& b) { return a.name == b.name; }
};

// Registry of artwork classes by name (skins/Backgrounds registers the app's artwork).
// A test holds a ScopedArtwork: the class goes again with it (a class it shadowed comes back).
class ArtworkRegistry {
public:
    static void add(const QString& name, const QByteArray& svg);
    static bool addFile(const QString& name, const QString& svgPath);
    static void remove(const QString& name);
    // Null class when unknown (a warning names it).
    static ArtworkClass get(const QString& name);
    static bool has(const QString& name);
};

class ScopedArtwork {
public:
    ScopedArtwork(const QString& name, const QByteArray& svg);
    ~ScopedArtwork();
    ScopedArtwork(const ScopedArtwork&) = delete;
    ScopedArtwork& operator=(const ScopedArtwork&) = delete;

private:
    QString m_name;
    QByteArray m_previous;
    bool m_hadPrevious;
};

}  // namespace fm::ui
