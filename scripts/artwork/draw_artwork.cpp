// Draws the program's icon (a gold trophy bearing the digit 1 on a grey base) and the help window's
// banner (the Basmala in red on white inside a green frame). Usage: draw_artwork OUTPUT_FOLDER
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

const QString kBasmala = QStringLiteral("بسم الله الرحمن الرحيم");

// One horizontal and one vertical pass of a box blur over a premultiplied image.
QImage boxBlur(const QImage& source, int radius)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    auto pass = [&](bool horizontal) {
        QImage out(image.size(), image.format());
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            for (int i = 0; i < inner; ++i) {
                int sum[4] = {0, 0, 0, 0};
                int count = 0;
                for (int d = -radius; d <= radius; ++d) {
                    const int j = std::clamp(i + d, 0, inner - 1);
                    const QRgb px = horizontal ? image.pixel(j, o) : image.pixel(o, j);
                    sum[0] += qAlpha(px);
                    sum[1] += qRed(px);
                    sum[2] += qGreen(px);
                    sum[3] += qBlue(px);
                    ++count;
                }
                const QRgb blurred = qRgba(sum[1] / count, sum[2] / count, sum[3] / count, sum[0] / count);
                horizontal ? out.setPixel(i, o, blurred) : out.setPixel(o, i, blurred);
            }
        }
        image = out;
    };
    pass(true);
    pass(false);
    return image;
}

// The largest Amiri face whose ink fits the given box.
QFont fittedFont(const QString& text, QSizeF box)
{
    QFont font(QStringLiteral("Amiri"));
    font.setBold(true);
    for (int px = 60; px > 10; --px) {
        font.setPixelSize(px);
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
        if (ink.width() <= box.width() && ink.height() <= box.height())
            break;
    }
    return font;
}

void drawBannerFrame(QPainter& p, QRectF field)
{
    p.setPen(QPen(QColor(0x1b, 0x6e, 0x2e), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(field.adjusted(2, 2, -2, -2));
    p.setPen(QPen(QColor(0x5c, 0xb8, 0x5c), 1));
    p.drawRect(field.adjusted(6.5, 6.5, -6.5, -6.5));
    // Small green diamonds in the four corners of the inner line.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1b, 0x6e, 0x2e));
    for (QPointF c :
         {QPointF(6.5, 6.5), QPointF(field.width() - 6.5, 6.5), QPointF(6.5, field.height() - 6.5),
          QPointF(field.width() - 6.5, field.height() - 6.5)}) {
        QPainterPath diamond;
        diamond.moveTo(c.x(), c.y() - 4);
        diamond.lineTo(c.x() + 4, c.y());
        diamond.lineTo(c.x(), c.y() + 4);
        diamond.lineTo(c.x() - 4, c.y());
        diamond.closeSubpath();
        p.drawPath(diamond);
    }
}

// A thin green rule ending in a diamond on each side of the words.
void drawFlourishes(QPainter& p, QRectF words, qreal middle)
{
    const QColor green(0x2e, 0x8b, 0x3e);
    const qreal gap = 16;
    const qreal spans[2][2] = {{28, words.left() - gap}, {words.right() + gap, 442}};
    for (const auto& span : spans) {
        p.setPen(QPen(green, 1.2));
        p.drawLine(QPointF(span[0], middle), QPointF(span[1], middle));
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        for (qreal x : {span[0], span[1]}) {
            QPainterPath diamond;
            diamond.moveTo(x, middle - 3.5);
            diamond.lineTo(x + 3.5, middle);
            diamond.lineTo(x, middle + 3.5);
            diamond.lineTo(x - 3.5, middle);
            diamond.closeSubpath();
            p.drawPath(diamond);
        }
    }
}

QImage drawBanner()
{
    const QSize size(470, 70);
    QImage banner(size, QImage::Format_ARGB32_Premultiplied);
    banner.fill(Qt::white);

    const QFont font = fittedFont(kBasmala, QSizeF(340, 52));
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(kBasmala);
    // Baseline origin that puts the ink's centre at the banner's centre.
    const QPointF origin(size.width() / 2.0 - ink.center().x(), size.height() / 2.0 - ink.center().y());

    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter sp(&shadow);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setFont(font);
        sp.setPen(QColor(0xb0, 0xa8, 0xa8));
        sp.drawText(origin + QPointF(2.5, 2.5), kBasmala);
    }
    shadow = boxBlur(boxBlur(shadow, 2), 1);

    QPainter p(&banner);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, shadow);
    p.setFont(font);
    p.setPen(QColor(0xd0, 0x10, 0x10));
    p.drawText(origin, kBasmala);
    drawBannerFrame(p, QRectF(QPointF(0, 0), size));
    drawFlourishes(p, QRectF(origin + ink.topLeft(), ink.size()), size.height() / 2.0);
    return banner;
}

QLinearGradient goldAcross(qreal left, qreal right)
{
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0.0, QColor(0x8a, 0x62, 0x0c));
    g.setColorAt(0.22, QColor(0xf8, 0xdc, 0x7a));
    g.setColorAt(0.45, QColor(0xe6, 0xb4, 0x2c));
    g.setColorAt(0.8, QColor(0xb5, 0x82, 0x10));
    g.setColorAt(1.0, QColor(0x70, 0x4e, 0x06));
    return g;
}

const QColor kGoldEdge(0x5a, 0x40, 0x05);

void drawBase(QPainter& p)
{
    QLinearGradient grey(0, 196, 0, 242);
    grey.setColorAt(0.0, QColor(0xb8, 0xb8, 0xb8));
    grey.setColorAt(1.0, QColor(0x5a, 0x5a, 0x5a));
    p.setPen(QPen(QColor(0x3c, 0x3c, 0x3c), 2));
    p.setBrush(grey);
    p.drawRoundedRect(QRectF(54, 214, 148, 30), 5, 5);
    QLinearGradient across(80, 0, 176, 0);
    across.setColorAt(0.0, QColor(0x80, 0x80, 0x80));
    across.setColorAt(0.3, QColor(0xd8, 0xd8, 0xd8));
    across.setColorAt(1.0, QColor(0x70, 0x70, 0x70));
    p.setBrush(across);
    p.drawRoundedRect(QRectF(78, 192, 100, 24), 3, 3);
}

void drawStem(QPainter& p)
{
    QPainterPath stem;
    stem.moveTo(118, 136);
    stem.lineTo(138, 136);
    stem.cubicTo(138, 160, 144, 172, 162, 180);
    stem.lineTo(162, 192);
    stem.lineTo(94, 192);
    stem.lineTo(94, 180);
    stem.cubicTo(112, 172, 118, 160, 118, 136);
    stem.closeSubpath();
    p.setPen(QPen(kGoldEdge, 2));
    p.setBrush(goldAcross(94, 162));
    p.drawPath(stem);
    p.drawEllipse(QPointF(128, 152), 14, 6); // the knot on the stem
}

void drawHandles(QPainter& p)
{
    for (int side : {-1, 1}) {
        QPainterPath handle;
        handle.moveTo(128 + side * 70, 48);
        handle.cubicTo(128 + side * 118, 40, 128 + side * 118, 112, 128 + side * 48, 118);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kGoldEdge, 15, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(handle);
        p.setPen(QPen(QColor(0xe8, 0xb8, 0x30), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(handle);
    }
}

void drawBowl(QPainter& p)
{
    QPainterPath bowl;
    bowl.moveTo(50, 30);
    bowl.cubicTo(50, 96, 90, 136, 128, 140);
    bowl.cubicTo(166, 136, 206, 96, 206, 30);
    bowl.closeSubpath();
    p.setPen(QPen(kGoldEdge, 2.5));
    p.setBrush(goldAcross(50, 206));
    p.drawPath(bowl);

    // The rim and the dark inside of the cup.
    QLinearGradient inside(0, 22, 0, 40);
    inside.setColorAt(0.0, QColor(0x6e, 0x50, 0x08));
    inside.setColorAt(1.0, QColor(0xc8, 0x96, 0x1c));
    p.setBrush(inside);
    p.drawEllipse(QPointF(128, 30), 78, 11);

    // A soft highlight down the left of the bowl.
    QPainterPath shine;
    shine.moveTo(70, 46);
    shine.cubicTo(70, 88, 88, 114, 106, 124);
    shine.cubicTo(86, 104, 80, 80, 82, 46);
    shine.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220, 150));
    p.drawPath(shine);
}

void drawDigitOne(QPainter& p)
{
    const QPointF centre(128, 80);
    QRadialGradient medal(centre - QPointF(8, 8), 34);
    medal.setColorAt(0.0, QColor(0xff, 0xf2, 0xb8));
    medal.setColorAt(1.0, QColor(0xd9, 0xa6, 0x24));
    p.setPen(QPen(kGoldEdge, 2.5));
    p.setBrush(medal);
    p.drawEllipse(centre, 30, 30);

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(46);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("1"));
    p.setFont(font);
    p.setPen(QColor(0x8b, 0x1a, 0x0a));
    p.drawText(centre - ink.center(), QStringLiteral("1"));
}

QImage drawIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    drawBase(p);
    drawStem(p);
    drawHandles(p);
    drawBowl(p);
    drawDigitOne(p);
    return icon;
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: draw_artwork OUTPUT_FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QImage big = drawIcon(256);
    bool ok = save(drawBanner(), folder + "banner.png") && save(big, folder + "icon.png");
    // The small sizes are filtered down from the large drawing, which keeps their edges smooth.
    for (int size : {48, 32, 16}) {
        const QImage small = big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ok = ok && save(small, folder + QStringLiteral("icon_%1.png").arg(size));
    }
    return ok ? 0 : 1;
}
