// Renders the scalable icon at build time: one PNG size for the icon theme, or several
// sizes in one Windows .ico.
//   render_icon <icon.svg> <size> <out.png>
//   render_icon <icon.svg> <size>,<size>... <out.ico>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

QImage render(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void put16(QByteArray& out, quint16 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 2);
}

void put32(QByteArray& out, quint32 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// An icon file whose images are PNGs, which Windows reads since Vista at every size.
QByteArray icoFile(const std::vector<std::pair<int, QByteArray>>& images) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<quint16>(images.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (const auto& [size, data] : images) {
        out.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 stands for 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0');  // no palette
        out.append('\0');
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, static_cast<quint32>(data.size()));
        put32(out, offset);
        offset += static_cast<quint32>(data.size());
    }
    for (const auto& image : images)
        out.append(image.second);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <size>[,<size>...] <out.png|out.ico>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a build machine has no display
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[3]);
    const bool ico = out.endsWith(".ico", Qt::CaseInsensitive);
    std::vector<std::pair<int, QByteArray>> images;
    for (const QString& text : QString::fromLocal8Bit(argv[2]).split(',')) {
        const int size = text.toInt();
        if (!renderer.isValid() || size <= 0 || size > 256 || (!ico && !images.empty())) {
            std::fprintf(stderr, "render_icon: cannot render %s at %s\n", argv[1], argv[2]);
            return 1;
        }
        images.emplace_back(size, png(render(renderer, size)));
    }
    QFile file(out);
    const QByteArray bytes = ico ? icoFile(images) : images.front().second;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
