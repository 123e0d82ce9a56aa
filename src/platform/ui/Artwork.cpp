/*
 * Draws SVG documents as components and keeps a process-wide table from class names to documents.
 * A name looked up in the registry gives an ArtworkClass, whose make() builds an Artwork, and that
 * takes its renderer from a cache keyed by the document's bytes. An artwork holds its renderer,
 * not the registry entry, so replacing or removing a name leaves artwork already made as it was.
 */
#include "platform/ui/Artwork.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace fm::ui {

namespace {
// One parsed drawing per document for all artwork that shows it (the app makes
// the same bar and tab artwork for each of its navigators).
std::shared_ptr<QSvgRenderer> parsed(const QByteArray& svg) {
    // Weak entries let a renderer go with the last artwork that holds it; the next request for the
    // document parses it again.
    static QHash<QByteArray, std::weak_ptr<QSvgRenderer>> documents;
    if (auto r = documents.value(svg).lock()) return r;
    auto r = std::make_shared<QSvgRenderer>(svg);
    r->setAspectRatioMode(Qt::IgnoreAspectRatio);
    // Expired entries still hold their document bytes, so they are swept once the table has 64
    // entries; live ones stay, and the table may grow past 64.
    if (documents.size() >= 64) documents.removeIf([](auto it) { return it.value().expired(); });
    documents.insert(svg, r);
    return r;
}
}  // namespace

Artwork::Artwork(const QByteArray& svg, const QString& className, QWidget* parent)
    : Component(parent), m_class(className), m_renderer(parsed(svg)) {}

Artwork::~Artwork() = default;

bool Artwork::isValid() const { return m_renderer->isValid(); }

QRectF Artwork::viewBox() const { return isValid() ? m_renderer->viewBoxF() : QRectF(); }

void Artwork::setTransparentForTaps(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, on); }

bool Artwork::isTransparentForTaps() const { return testAttribute(Qt::WA_TransparentForMouseEvents); }

void Artwork::measure() {
    QRectF vb = viewBox();
    setMeasuredSize(vb.width(), vb.height());
}

void Artwork::paintEvent(QPaintEvent*) {
    if (!isValid() || actualWidth() <= 0 || actualHeight() <= 0) return;
    QPainter p(this);
    beginUnitPainter(p);
    p.setOpacity(alpha());
    m_renderer->render(&p, QRectF(0, 0, actualWidth(), actualHeight()));
}

Artwork* ArtworkClass::make(QWidget* parent) const {
    if (isNull()) return nullptr;
    return new Artwork(svg, name, parent);
}

namespace {
QHash<QString, QByteArray>& artworks() {
    // Built on first use, so static initialisers elsewhere may register artwork.
    static QHash<QString, QByteArray> a;
    return a;
}
}  // namespace

void ArtworkRegistry::add(const QString& name, const QByteArray& svg) { artworks().insert(name, svg); }

bool ArtworkRegistry::addFile(const QString& name, const QString& svgPath) {
    QFile f(svgPath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    add(name, f.readAll());
    return true;
}

void ArtworkRegistry::remove(const QString& name) { artworks().remove(name); }

ArtworkClass ArtworkRegistry::get(const QString& name) {
    auto it = artworks().constFind(name);
    if (it == artworks().constEnd()) {
        qWarning("artwork \"%s\" is not registered", qPrintable(name));
        return {};
    }
    return ArtworkClass{name, *it};
}

// The old entry is read before add() overwrites it. m_hadPrevious tells a missing name from one
// registered with an empty document, as value() gives an empty array for both. Scopes on the same
// name must end in reverse order.
ScopedArtwork::ScopedArtwork(const QString& name, const QByteArray& svg)
    : m_name(name), m_previous(artworks().value(name)), m_hadPrevious(artworks().contains(name)) {
    ArtworkRegistry::add(name, svg);
}

ScopedArtwork::~ScopedArtwork() {
    if (m_hadPrevious)
        ArtworkRegistry::add(m_name, m_previous);
    else
        ArtworkRegistry::remove(m_name);
}

bool ArtworkRegistry::has(const QString& name) { return artworks().contains(name); }

}  // namespace fm::ui
