// The wiring of the window's events to its handlers, and the handlers that hand their work to
// the computing areas (tools, progression search, result files).
#include "ui/error_box.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"
#include "ui/notes_memo.h"

#include "platform/program_folder.h"
#include "primes/polynomial_run.h"
#include "primes/progressions.h"
#include "results/result_files.h"
#include "tools/number_tools.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace qimtara::ui {

void TFQimtara::connectHandlers()
{
    const auto onClick = [this](QPushButton* button, void (TFQimtara::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { runHandler([&] { (this->*handler)(button); }); });
    };
    onClick(BtnBinToDec, &TFQimtara::BtnBinToDecClick);
    onClick(BtnDecToBin, &TFQimtara::BtnDecToBinClick);
    onClick(BtnInverseChaine, &TFQimtara::BtnInverseChaineClick);
    onClick(Button3, &TFQimtara::Button3Click);
    onClick(BtnSearchPrime, &TFQimtara::BtnSearchPrimeClick);
    onClick(BtnPrimeDistance, &TFQimtara::BtnPrimeDistanceClick);
    onClick(Button2, &TFQimtara::Button2Click);
    onClick(BtnCalcul, &TFQimtara::BtnCalculClick);
    onClick(BtnExport, &TFQimtara::BtnExportClick);
    onClick(btnClear, &TFQimtara::btnClearClick);
    onClick(BtnSaveLog, &TFQimtara::BtnSaveLogClick);
    connect(N2, &QAction::triggered, this, [this] { runHandler([this] { N2Click(N2); }); });
    connect(ListBoxBin, &LineBoxView::itemDoubleClicked, this,
            [this] { runHandler([this] { ListBoxBinDblClick(ListBoxBin); }); });
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) // the item that lost its mark changes nothing
            runHandler([this] { RadioGroup1Click(RadioGroup1); });
    });
    editExpression->installEventFilter(this);
    qApp->installEventFilter(this); // the keyboard rules see each key before the focused control
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TFQimtara::onFocusWindowChanged);
}

void TFQimtara::BtnCalculClick(QObject*) { CalculExpression(); }

void TFQimtara::CalculExpression()
{
    editValExp->clear();
    editExpression->clear();
    for (LineBoxView* column : {ListBoxBin, MemoPrime, MemoIndicePrime, MemoDistance, MemoVal})
        column->clear();
    L_erreur->hide();

    const primes::RunInputs inputs{Editn->text(), Editk->text(),  Editp->text(),
                                   Editm->text(), editSk->text(), editSp->text()};
    primes::RunState run{m_state.n, m_state.k, m_state.p, m_state.m, m_state.Sk, m_state.Sp};
    primes::RunOutput output = primes::CalculExpression(inputs, run, {localeDecimalSeparator()});
    m_state.n = run.n;
    m_state.k = run.k;
    m_state.p = run.p;
    m_state.m = run.m;
    m_state.Sk = run.Sk;
    m_state.Sp = run.Sp;

    // The columns are shown once, whole; the boxes refer to the run's lines held as numbers.
    const std::pair<LineBoxView*, primes::RunColumn> columns[] = {
        {ListBoxBin, primes::RunColumn::ListBoxBin},
        {MemoVal, primes::RunColumn::MemoVal},
        {MemoPrime, primes::RunColumn::MemoPrime},
        {MemoIndicePrime, primes::RunColumn::MemoIndicePrime},
        {MemoDistance, primes::RunColumn::MemoDistance},
    };
    for (const auto& [box, column] : columns) {
        BoxLines lines;
        lines.appendLinesOf(primes::RunColumns::shared(output.columns, column), 0,
                            output.columns->column(column).size());
        box->setLines(std::move(lines));
    }
    editExpression->setText(output.editExpression);
    editValExp->setText(output.editValExp);
    L_erreur->setVisible(output.errorLabelVisible);
    if (!output.summary.isEmpty()) {
        MemoLog->addLines(output.summary);
        for (LineBoxView* column : {MemoPrime, MemoIndicePrime, MemoDistance, MemoVal, ListBoxBin})
            column->scrollToStart();
    }
    if (output.failure)
        std::rethrow_exception(output.failure);
}

void TFQimtara::BtnBinToDecClick(QObject*) { eNbreDec->setText(tools::binaryToDecimal(eNbreBin->text())); }

void TFQimtara::BtnDecToBinClick(QObject*) { eNbreBin->setText(tools::decimalToBinary(eNbreDec->text())); }

void TFQimtara::BtnInverseChaineClick(QObject*) { eNbreBin->setText(tools::inverse(eNbreBin->text())); }

void TFQimtara::Button3Click(QObject*) { showMessage(tools::primalityText(eNbreDec->text())); }

void TFQimtara::ListBoxBinDblClick(QObject*)
{
    eNbreBin->setText(tools::listBoxItem(ListBoxBin->lines(), ListBoxBin->itemIndex()));
}

void TFQimtara::BtnPrimeDistanceClick(QObject*)
{
    primes::ProgressionOutcome outcome = primes::searchProgressions(MemoListPrime->lines());
    MemoLog->setBoxLines(std::move(outcome.lines));
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

void TFQimtara::BtnExportClick(QObject*)
{
    results::ExportRequest request;
    request.programFolder = programFolder();
    request.memoValText = MemoVal->boxText();
    request.memoPrimeText = MemoPrime->boxText();
    request.memoIndicePrimeText = MemoIndicePrime->boxText();
    request.sysHarf = m_state.SysHarf;
    const results::ExportOutcome outcome = results::exportResults(request);
    MemoLog->addLines(outcome.addedLines);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    showMessage(outcome.successMessage);
}

void TFQimtara::BtnSaveLogClick(QObject*)
{
    results::SaveLogRequest request;
    request.programFolder = programFolder();
    request.memoLogText = MemoLog->boxText();
    const results::ExportOutcome outcome = results::saveLog(request);
    MemoLog->addLines(outcome.addedLines);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    showMessage(outcome.successMessage);
}

} // namespace qimtara::ui
