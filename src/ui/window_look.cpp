// The look shared by the window's controls.
#include "ui/window_look.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace qimtara::ui {
namespace {

// Qt's painters take the application's reading order for the text they draw; controls that read
// left to right draw their captions left to right (mixed Arabic and Latin text differs).
class DirectionStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const Qt::LayoutDirection before = painter->layoutDirection();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->setLayoutDirection(before);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const Qt::LayoutDirection before = painter->layoutDirection();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->setLayoutDirection(before);
    }
};

} // namespace

QFont makeFont(const FontSpec& spec)
{
    QFont font(QString::fromLatin1(spec.family));
    font.setPixelSize(spec.pixels);
    font.setBold(spec.bold);
    return font;
}

void installFontSubstitutions()
{
    // A substitution only applies where the named face itself is not installed. DejaVu Sans is
    // wider than Tahoma (the column captions overflow their labels by up to 8 pixels); its
    // condensed cut fits them, the regular cut is the fallback.
    const QStringList sans{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Traditional Arabic"), {QStringLiteral("Amiri")});
}

void prepareApplication()
{
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setStyle(new DirectionStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, colours::buttonFace);
    palette.setColor(QPalette::Button, colours::buttonFace);
    palette.setColor(QPalette::WindowText, colours::windowText);
    palette.setColor(QPalette::ButtonText, colours::windowText);
    QApplication::setPalette(palette);
    QApplication::setFont(makeFont(tahoma8));
}

void setColours(QWidget* widget, const QColor& text, const QColor& back)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, back);
    widget->setPalette(palette);
}

void setTextColour(QWidget* widget, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

} // namespace qimtara::ui
