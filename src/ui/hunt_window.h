// The hunt window: the box of coefficients, |f(n)| or f(n), how many results, a start and cancel
// button, the progress with the time left, and the ranked results in a sortable table that can be
// copied. A double-click on a row with a = 1 hands that quadratic to the main window.
#pragma once

#include "ui/background_task.h"
#include "ui/hunt_work.h"

#include "hunt/hunt_row.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace qimtara::hunt {
struct HuntBox;
}

namespace qimtara::ui {

// The main window's edits for f(n) = n² + b·n + c = n(n + k) + p from n = 0 to m = run − 1.
struct RunEditTexts {
    QString n, k, sk, p, sp, m;
    friend bool operator==(const RunEditTexts&, const RunEditTexts&) = default;
};

// Nothing when a is not 1, or when k = |b|, p = |c| or m do not fit the edits' 32-bit integers.
std::optional<RunEditTexts> runEditTextsFor(const hunt::HuntRow& row);

class HuntWindow : public QWidget {
    Q_OBJECT
public:
    // A top-level window that belongs to owner (in front of it, closed with it).
    explicit HuntWindow(QWidget* owner);
    ~HuntWindow() override;

    bool running() const;

signals:
    void runChosen(const qimtara::ui::RunEditTexts& texts);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBoxInputs();
    void createControls();
    void createResults();

    void startOrCancel();
    void showProgress(double share);
    void showResults(TaskOutcome<HuntOutcome>&& outcome);
    void copySelection();
    void rowDoubleClicked(const QModelIndex& index);
    std::optional<hunt::HuntBox> readBox();
    void showStatus(const QString& text, bool problem = false);

    QLineEdit* m_edits[3][2] = {}; // a, b, c; low, high
    QCheckBox* m_absolute = nullptr;
    QSpinBox* m_top = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_copy = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QElapsedTimer m_clock;
    quint64 m_tripleCount = 0;
    BackgroundTask<HuntOutcome> m_task;
};

} // namespace qimtara::ui
