// The help window: panels, banner and the read-only help text, laid out to grow with the window.
#include "ui/help_window.h"

#include "ui/artwork.h"
#include "ui/help_text.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace qimtara::ui {
namespace {

const QSize kClientSize(474, 373);
constexpr int kBannerPanelHeight = 72;
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

// A layout that fills its widget edge to edge and puts no size limit on the window.
QVBoxLayout* fillLayout(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    return layout;
}

// Every paragraph reads right to left and starts at the right edge, also those with no Arabic
// letter (figures, "=" rules), so that the no-break-space indents show on the right.
void setRightToLeft(QTextDocument* document)
{
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLayoutDirection(Qt::RightToLeft);
    cursor.mergeBlockFormat(format);
    QTextOption option = document->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    document->setDefaultTextOption(option);
}

} // namespace

// A dialog-typed top-level: X11's platform gives only such windows the transient-for hint that
// makes the window manager keep them in front of their owner, minimise them with it and leave them
// out of the taskbar. The minimise and maximise boxes are asked for beside the dialog's own.
TFormHelp::TFormHelp(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint)
{
    initArtwork();
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(QStringLiteral("إعانة"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    createPanels();
    createBanner();
    createMemo();
    resize(kClientSize);
}

void TFormHelp::setVisible(bool visible)
{
    if (!visible && isVisible()) {
        m_place = pos();
        m_hasPlace = true;
    } else if (visible && !isVisible() && m_hasPlace) {
        move(m_place);
    }
    QWidget::setVisible(visible);
}

// Panels have the thin raised border of a window panel; their children sit inside it.
QFrame* TFormHelp::createPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

void TFormHelp::createPanels()
{
    Panel1 = createPanel(QStringLiteral("Panel1"), this);
    fillLayout(this)->addWidget(Panel1);
    Panel2 = createPanel(QStringLiteral("Panel2"), Panel1);
    Panel2->setFixedHeight(kBannerPanelHeight);
    Panel3 = createPanel(QStringLiteral("Panel3"), Panel1);
    QVBoxLayout* column = fillLayout(Panel1);
    column->addWidget(Panel2);
    column->addWidget(Panel3, 1);
}

// The banner at its natural size from the top-left corner, also in a right-to-left window.
void TFormHelp::createBanner()
{
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(kBannerPath));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    fillLayout(Panel2)->addWidget(Image1);
}

void TFormHelp::createMemo()
{
    MemoHelp = new QPlainTextEdit(Panel3);
    MemoHelp->setObjectName(QStringLiteral("MemoHelp"));
    MemoHelp->setUndoRedoEnabled(false);
    MemoHelp->setReadOnly(true);
    MemoHelp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MemoHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoHelp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // shrinks with its panel
    QPalette palette = MemoHelp->palette();
    palette.setColor(QPalette::Base, kSkyBlue);
    MemoHelp->setPalette(palette);
    MemoHelp->setPlainText(helpText());
    setRightToLeft(MemoHelp->document());
    fillLayout(Panel3)->addWidget(MemoHelp);
}

} // namespace qimtara::ui
