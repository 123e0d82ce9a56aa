/*
 * Shows raster files, SVG documents and in-memory images through pixmaps cached by source and
 * pixel size. setSource picks the kind of source and sets its natural size and cache key; for a
 * raster path the size usually comes from the header while a worker thread decodes. Painting works
 * out the target rectangle, loads the picture again if too few pixels were kept, and takes the
 * pixmap from the cache or renders it, waiting for the decoding if it must. The static caches have
 * no lock, so loading belongs on the GUI thread, like painting.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Density.h"

#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <atomic>
#include <cmath>

namespace fm::ui {

namespace {
// Parsed SVG documents by path. Embedded ones (":/..." cannot change) stay
// parsed for the next screen; files only while an image shows them.
std::shared_ptr<QSvgRenderer> svgFor(const QString& path) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> embedded;
    static QHash<QString, std::weak_ptr<QSvgRenderer>> parsed;
    const bool isEmbedded = path.startsWith(QLatin1Char(':'));
    if (isEmbedded) {
        if (auto it = embedded.constFind(path); it != embedded.constEnd()) return *it;
    } else if (auto r = parsed.value(path).lock()) {
        return r;
    }
    auto r = std::make_shared<QSvgRenderer>(path);
    // A failed parse is not remembered, so the next request for the path tries again.
    if (!r->isValid()) return nullptr;
    // The caller has already chosen the target's proportions, so the document must fill it
    // exactly.
    r->setAspectRatioMode(Qt::IgnoreAspectRatio);
    if (isEmbedded)
        embedded.insert(path, r);
    else
        parsed.insert(path, r);
    return r;
}

// An embedded PNG is read as PNG: no image-format plugin is loaded to look at
// its content first. Anything else is recognised by its content.
void prepareReader(QImageReader& reader, const QString& path) {
    if (path.startsWith(QLatin1Char(':')) && path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
}

// A file read again may hold other pixels: each picture has its own key.
QString pictureKey(const Picture& p) { return QStringLiteral("fm-picture#") + QString::number(p.id()); }
}  // namespace

// A limit that would not shrink the picture is stored as 0, meaning full size: with a limit of
// 800, a width of 600 stores 0 and a width of 2000 stores 800.
Picture::Picture(const QString& path, QSize size, int widestShown)
    : m_size(size), m_widest(widestShown > 0 && widestShown < size.width() ? widestShown : 0) {
    static std::atomic<quint64> next{1};
    m_id = next++;
    // The worker gets its own copies of the path and the limit, so it never reads the object while
    // that is still being built.
    m_pixels = std::async(std::launch::async, [path, widest = m_widest] {
                   QImageReader reader(path);
                   prepareReader(reader, path);
                   // A failed read gives a null image, whose width of 0 also skips the scaling.
                   QImage pixels = reader.read();
                   // Only the pixels it can show are kept.
                   if (widest > 0 && pixels.width() > widest)
                       pixels = pixels.scaledToWidth(widest, Qt::SmoothTransformation);
                   return pixels;
               }).share();
}

// The last owner of a decoding waits for its thread.
Picture::~Picture() = default;

const QImage& Picture::image() const { return m_pixels.get(); }

// A kept picture with too few pixels for the width asked is decoded again, and the new one
// replaces it under the same path.
std::shared_ptr<const Picture> Picture::load(const QString& path, int widestShown) {
    static QCache<QString, std::shared_ptr<const Picture>> embedded(64 * 1024 * 1024);
    const bool isEmbedded = path.startsWith(QLatin1Char(':'));
    if (isEmbedded)
        if (auto* kept = embedded.object(path); kept && (*kept)->serves(widestShown)) return *kept;
    QImageReader header(path);
    prepareReader(header, path);
    QSize size = header.size();
    if (!size.isValid()) {
        // A format that does not tell its size up front is decoded here.
        const QImage image(path);
        if (image.isNull()) return nullptr;
        size = image.size();
    }
    if (size.isEmpty()) return nullptr;
    auto picture = std::make_shared<const Picture>(path, size, widestShown);
    if (isEmbedded) {
        // The cost is the bytes of the pixels kept, at 4 per pixel: 2000 x 1000 limited to 800
        // wide counts as 800 x 400 * 4 = 1,280,000. A very flat picture can scale to height 0,
        // hence the minimum of 1 below.
        const QSize kept = picture->serves(size.width()) ? size : size.scaled(widestShown, size.height(), Qt::KeepAspectRatio);
        // The cache owns this heap-allocated pointer and may delete it at once if the cost is over
        // its limit; the local copy keeps the picture alive for the caller.
        embedded.insert(path, new std::shared_ptr<const Picture>(picture),
                        std::max<qsizetype>(1, qsizetype(kept.width()) * kept.height() * 4));
    }
    return picture;
}

Image::Image(QWidget* parent) : Component(parent) {}
Image::~Image() = default;

void Image::setSource(const ImageSource& s) {
    m_source = s;
    // Everything from the old source goes first, so a path that cannot be read leaves size 0 x 0
    // and nothing is painted.
    m_image = QImage();
    m_picture.reset();
    m_svg.reset();
    m_cacheKey.clear();
    m_sourceW = m_sourceH = 0;
    // An image given directly wins over a path.
    if (!s.image.isNull()) {
        m_image = s.image;
        // Copies of a QImage that share their pixels have the same cacheKey, so they share the
        // rendered pixmaps too.
        m_cacheKey = QStringLiteral("fm-image#") + QString::number(m_image.cacheKey());
    } else if (!s.path.isEmpty()) {
        const QString lower = s.path.toLower();
        if (lower.endsWith(QLatin1String(".svg")) || lower.endsWith(QLatin1String(".svgz"))) {
            if (auto r = svgFor(s.path)) {
                QSizeF sz = r->viewBoxF().size();
                // A document without a usable view box falls back to the renderer's default size.
                if (sz.isEmpty()) sz = r->defaultSize();
                m_sourceW = sz.width();
                m_sourceH = sz.height();
                m_svg = std::move(r);
                m_cacheKey = QStringLiteral("fm-svg:") + s.path;
            }
        } else if ((m_picture = Picture::load(s.path, widestShown()))) {
            m_sourceW = m_picture->size().width();
            m_sourceH = m_picture->size().height();
            m_cacheKey = pictureKey(*m_picture);
        }
    }
    if (!m_image.isNull()) {
        m_sourceW = m_image.width();
        m_sourceH = m_image.height();
    }
    invalidateSize();
    invalidateDisplayList();
    update();
}

void Image::setScaleMode(ScaleMode m) {
    m_mode = m;
    // The mode changes only how the picture fills its area, not the measured size, so a repaint is
    // enough.
    update();
}

void Image::setKeepAspectToWidth(bool on) {
    m_keepAspect = on;
    invalidateSize();
    invalidateDisplayList();
}

void Image::measure() { setMeasuredSize(m_sourceW, m_sourceH); }

double Image::preferredHeightForWidth(double w) const {
    // A 400 x 300 source laid out 200 wide gets height 150. An explicit height switches this off.
    if (m_keepAspect && !isSet(explicitHeight()) && m_sourceW > 0) return w * m_sourceH / m_sourceW;
    return preferredHeight();
}

void Image::paintEvent(QPaintEvent*) {
    // Also keeps the divisions by the source size below from dividing by zero.
    if (!hasContent() || width() <= 0 || height() <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setOpacity(alpha());
    const QRectF area(0, 0, width(), height());
    QRectF target = area;
    if (m_mode != ScaleMode::Stretch) {
        double sx = area.width() / m_sourceW, sy = area.height() / m_sourceH;
        // A 100 x 100 source in a 200 x 100 area has factors 2 and 1. Letterbox takes 1 and
        // centres the picture at x 50; Zoom takes 2 and starts at y -50, with the overhang
        // clipped.
        double k = m_mode == ScaleMode::Letterbox ? std::min(sx, sy) : std::max(sx, sy);
        QSizeF sz(m_sourceW * k, m_sourceH * k);
        target = QRectF(QPointF((area.width() - sz.width()) / 2, (area.height() - sz.height()) / 2), sz);
        p.setClipRect(area);
    }
    // Widened to whole pixels, so the cached pixmap is drawn one to one without a second scaling.
    const QRect px = target.toAlignedRect();
    if (px.isEmpty()) return;
    // Shown wider than the pixels kept (its window grew): the picture is read again.
    if (m_picture && !m_picture->serves(px.width()))
        if (auto wider = Picture::load(m_source.path, std::max(px.width(), widestShown()))) {
            // The new picture has a new id, so the key must change with it, or pixmaps made from
            // the narrower pixels would be found again. If the reading fails, the old picture
            // stays in use.
            m_picture = std::move(wider);
            m_cacheKey = pictureKey(*m_picture);
        }
    p.drawPixmap(px.topLeft(), rendered(px.size()));
}

int Image::widestShown() const {
    const QWidget* top = window();
    // Without a parent the image is its own window, whose width says nothing yet about the final
    // one; 0 sets no limit.
    if (top == this) return 0;
    return int(std::ceil(top->width() * top->devicePixelRatioF()));
}

QPixmap Image::rendered(const QSize& px) const {
    // The size is part of the key, as in "fm-picture#7@320x240", so each shown size has its own
    // pixmap.
    const QString key = m_cacheKey + QLatin1Char('@') + QString::number(px.width()) + QLatin1Char('x') +
                        QString::number(px.height());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    QImage out(px, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, which would show through the picture's
    // transparent parts.
    out.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must be finished before the image is moved
        // into the pixmap.
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (m_svg)
            m_svg->render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
        else
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(px)), m_picture ? m_picture->image() : m_image);
    }
    pm = QPixmap::fromImage(std::move(out));
    QPixmapCache::insert(key, pm);
    return pm;
}

}  // namespace fm::ui
