// Paints the program's logos into PNG files. The pictures are drawn here from
// simple shapes, so the repository holds their source; rebuild them with
//   g++ -std=c++17 -fPIC paintlogo.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/paintlogo
//   QT_QPA_PLATFORM=offscreen /tmp/paintlogo src/resources/logo
// The program does not build this file: the PNGs are committed beside it.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor amber(0xD1, 0x96, 0x18);
const QColor teal(111, 159, 159);

// A rounded tile with a spectrum line rising to one peak, in a box of side s.
void paintEmblem(QPainter &p, const QRectF &box)
{
    const double s = box.height();
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawRoundedRect(box, s * 0.22, s * 0.22);

    QPainterPath line;
    const double x0 = box.left() + s * 0.12, w = s * 0.76;
    const double base = box.top() + s * 0.78, top = box.top() + s * 0.16;
    const double ys[] = {0.92, 0.85, 0.95, 0.8, 0.9, 0.55, 0.0, 0.55, 0.88, 0.82, 0.93, 0.86, 0.9};
    const int n = int(sizeof(ys) / sizeof(ys[0]));
    for (int i = 0; i < n; ++i) {
        const QPointF pt(x0 + w * i / (n - 1), top + (base - top) * ys[i]);
        if (i == 0)
            line.moveTo(pt);
        else
            line.lineTo(pt);
    }
    QPen pen(QColor(29, 33, 34), qMax(1.5, s * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

QImage paintLogo(int width, int height, int fontPixels)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double side = height - 2;
    paintEmblem(p, QRectF(1, 1, side, side));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(fontPixels);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(font);
    p.setPen(teal);
    p.drawText(QRectF(side + height * 0.3, 0, width - side, height), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Kelvanor"));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The title bar's logo: as high as the bar's buttons.
    const bool small = paintLogo(112, 22, 14).save(folder + QStringLiteral("/topLeftLogo.png"));
    // The about box's logo, over its text box.
    const bool large = paintLogo(180, 36, 22).save(folder + QStringLiteral("/topLeftLogo3.png"));
    return small && large ? 0 : 1;
}
