/*
 * Draws the program's pictures: flower window icons painted in code, and tool and about pictures
 * rendered from SVG resources. A tool picture goes from its name to the resource bytes, has its
 * ink recolored against the palette's Button color, and is rendered at 16 pixels and the
 * application's pixel ratio. A missing resource or invalid SVG yields a transparent pixmap of the
 * asked size.
 */
#include "gui/controls/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>
#include <vector>

#include "gui/controls/SystemColor.h"

namespace tintora {

namespace {

// Petal colors of each icon, repeated around the flower.
std::vector<QColor> petalColors(int number) {
    // Numbers outside 1 to 6 give an empty list, which appIcon turns into a null icon; flower
    // indexes by modulo of the list's size and must not get an empty one.
    switch (number) {
        case 1:
            return {QColor(0x4c, 0xb0, 0x50), QColor(0x3f, 0x86, 0xe0)};
        case 2:
            return {QColor(0x6a, 0x5a, 0xcd)};
        case 3:
            return {QColor(0x8c, 0xcf, 0xf7)};
        case 4:
            return {QColor(0xf4, 0x8f, 0xbd)};
        case 5:
            return {QColor(0xfa, 0xfa, 0xfa), QColor(0xa9, 0xb0, 0xb9)};
        case 6:
            return {QColor(0xe8, 0x45, 0x3c), QColor(0xf3, 0x9a, 0x2b), QColor(0x4c, 0xb0, 0x50),
                    QColor(0x2b, 0xb3, 0xc9), QColor(0x4a, 0x6f, 0xe0), QColor(0xa0, 0x5a, 0xd0)};
        default:
            return {};
    }
}

QColor outlineOf(const QColor& fill) {
    // Light petals need a clearly darker rim to stand out on a light title bar.
    return fill.lightness() > 200 ? QColor(0x7d, 0x85, 0x90) : fill.darker(165);
}

QPixmap flower(int size, const std::vector<QColor>& colors) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QPointF center(s / 2.0, s / 2.0);
    const int petals = 6;
    const double distance = 0.27 * s;
    const double radial = 0.215 * s;
    const double across = 0.165 * s;
    const double rim = size <= 16 ? 0.9 : 1.2;
    // Six copies of one ellipse, turned 60 degrees apart from straight up; colors cycle, so with
    // two colors petals i and i+3 differ (i=3 takes colors[1]).
    for (int i = 0; i < petals; ++i) {
        const double angle = -90.0 + i * 360.0 / petals;
        const QColor fill = colors[static_cast<std::size_t>(i) % colors.size()];
        p.save();
        p.translate(center);
        p.rotate(angle);
        p.setPen(QPen(outlineOf(fill), rim));
        // The light peak sits at 0.7 of the petal's distance, toward the heart: at 32 pixels the
        // petal is centered 8.64 out and the peak at about 6.05.
        QRadialGradient shade(QPointF(distance * 0.7, 0), radial * 1.4);
        shade.setColorAt(0, fill.lighter(125));
        shade.setColorAt(1, fill);
        p.setBrush(shade);
        p.drawEllipse(QPointF(distance, 0), radial, across);
        p.restore();
    }
    const double heart = 0.17 * s;
    QRadialGradient sun(center - QPointF(heart * 0.35, heart * 0.35), heart * 1.3);
    sun.setColorAt(0, QColor(0xff, 0xf3, 0x9a));
    sun.setColorAt(1, QColor(0xff, 0xc8, 0x1e));
    p.setPen(QPen(QColor(0xc2, 0x85, 0x06), rim));
    p.setBrush(sun);
    p.drawEllipse(center, heart, heart);
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon appIcon(int number) {
    const std::vector<QColor> colors = petalColors(number);
    if (colors.empty()) {
        return QIcon();
    }
    QIcon icon;
    // Only icon 6 carries a 12-pixel drawing; the others offer 16 and 32 alone.
    if (number == 6) {
        icon.addPixmap(flower(12, colors));
    }
    icon.addPixmap(flower(16, colors));
    icon.addPixmap(flower(32, colors));
    return icon;
}

QString toolPictureName(ToolPicture which) {
    switch (which) {
        case ToolPicture::Save:
            return QStringLiteral("save");
        case ToolPicture::Undo:
            return QStringLiteral("undo");
        case ToolPicture::AutoSet:
            return QStringLiteral("autoset");
        case ToolPicture::OnTop:
            return QStringLiteral("ontop");
        case ToolPicture::About:
            return QStringLiteral("about");
        case ToolPicture::Lock:
            return QStringLiteral("lock");
        case ToolPicture::PenColor:
            return QStringLiteral("pencolor");
        case ToolPicture::Invert:
            return QStringLiteral("invert");
        case ToolPicture::Fonts:
            return QStringLiteral("fonts");
        case ToolPicture::Bold:
            return QStringLiteral("bold");
        case ToolPicture::Italic:
            return QStringLiteral("italic");
        case ToolPicture::Strikethru:
            return QStringLiteral("strikethru");
        case ToolPicture::Underline:
            return QStringLiteral("underline");
        case ToolPicture::SavePreset:
            return QStringLiteral("savepreset");
        case ToolPicture::Presets:
            return QStringLiteral("presets");
    }
    // Reached only for a value that names no enumerator.
    return QString();
}

namespace {

// An SVG drawn at `size` device-independent pixels, sharp on high-density screens.
QPixmap renderPicture(const QByteArray& svg, QSize size) {
    // Without a QGuiApplication the ratio is 1. At ratio 1.5 a 16 by 16 request renders 24 by 24
    // device pixels, and setDevicePixelRatio makes it lay out as 16 by 16 again.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QSize pixels(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    if (renderer.isValid()) {
        QPainter p(&image);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QByteArray pictureSource(const QString& name) {
    QFile file(QStringLiteral(":/resources/pictures/%1.svg").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pictures mark their ink with class "ink": the drawing of a glyph and the outlines
// where a picture meets the face (the stroke, or the fill of a shape without one). The ink
// moves towards white on a dark face, towards black on a light one, as far as it takes to
// read as well as text; the rest keeps its colors. Ink at that contrast keeps 3:1 where
// smoothing covers only part of a pixel.
QByteArray forFace(const QByteArray& svg, const QColor& face) {
    // A whole start tag holding class="ink" with no angle bracket inside; only six-digit hex
    // colors are recognized, so other color forms stay as written.
    static const QRegularExpression marked(QStringLiteral(R"re(<[^<>]*\bclass="ink"[^<>]*>)re"));
    static const QRegularExpression stroke(QStringLiteral(R"re(\bstroke="(#[0-9a-fA-F]{6})")re"));
    static const QRegularExpression fill(QStringLiteral(R"re(\bfill="(#[0-9a-fA-F]{6})")re"));
    const QString text = QString::fromUtf8(svg);
    QString result;
    qsizetype done = 0;
    for (auto tags = marked.globalMatch(text); tags.hasNext();) {
        const QRegularExpressionMatch tag = tags.next();
        QString element = tag.captured(0);
        // Stroke is tried first, and only one color per tag is adapted: a tag with both keeps its
        // fill.
        QRegularExpressionMatch color = stroke.match(element);
        if (!color.hasMatch())
            color = fill.match(element);
        if (color.hasMatch()) {
            const QColor adapted = legibleOn(QColor(color.captured(1)), face, kTextContrast);
            element.replace(color.capturedStart(1), color.capturedLength(1), adapted.name());
        }
        // Copies the untouched text since the previous tag, then the edited tag; for tags at 10–30
        // and 50–70 that is 0–10, tag, 30–50, tag, and the rest after the loop.
        result += text.mid(done, tag.capturedStart(0) - done) + element;
        done = tag.capturedEnd(0);
    }
    result += text.mid(done);
    return result.toUtf8();
}

}  // namespace

QPixmap toolPicture(ToolPicture which, const QPalette& palette) {
    return renderPicture(
        forFace(pictureSource(toolPictureName(which)), palette.color(QPalette::Button)),
        QSize(16, 16));
}

QPixmap toolPicture(ToolPicture which) {
    // The application palette, not a widget's own, decides the face the ink suits.
    return toolPicture(which, QGuiApplication::palette());
}

QPixmap aboutPicture() {
    // The about picture keeps its SVG colors: no ink is adapted.
    return renderPicture(pictureSource(QStringLiteral("aboutbox")), kAboutPictureSize);
}

}  // namespace tintora
