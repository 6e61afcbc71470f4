// Writes the program's emblem as PNG files for the desktop's icon theme, and the same sizes
// up to 256 as one Windows icon file:
//   vorsela_write_icons FOLDER SIZE... → FOLDER/SIZExSIZE/apps/vorsela.png, FOLDER/vorsela.ico
#include "app/common/AppIcon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// A Windows icon file whose images are PNG files, as Windows reads them since Vista: a header,
// one entry per image (a size of 256 is written as 0), then the images.
bool writeIco(const QString& path, const QList<QImage>& images)
{
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
        pngs.append(png);
    }
    QByteArray file;
    const auto add16
        = [&file](quint16 value) { file.append(char(value & 0xff)).append(char(value >> 8)); };
    const auto add32 = [&](quint32 value) {
        add16(quint16(value & 0xffff));
        add16(quint16(value >> 16));
    };
    add16(0);
    add16(1);
    add16(quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        file.append(char(images[i].width() & 0xff)).append(char(images[i].height() & 0xff));
        file.append(char(0)).append(char(0));
        add16(1);
        add16(32);
        add32(quint32(pngs[i].size()));
        add32(offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        file.append(png);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: vorsela_write_icons FOLDER SIZE...\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    QList<QImage> windowsSizes;
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QImage image = size > 0 ? appEmblemImage(size) : QImage();
        if (size <= 0 || !root.mkpath(folder)
            || !image.save(root.filePath(folder + QStringLiteral("/vorsela.png")))) {
            std::fprintf(stderr, "vorsela_write_icons: cannot write the %s icon\n", argv[i]);
            return 1;
        }
        if (size <= 256)
            windowsSizes.append(image);
    }
    if (!writeIco(root.filePath(QStringLiteral("vorsela.ico")), windowsSizes)) {
        std::fputs("vorsela_write_icons: cannot write the Windows icon\n", stderr);
        return 1;
    }
    return 0;
}
