// The look shared by the window's controls: fonts by face and pixel size, the colours of the
// layout, and the application-wide settings made once before any window is built.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QWidget;

namespace qimtara::ui {

namespace colours {
inline const QColor maroon{0x80, 0x00, 0x00};
inline const QColor yellow{0xFF, 0xFF, 0x00};
inline const QColor green{0x00, 0x80, 0x00};
inline const QColor red{0xFF, 0x00, 0x00};
inline const QColor silver{0xC0, 0xC0, 0xC0};
// The system colours of those roles, in their usual shades.
inline const QColor windowText{0x00, 0x00, 0x00};
inline const QColor highlightText{0xFF, 0xFF, 0xFF};
inline const QColor buttonFace{0xF0, 0xF0, 0xF0};
inline const QColor inactiveCaption{0xBF, 0xCD, 0xDB};
inline const QColor gradientInactiveCaption{0xD7, 0xE4, 0xF2};
} // namespace colours

// A face, a size in pixels at 96 dots per inch (8 pt = 11 px, 10 = 13, 12 = 16, 14 = 19, 20 = 27,
// 24 = 32, 36 = 48) and the weight.
struct FontDescription {
    const char* family;
    int pixels;
    bool bold = false;
};
QFont makeFont(const FontDescription& description);

inline const FontDescription tahoma8{"Tahoma", 11};

// Substitutes installed faces for the ones the layout names, where those are missing:
// Tahoma and MS Sans Serif by DejaVu Sans, Traditional Arabic by Amiri.
void installFontSubstitutions();

// Whether any installed font can show Arabic; without one every Arabic caption would be blank.
bool canShowArabic();

// Once, before any window is built: the substitutions, right to left for the whole program,
// one style and palette whatever the desktop, the window font.
void prepareApplication();

// Text and background colours of a text area (edits, lists); its scroll bars keep their own look.
void setColours(QWidget* widget, const QColor& text, const QColor& back);
// The text colour of a label or a button.
void setTextColour(QWidget* widget, const QColor& text);

} // namespace qimtara::ui
