#pragma once
// Image: shows a picture from a path (Qt resource ":/..." or file; raster or SVG) or a
// QImage. Its measured size is the source's own size (one source pixel = one unit, as
// artwork is made for the application density) times its scale; with keepAspectToWidth the
// height follows the width it is laid out at. It draws a pixmap of the picture at the shown
// size, kept per source and size for all images; an SVG path is parsed once.

#include "platform/ui/Component.h"

#include <QImage>
#include <QPixmap>
#include <future>
#include <memory>

class QSvgRenderer;

namespace fm::ui {

// A raster picture read from a path: its size is known at once (from the file's
// header), its pixels are decoded on a worker thread meanwhile, so a screen lays
// out while it decodes and only its first paint waits for it.
class Picture {
public:
    // The picture at `path`, its decoding started; nullptr when the file cannot be
    // read as a picture. With `widestShown` > 0 the pixels kept are at most that wide
    // (scaled down after decoding; the picture is never shown wider). An embedded
    // picture (":/...") is kept decoded for the next screen that shows it (up to 64 MB
    // of pixels, the least recently used go).
    static std::shared_ptr<const Picture> load(const QString& path, int widestShown = 0);
    Picture(const QString& path, QSize size, int widestShown);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The picture's own size (from its file), whatever the pixels kept.
    QSize size() const { return m_size; }
    // Whether the pixels kept serve a picture shown `px` wide.
    bool serves(int px) const { return m_widest <= 0 || (px > 0 && px <= m_widest); }
    // The decoded pixels; waits for the decoding. A null image when it failed.
    const QImage& image() const;
    // Tells this picture from every other one of the run.
    quint64 id() const { return m_id; }

private:
    QSize m_size;
    int m_widest;   // the widest the pixels kept are; 0: the full size
    quint64 m_id;
    std::shared_future<QImage> m_pixels;
};

struct ImageSource {
    QString path;
    QImage image;
    ImageSource() = default;
    ImageSource(const QString& p) : path(p) {}
    ImageSource(const char* p) : path(QString::fromUtf8(p)) {}
    ImageSource(const QImage& i) : image(i) {}
    bool isNull() const { return path.isEmpty() && image.isNull(); }
};

enum class ScaleMode { Stretch, Letterbox, Zoom };

class Image : public Component {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);
    ~Image() override;
    QStringList styleTypeNames() const override { return QStringList{"Image"} + Component::styleTypeNames(); }

    // A path that cannot be read gives an empty picture (source size 0 x 0).
    void setSource(const ImageSource& s);
    ImageSource source() const { return m_source; }
    bool hasContent() const { return m_sourceW > 0 && m_sourceH > 0; }
    double sourceWidth() const { return m_sourceW; }
    double sourceHeight() const { return m_sourceH; }

    ScaleMode scaleMode() const { return m_mode; }
    void setScaleMode(ScaleMode m);   // default Letterbox
    void setKeepAspectToWidth(bool on);
    bool keepAspectToWidth() const { return m_keepAspect; }

    double preferredHeightForWidth(double w) const override;

protected:
    void measure() override;
    void paintEvent(QPaintEvent*) override;

private:
    // The picture drawn at a size in pixels, kept per source and size for all images.
    QPixmap rendered(const QSize& px) const;
    // The widest, in pixels, that the image can be shown: its window's width; 0 when it
    // is in no window yet.
    int widestShown() const;
    ImageSource m_source;
    QImage m_image;
    std::shared_ptr<const Picture> m_picture;   // a raster path, decoding or decoded
    std::shared_ptr<QSvgRenderer> m_svg;   // parsed once per path for all images
    QString m_cacheKey;                     // names the source in the pixmap cache
    double m_sourceW = 0, m_sourceH = 0;
    ScaleMode m_mode = ScaleMode::Letterbox;
    bool m_keepAspect = false;
};

}  // namespace fm::ui
