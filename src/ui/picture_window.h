// The picture window: the Ulam spiral and the prime density of a quadratic, each with its export
// buttons. Large pictures and long counts are computed on a worker thread; the window stays live.
#pragma once

#include "pictures/density.h"
#include "pictures/quadratic.h"
#include "pictures/ulam_spiral.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qimtara::ui {

class DensityView;
class SpiralView;

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    // mainPolynomial gives the main window's current polynomial, or nothing when its inputs do not
    // read as one.
    using PolynomialSource = std::function<std::optional<pictures::Quadratic>()>;
    explicit PictureWindow(PolynomialSource mainPolynomial, QWidget* parent = nullptr);
    ~PictureWindow() override;

    // Pictures up to these sizes are made at once; larger ones on a worker thread.
    static constexpr int kLargestImmediateSpiral = 301;
    static constexpr quint64 kLargestImmediateDensity = 200'000;

    // Replaces how an export asks for its file (tests answer without a dialog); returns the old one.
    using SaveFileChooser
        = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
    static SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

    void setPolynomial(const pictures::Quadratic& f);
    // Takes the main window's current polynomial; false (with the reason shown) when it does not read.
    bool takeMainPolynomial();

    // The buttons' work, callable directly.
    void drawSpiral();
    void computeDensity();
    void exportSpiral(const QString& path) const;
    void exportDensity(const QString& path) const;
    bool busy() const;

    // What the hover line says for a cell of the spiral shown.
    QString cellDescription(QPoint cell) const;

    const std::optional<pictures::SpiralPicture>& spiral() const { return m_spiral; }
    const std::optional<pictures::DensityResult>& density() const;

    QLineEdit* editA = nullptr;
    QLineEdit* editB = nullptr;
    QLineEdit* editC = nullptr;
    QPushButton* btnFromMain = nullptr;
    QTabWidget* tabs = nullptr;
    QSpinBox* spinSize = nullptr;
    QCheckBox* checkValues = nullptr;
    QPushButton* btnDrawSpiral = nullptr;
    QPushButton* btnSpiralPng = nullptr;
    QPushButton* btnSpiralSvg = nullptr;
    SpiralView* spiralView = nullptr;
    QLabel* labelCell = nullptr;
    QLineEdit* editN = nullptr;
    QCheckBox* checkAbs = nullptr;
    QPushButton* btnDensity = nullptr;
    QPushButton* btnDensityPng = nullptr;
    QPushButton* btnDensitySvg = nullptr;
    DensityView* densityView = nullptr;
    QLabel* labelStatus = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct SpiralDrawing {
        pictures::SpiralPicture picture;
        QImage image;
        std::optional<pictures::Quadratic> f;
        quint64 request = 0; // which click asked for it: only the latest one's picture is shown
    };

    QWidget* createPolynomialRow();
    QWidget* createSpiralPage();
    QWidget* createDensityPage();
    void connectButtons();

    std::optional<pictures::Quadratic> readPolynomial();
    void showProblem(const QString& text);
    void showStatus(const QString& text);
    void showSpiral(SpiralDrawing drawing);
    void showDensity(const pictures::DensityResult& density);
    void stopWork();
    void askAndExport(bool spiral, const char* format);

    PolynomialSource m_mainPolynomial;
    std::optional<pictures::SpiralPicture> m_spiral;
    std::optional<pictures::Quadratic> m_spiralF;
    QImage m_spiralImage;
    QFutureWatcher<SpiralDrawing> m_spiralWork;
    QFutureWatcher<pictures::DensityResult> m_densityWork;
    std::shared_ptr<std::atomic_bool> m_densityCancel;
    quint64 m_spiralRequests = 0;
};

} // namespace qimtara::ui
