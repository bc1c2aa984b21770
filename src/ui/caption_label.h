// A label whose caption reads in the label's own reading order, whatever the first letter of its
// text: "  +k أو -k :" in a right-to-left window reads from the right (": k- أو k+").
#pragma once

#include <QLabel>

namespace qimtara::ui {

class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    CaptionLabel(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qimtara::ui
