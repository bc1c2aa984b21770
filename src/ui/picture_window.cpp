// The picture window: built in steps like the main window, its buttons running through the same
// guard that shows the error box.
#include "ui/picture_window.h"

#include "ui/density_view.h"
#include "ui/error_box.h"
#include "ui/spiral_view.h"

#include "picture_drawing/density_chart.h"
#include "picture_drawing/picture_file.h"
#include "picture_drawing/spiral_image.h"
#include "platform/program_folder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace qimtara::ui {
namespace {

using pictures::CellKind;

QString leftToRight(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

QString chooseWithDialog(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dataLocations().outputFolder, filter);
}

PictureWindow::SaveFileChooser& saveFileChooser()
{
    static PictureWindow::SaveFileChooser chooser = chooseWithDialog;
    return chooser;
}

QLineEdit* makeNumberEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setMaximumWidth(170);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A page's row of controls: its inputs from the right, then its two export buttons at the far end.
QHBoxLayout* controlsRow(std::initializer_list<QWidget*> inputs, QPushButton* png, QPushButton* svg)
{
    auto* row = new QHBoxLayout;
    for (QWidget* input : inputs)
        row->addWidget(input);
    row->addStretch(1);
    row->addWidget(png);
    row->addWidget(svg);
    return row;
}

QLabel* makeLabel(QWidget* parent, const QString& caption) { return new QLabel(caption, parent); }

} // namespace

PictureWindow::SaveFileChooser PictureWindow::setSaveFileChooser(SaveFileChooser chooser)
{
    return std::exchange(saveFileChooser(), std::move(chooser));
}

PictureWindow::PictureWindow(PolynomialSource mainPolynomial, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_mainPolynomial(std::move(mainPolynomial))
{
    setObjectName(QStringLiteral("PictureWindow"));
    setWindowTitle(QStringLiteral("صور الأعداد الأولية: حلزون أولام والكثافة"));
    setLayoutDirection(Qt::RightToLeft);
    // The program ends with its main window, whatever is still open here.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1000, 760);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createPolynomialRow());
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(createSpiralPage(), QStringLiteral("حلزون أولام"));
    tabs->addTab(createDensityPage(), QStringLiteral("كثافة الأعداد الأولية"));
    layout->addWidget(tabs, 1);
    labelStatus = new QLabel(this);
    labelStatus->setObjectName(QStringLiteral("labelStatus"));
    layout->addWidget(labelStatus);
    connectButtons();
}

PictureWindow::~PictureWindow() { stopWork(); }

QWidget* PictureWindow::createPolynomialRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeLabel(row,
                                QStringLiteral("الدالة ")
                                    + leftToRight(QStringLiteral("f(n) = a·n² + b·n + c"))
                                    + QStringLiteral(" :")));
    const pictures::Quadratic euler = pictures::kEulerQuadratic;
    editA = makeNumberEdit(row, "editA", QString::number(euler.a));
    editB = makeNumberEdit(row, "editB", QString::number(euler.b));
    editC = makeNumberEdit(row, "editC", QString::number(euler.c));
    for (const auto& [caption, edit] : {std::pair{"a =", editA}, {"b =", editB}, {"c =", editC}}) {
        layout->addWidget(makeLabel(row, QString::fromLatin1(caption)));
        layout->addWidget(edit);
    }
    btnFromMain = makeButton(row, "btnFromMain", QStringLiteral("من مدخلات النافذة الرئيسية"));
    btnFromMain->setToolTip(QStringLiteral("f(n) = n(n ± k) ± p بقيم k و p والإشارتين في النافذة الرئيسية"));
    layout->addWidget(btnFromMain);
    layout->addStretch(1);
    return row;
}

QWidget* PictureWindow::createSpiralPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    spinSize = new QSpinBox(page);
    spinSize->setObjectName(QStringLiteral("spinSize"));
    spinSize->setRange(1, pictures::kLargestSpiralSize);
    spinSize->setSingleStep(2);
    spinSize->setValue(201);
    spinSize->setLayoutDirection(Qt::LeftToRight);
    checkValues = new QCheckBox(QStringLiteral("إظهار قيم الدالة"), page);
    checkValues->setObjectName(QStringLiteral("checkValues"));
    checkValues->setChecked(true);
    btnDrawSpiral = makeButton(page, "btnDrawSpiral", QStringLiteral("ارسم الحلزون"));
    btnSpiralPng = makeButton(page, "btnSpiralPng", QStringLiteral("تصدير PNG"));
    btnSpiralSvg = makeButton(page, "btnSpiralSvg", QStringLiteral("تصدير SVG"));
    layout->addLayout(controlsRow(
        {makeLabel(page, QStringLiteral("طول الضلع (عدد فردي):")), spinSize, checkValues, btnDrawSpiral},
        btnSpiralPng, btnSpiralSvg));
    spiralView = new SpiralView(page);
    spiralView->setObjectName(QStringLiteral("spiralView"));
    layout->addWidget(spiralView, 1);
    labelCell = new QLabel(page);
    labelCell->setObjectName(QStringLiteral("labelCell"));
    labelCell->setText(
        QStringLiteral("أسود: عدد أولي · أحمر: قيمة أولية للدالة · أزرق: قيمة غير أولية للدالة"));
    layout->addWidget(labelCell);
    return page;
}

QWidget* PictureWindow::createDensityPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    editN = makeNumberEdit(page, "editN", QStringLiteral("1000000"));
    checkAbs = new QCheckBox(QStringLiteral("القيمة المطلقة ") + leftToRight(QStringLiteral("|f(n)|")), page);
    checkAbs->setObjectName(QStringLiteral("checkAbs"));
    btnDensity = makeButton(page, "btnDensity", QStringLiteral("احسب الكثافة"));
    btnDensityPng = makeButton(page, "btnDensityPng", QStringLiteral("تصدير PNG"));
    btnDensitySvg = makeButton(page, "btnDensitySvg", QStringLiteral("تصدير SVG"));
    layout->addLayout(
        controlsRow({makeLabel(page, QStringLiteral("n من 0 إلى")), editN, checkAbs, btnDensity},
                    btnDensityPng, btnDensitySvg));
    densityView = new DensityView(page);
    densityView->setObjectName(QStringLiteral("densityView"));
    layout->addWidget(densityView, 1);
    return page;
}

void PictureWindow::connectButtons()
{
    const auto onClick = [this](QPushButton* button, auto work) {
        connect(button, &QPushButton::clicked, this,
                [this, work] { runHandler([this, work] { work(this); }); });
    };
    onClick(btnFromMain, [](PictureWindow* window) { window->takeMainPolynomial(); });
    onClick(btnDrawSpiral, [](PictureWindow* window) { window->drawSpiral(); });
    onClick(btnDensity, [](PictureWindow* window) { window->computeDensity(); });
    onClick(btnSpiralPng, [](PictureWindow* window) { window->askAndExport(true, "png"); });
    onClick(btnSpiralSvg, [](PictureWindow* window) { window->askAndExport(true, "svg"); });
    onClick(btnDensityPng, [](PictureWindow* window) { window->askAndExport(false, "png"); });
    onClick(btnDensitySvg, [](PictureWindow* window) { window->askAndExport(false, "svg"); });
    connect(spiralView, &SpiralView::hoveredCell, this, [this](QPoint cell) {
        if (cell.x() >= 0)
            labelCell->setText(cellDescription(cell));
    });
    connect(&m_spiralWork, &QFutureWatcherBase::finished, this, [this] {
        if (!m_spiralWork.isCanceled())
            showSpiral(m_spiralWork.result());
    });
    connect(&m_densityWork, &QFutureWatcherBase::finished, this, [this] {
        if (!m_densityWork.isCanceled() && !(m_densityCancel && *m_densityCancel))
            showDensity(m_densityWork.result());
    });
}

void PictureWindow::setPolynomial(const pictures::Quadratic& f)
{
    editA->setText(QString::number(f.a));
    editB->setText(QString::number(f.b));
    editC->setText(QString::number(f.c));
}

bool PictureWindow::takeMainPolynomial()
{
    const std::optional<pictures::Quadratic> f = m_mainPolynomial ? m_mainPolynomial() : std::nullopt;
    if (!f) {
        showProblem(
            QStringLiteral("مدخلات النافذة الرئيسية لا تعطي دالة: k و p عددان صحيحان والإشارتان + أو -"));
        return false;
    }
    setPolynomial(*f);
    showStatus(QStringLiteral("الدالة ") + leftToRight(QStringLiteral("f(n) = ") + f->text()));
    return true;
}

std::optional<pictures::Quadratic> PictureWindow::readPolynomial()
{
    pictures::Quadratic f;
    for (const auto& [edit, coefficient, name] :
         {std::tuple{editA, &f.a, "a"}, std::tuple{editB, &f.b, "b"}, std::tuple{editC, &f.c, "c"}}) {
        bool ok = false;
        *coefficient = edit->text().trimmed().toLongLong(&ok);
        if (!ok) {
            showProblem(QStringLiteral("المعامل %1 ليس عدداً صحيحاً").arg(QString::fromLatin1(name)));
            return std::nullopt;
        }
    }
    return f;
}

void PictureWindow::showProblem(const QString& text)
{
    labelStatus->setStyleSheet(QStringLiteral("color: #c00000"));
    labelStatus->setText(text);
}

void PictureWindow::showStatus(const QString& text)
{
    labelStatus->setStyleSheet(QString());
    labelStatus->setText(text);
}

void PictureWindow::drawSpiral()
{
    const int size = spinSize->value();
    if (!pictures::isValidSpiralSize(size)) {
        showProblem(QStringLiteral("طول الضلع عدد فردي من 1 إلى %1").arg(pictures::kLargestSpiralSize));
        return;
    }
    std::optional<pictures::Quadratic> f;
    if (checkValues->isChecked() && !(f = readPolynomial()))
        return;
    const quint64 request = ++m_spiralRequests;
    const auto work = [size, f, request] {
        SpiralDrawing drawing{pictures::drawSpiral(size, f), {}, f, request};
        drawing.image = drawing::spiralImage(drawing.picture);
        return drawing;
    };
    if (size <= kLargestImmediateSpiral) {
        showSpiral(work());
        return;
    }
    showStatus(QStringLiteral("جارٍ رسم الحلزون..."));
    m_spiralWork.setFuture(QtConcurrent::run(work));
}

void PictureWindow::showSpiral(SpiralDrawing drawing)
{
    if (drawing.request != m_spiralRequests)
        return; // a later click has asked for another picture
    m_spiral = std::move(drawing.picture);
    m_spiralF = drawing.f;
    m_spiralImage = drawing.image;
    spiralView->setImage(m_spiralImage);
    const QString values = m_spiralF
        ? QStringLiteral(" مع قيم ") + leftToRight(QStringLiteral("f(n) = ") + m_spiralF->text())
        : QString();
    showStatus(QStringLiteral("حلزون أولام للأعداد من 1 إلى ")
               + leftToRight(QString::number(qint64(m_spiral->size) * m_spiral->size)) + values);
}

QString PictureWindow::cellDescription(QPoint cell) const
{
    if (!m_spiral)
        return {};
    const quint32 value = pictures::valueAt({cell.x(), cell.y()}, m_spiral->size);
    const CellKind kind = m_spiral->at(cell.x(), cell.y());
    const bool prime = kind == CellKind::Prime || kind == CellKind::ValuePrime;
    QString text = QStringLiteral("العدد ") + leftToRight(QString::number(value))
        + (prime ? QStringLiteral(" أولي") : QStringLiteral(" غير أولي"));
    if (m_spiralF) {
        const std::vector<quint64> ns = pictures::nValuesOf(*m_spiralF, value);
        QStringList values;
        for (const quint64 n : ns)
            values << leftToRight(QStringLiteral("f(%1) = %2").arg(n).arg(value));
        text += ns.empty() ? QStringLiteral(" · ليس من قيم الدالة")
                           : QStringLiteral(" · من قيم الدالة: ") + values.join(QStringLiteral("، "));
    }
    return text;
}

void PictureWindow::computeDensity()
{
    const std::optional<pictures::Quadratic> f = readPolynomial();
    if (!f)
        return;
    bool ok = false;
    const qint64 lastN = editN->text().trimmed().toLongLong(&ok);
    if (!ok || lastN < 0) {
        showProblem(QStringLiteral("الحد الأعلى لـ n عدد صحيح موجب أو صفر"));
        return;
    }
    const pictures::DensityRequest request{*f, quint64(lastN), checkAbs->isChecked()};
    const QString problem = pictures::densityRequestProblem(request);
    if (!problem.isEmpty()) {
        showProblem(QStringLiteral("قيم الدالة تتجاوز 64 بت: ") + leftToRight(problem));
        return;
    }
    if (m_densityCancel)
        *m_densityCancel = true; // a count still running for an older request is not shown
    if (request.lastN <= kLargestImmediateDensity) {
        showDensity(pictures::computeDensity(request));
        return;
    }
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_densityCancel = cancel;
    showStatus(QStringLiteral("جارٍ عدّ القيم الأولية..."));
    m_densityWork.setFuture(QtConcurrent::run(
        [request, cancel] { return pictures::computeDensity(request, [cancel] { return !*cancel; }); }));
}

void PictureWindow::showDensity(const pictures::DensityResult& density)
{
    densityView->setDensity(density);
    showStatus(drawing::densitySummary(density));
}

const std::optional<pictures::DensityResult>& PictureWindow::density() const
{
    return densityView->density();
}

bool PictureWindow::busy() const { return m_spiralWork.isRunning() || m_densityWork.isRunning(); }

void PictureWindow::exportSpiral(const QString& path) const
{
    if (!m_spiral)
        return;
    const bool svg = drawing::pictureFormatOf(path) == drawing::PictureFormat::Svg;
    drawing::writePictureFile(path, svg ? drawing::spiralSvg(*m_spiral) : drawing::pngBytes(m_spiralImage));
}

void PictureWindow::exportDensity(const QString& path) const
{
    if (!density())
        return;
    const bool svg = drawing::pictureFormatOf(path) == drawing::PictureFormat::Svg;
    drawing::writePictureFile(path,
                              svg ? drawing::densityChartSvg(*density())
                                  : drawing::pngBytes(drawing::densityChartImage(*density())));
}

void PictureWindow::askAndExport(bool spiral, const char* format)
{
    if (spiral ? !m_spiral : !density()) {
        showProblem(QStringLiteral("لا صورة بعد: ارسم أولاً"));
        return;
    }
    const QString suffix = QString::fromLatin1(format);
    QString path = saveFileChooser()(this, QStringLiteral("تصدير الصورة"),
                                     suffix.toUpper() + QStringLiteral(" (*.") + suffix + u')');
    if (path.isEmpty())
        return;
    if (!path.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        path += u'.' + suffix;
    spiral ? exportSpiral(path) : exportDensity(path);
    showStatus(QStringLiteral("حُفظت الصورة في ") + leftToRight(path));
}

void PictureWindow::stopWork()
{
    if (m_densityCancel)
        *m_densityCancel = true;
    m_spiralWork.waitForFinished();
    m_densityWork.waitForFinished();
}

void PictureWindow::closeEvent(QCloseEvent* event)
{
    if (m_densityCancel)
        *m_densityCancel = true;
    event->accept();
}

} // namespace qimtara::ui
