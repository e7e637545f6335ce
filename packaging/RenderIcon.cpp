// Renders the program's SVG icon as a square PNG of the size the icon theme
// wants, at build time: the packaged menu entry needs fixed sizes for
// desktops that do not scale SVG icons.
//   gb_render_icon <icon.svg> <size> <icon.png>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: gb_render_icon <icon.svg> <size> <icon.png>\n";
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    bool ok = false;
    const int size = QByteArray(argv[2]).toInt(&ok);
    if (!svg.isValid() || !ok || size <= 0) {
        err << "Cannot render " << argv[1] << " at " << argv[2] << " pixels\n";
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        err << "Cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
