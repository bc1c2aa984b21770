// Every handler of the main window, in the order of the event table. The window's own handlers
// do their work here; the others hand it to the computing areas (primes, tools, results).
#include "ui/error_box.h"
#include "ui/help_window.h"
#include "ui/hunt_window.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"
#include "ui/notes_memo.h"
#include "ui/picture_window.h"

#include "platform/program_folder.h"
#include "primes/polynomial_run.h"
#include "primes/progressions.h"
#include "primes/run_summary_text.h"
#include "results/result_files.h"
#include "tools/number_tools.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qimtara::ui {
namespace {

// After an export or a save: the lines it notes, then its failure or its message of success.
void finishSaving(NotesMemo* notes, const results::ExportOutcome& outcome)
{
    notes->addLines(outcome.addedLines);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    showMessage(outcome.successMessage);
}

} // namespace

void TFQimtara::FormCreate(QObject*)
{
    // The prime search's initial state: i = 3, l = 1, t = {2}.
    m_state.search = primes::PrimeSearch();
    ListBoxBin->appendLineOf(m_state.search.table(), 0); // "2", t's first element
    m_state.stop = true;
    BtnSearchPrime->setText(searchIdleCaption());
    // The help file setting: nothing opens the file, the application keeps the name.
    qApp->setProperty("helpFile", programFolder() + QStringLiteral("HelpVelmora.chm"));
    loadReferenceTables();
}

void TFQimtara::FormActivate(QObject*)
{
    m_state.SysHarf = 0;
    m_state.run.n = 2;
    m_state.run.k = 1;
    m_state.run.p = 41;
    m_state.run.m = 100;
}

void TFQimtara::ListBoxBinDblClick(QObject*)
{
    eNbreBin->setText(tools::listBoxItem(ListBoxBin->lines(), ListBoxBin->itemIndex()));
}

void TFQimtara::BtnBinToDecClick(QObject*) { eNbreDec->setText(tools::binaryToDecimal(eNbreBin->text())); }

void TFQimtara::BtnDecToBinClick(QObject*) { eNbreBin->setText(tools::decimalToBinary(eNbreDec->text())); }

void TFQimtara::BtnInverseChaineClick(QObject*) { eNbreBin->setText(tools::inverse(eNbreBin->text())); }

void TFQimtara::Button3Click(QObject*) { showMessage(tools::primalityText(eNbreDec->text())); }

void TFQimtara::BtnSearchPrimeClick(QObject*)
{
    m_state.stop = !m_state.stop;
    if (m_state.stop) {
        BtnSearchPrime->setText(searchIdleCaption());
        return;
    }
    BtnSearchPrime->setText(searchStopCaption());
    if (searchRunning())
        return; // a start while a stop is pending withdraws the stop: the running search goes on
    ++m_searchDepth;
    m_lastDispatch = std::chrono::steady_clock::now();
    std::exception_ptr failure;
    try {
        SearchPrime();
    } catch (...) {
        failure = std::current_exception();
    }
    --m_searchDepth;
    ListBoxBin->flushPending();
    if (failure) {
        // The search has ended: idle again, with what it listed, and its button says so.
        m_state.stop = true;
        BtnSearchPrime->setText(searchIdleCaption());
    }
    if (m_endRequested) {
        m_endRequested = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TFQimtara::BtnPrimeDistanceClick(QObject*)
{
    primes::ProgressionOutcome outcome = primes::searchProgressions(MemoListPrime->lines());
    MemoLog->setBoxLines(std::move(outcome.lines));
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

void TFQimtara::editExpressionEnter(QObject*)
{
    editExpression->clear();
    editValExp->clear();
}

void TFQimtara::RadioGroup1Click(QObject*) { m_state.SysHarf = radioIndex(); }

void TFQimtara::Button2Click(QObject*)
{
    // The end request goes through the event loop like the close box's.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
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
    const expression::FormatSettings settings{expression::localeDecimalSeparator()};
    primes::RunOutput output = primes::CalculExpression(inputs, m_state.run, settings);

    // The columns are shown once, whole; the boxes refer to the run's lines held as numbers.
    const std::pair<LineBoxView*, primes::RunColumn> columns[] = {
        {ListBoxBin, primes::RunColumn::Expression}, {MemoVal, primes::RunColumn::Value},
        {MemoPrime, primes::RunColumn::Prime},       {MemoIndicePrime, primes::RunColumn::Index},
        {MemoDistance, primes::RunColumn::Distance},
    };
    for (const auto& [box, column] : columns) {
        BoxLines lines;
        lines.appendLinesOf(primes::RunColumns::shared(output.columns, column), 0,
                            output.columns->column(column).size());
        box->setLines(std::move(lines));
    }
    editExpression->setText(output.lastExpression);
    editValExp->setText(output.lastValueText);
    L_erreur->setVisible(output.evaluatorFailed);
    if (output.totals) {
        MemoLog->addLines(primes::runSummaryLines(inputs, *output.totals, settings));
        for (LineBoxView* column : {MemoPrime, MemoIndicePrime, MemoDistance, MemoVal, ListBoxBin})
            column->scrollToStart();
    }
    if (output.failure)
        std::rethrow_exception(output.failure);
}

void TFQimtara::BtnExportClick(QObject*)
{
    const DataLocations locations = dataLocations();
    results::ExportRequest request;
    request.outputFolder = locations.outputFolder;
    request.createFolder = locations.createOutputFolder;
    request.memoValText = MemoVal->boxText();
    request.memoPrimeText = MemoPrime->boxText();
    request.memoIndicePrimeText = MemoIndicePrime->boxText();
    request.sysHarf = m_state.SysHarf;
    finishSaving(MemoLog, results::exportResults(request));
}

void TFQimtara::btnClearClick(QObject*)
{
    for (LineBoxView* box :
         {ListBoxBin, MemoVal, MemoPrime, MemoIndicePrime, MemoDistance, MemoListPrime, MemoDist})
        box->clear();
    MemoLog->clearBox();
    editValExp->clear();
    editExpression->clear();
}

void TFQimtara::BtnSaveLogClick(QObject*)
{
    const DataLocations locations = dataLocations();
    results::SaveLogRequest request;
    request.outputFolder = locations.outputFolder;
    request.createFolder = locations.createOutputFolder;
    request.memoLogText = MemoLog->boxText();
    finishSaving(MemoLog, results::saveLog(request));
}

void TFQimtara::N2Click(QObject*)
{
    // Built on first use: until then nothing of it can be seen.
    if (!m_helpWindow)
        m_helpWindow = new TFormHelp(this);
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void TFQimtara::MenuPicturesClick(QObject*)
{
    // Each opening shows the polynomial the main window holds now.
    if (!m_pictureWindow)
        m_pictureWindow = new PictureWindow([this] { return currentQuadratic(); }, this);
    m_pictureWindow->takeMainPolynomial();
    m_pictureWindow->show();
    m_pictureWindow->raise();
    m_pictureWindow->activateWindow();
}

void TFQimtara::HuntItemClick(QObject*)
{
    if (!m_huntWindow) {
        m_huntWindow = new HuntWindow(this);
        connect(m_huntWindow, &HuntWindow::runChosen, this,
                [this](const RunEditTexts& texts) { runHandler([&] { showHuntRun(texts); }); });
    }
    m_huntWindow->show();
    m_huntWindow->raise();
    m_huntWindow->activateWindow();
}

} // namespace qimtara::ui
