#include "Image.h"

#include "Density.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace fm::ui {

namespace {
// Parsed artwork of embedded SVGs (":/..." paths cannot change), shared by
// every image that shows it: rows and buttons show the same few icons.
std::shared_ptr<QSvgRenderer> svgRenderer(const QString& path) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> embedded;
    const bool eingebettet = path.startsWith(QLatin1Char(':'));
    if (eingebettet)
        if (auto it = embedded.constFind(path); it != embedded.constEnd()) return *it;
    auto r = std::make_shared<QSvgRenderer>(path);
    if (!r->isValid()) return nullptr;
    r->setAspectRatioMode(Qt::IgnoreAspectRatio);
    if (eingebettet) embedded.insert(path, r);
    return r;
}
}  // namespace

Image::Image(QWidget* parent) : Component(parent) {}
Image::~Image() = default;

void Image::setSource(const ImageSource& s) {
    m_source = s;
    m_image = QImage();
    m_svg.reset();
    m_sourceW = m_sourceH = 0;
    if (!s.image.isNull()) {
        m_image = s.image;
    } else if (!s.path.isEmpty()) {
        const QString lower = s.path.toLower();
        if (lower.endsWith(QLatin1String(".svg")) || lower.endsWith(QLatin1String(".svgz"))) {
            if (auto r = svgRenderer(s.path)) {
                QSizeF sz = r->viewBoxF().size();
                if (sz.isEmpty()) sz = r->defaultSize();
                m_sourceW = sz.width();
                m_sourceH = sz.height();
                m_svg = std::move(r);
            }
        } else {
            m_image.load(s.path);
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
    update();
}

void Image::setKeepAspectToWidth(bool on) {
    m_keepAspect = on;
    invalidateSize();
    invalidateDisplayList();
}

void Image::measure() { setMeasuredSize(m_sourceW, m_sourceH); }

double Image::preferredHeightForWidth(double w) const {
    if (m_keepAspect && !isSet(explicitHeight()) && m_sourceW > 0) return w * m_sourceH / m_sourceW;
    return preferredHeight();
}

void Image::paintEvent(QPaintEvent*) {
    if (!hasContent() || width() <= 0 || height() <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setOpacity(alpha());
    const QRectF area(0, 0, width(), height());
    QRectF target = area;
    if (m_mode != ScaleMode::Stretch) {
        double sx = area.width() / m_sourceW, sy = area.height() / m_sourceH;
        double k = m_mode == ScaleMode::Letterbox ? std::min(sx, sy) : std::max(sx, sy);
        QSizeF sz(m_sourceW * k, m_sourceH * k);
        target = QRectF(QPointF((area.width() - sz.width()) / 2, (area.height() - sz.height()) / 2), sz);
        p.setClipRect(area);
    }
    if (m_svg)
        m_svg->render(&p, target);
    else
        p.drawImage(target, m_image);
}

}  // namespace fm::ui
