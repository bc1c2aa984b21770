// The density chart on screen, painted at the view's size.
#pragma once

#include "pictures/density.h"

#include <QWidget>
#include <optional>

namespace qimtara::ui {

class DensityView : public QWidget {
    Q_OBJECT
public:
    explicit DensityView(QWidget* parent = nullptr);

    void setDensity(const pictures::DensityResult& density);
    const std::optional<pictures::DensityResult>& density() const { return m_density; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<pictures::DensityResult> m_density;
};

} // namespace qimtara::ui
