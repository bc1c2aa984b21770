// The caption label. QLabel takes a plain caption's direction from its first strong letter; this
// one takes it from the label, as every other control of the window does.
#include "ui/caption_label.h"

#include <QPainter>
#include <QStyle>

namespace qimtara::ui {

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
}

void CaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::LayoutDirection direction = layoutDirection();
    int flags = int(QStyle::visualAlignment(direction, alignment()));
    flags |= direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), text(), foregroundRole());
}

} // namespace qimtara::ui
